// Loading_screen: the scene between a section button and the activity it opens.
#pragma once

#include "frame/SceneFrame.h"

namespace engine {
class LayerColor;
}

// Shows "Default.jpg", empties the engine's caches, and one second later opens the activity the
// first raised routing flag names. Where the host is still bringing that activity's files in,
// it waits for them under a progress bar, then opens it.
class Loading_screen : public SceneFrame {
    PELINDRA_SCENE(Loading_screen)

  public:
    bool init() override;
    void changeclass(float dt);

  private:
    static void emptyCaches();
    // Opens the scene now if its files are in, else shows how far they are and asks again
    // each frame; true once it has been opened.
    bool openWhenArrived(const char* scene);
    void showArrival(float fraction);

    engine::Sprite* picture = nullptr;
    engine::LayerColor* progress_track = nullptr;
    engine::LayerColor* progress_bar = nullptr;
};
