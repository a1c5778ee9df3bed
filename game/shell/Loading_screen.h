#pragma once

#include "frame/SceneFrame.h"

// Shows "Default.jpg", empties the engine's caches, and one second later opens the activity the
// first raised routing flag names.
class Loading_screen : public SceneFrame {
    PELINDRA_SCENE(Loading_screen)

  public:
    bool init() override;
    void changeclass(float dt);

  private:
    static void emptyCaches();

    engine::Sprite* picture = nullptr;
};
