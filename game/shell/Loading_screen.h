// Loading_screen: the scene between a section button and the activity it opens.
#pragma once

#include <memory>

#include "frame/SceneFrame.h"

namespace engine {
class LayerColor;
class PicturePrefetch;
}  // namespace engine

// Shows "Default.jpg", empties the engine's caches, and one second later opens the activity the
// first raised routing flag names. Where the host is still bringing that activity's files in,
// it waits for them under a progress bar, then opens it. While the picture shows, a worker
// decodes the pictures that activity's build reads, so that the build finds them ready.
class Loading_screen : public SceneFrame {
    PELINDRA_SCENE(Loading_screen)

  public:
    bool init() override;
    void changeclass(float dt);
    // Back to the section selection, lowering the flag of the activity it was about to open,
    // so that the next choice opens what is chosen then.
    void keyBackClicked() override;
    Loading_screen();
    ~Loading_screen() override;
    // The pictures being decoded for the activity it opens next; null when none.
    engine::PicturePrefetch* prefetching() { return prefetch.get(); }

  private:
    struct Route {
        int& flag;
        const char* scene;
    };
    // The route of the first raised flag, in the fixed order; null when none is raised.
    static const Route* firstRaised();
    static void emptyCaches();
    // Opens the scene with the pictures prefetched for it at hand, then lets go of the rest.
    bool openPrefetched(const char* scene);
    // Opens the scene now if its files are in, else shows how far they are and asks again
    // each frame; true once it has been opened.
    bool openWhenArrived(const char* scene);
    void showArrival(float fraction);

    engine::Sprite* picture = nullptr;
    engine::LayerColor* progress_track = nullptr;
    engine::LayerColor* progress_bar = nullptr;
    std::unique_ptr<engine::PicturePrefetch> prefetch;
};
