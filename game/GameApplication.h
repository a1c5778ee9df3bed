// The application object the engine calls at launch and on going to and from the background.
#pragma once

#include "engine/core/Application.h"

// The application object: the engine calls it at launch and when the app goes to the
// background or comes back.
class GameApplication : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
