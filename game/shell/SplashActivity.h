// SplashActivity: the publisher's splash, waiting for a touch that ends on the play image.
#pragma once

#include <vector>

#include "frame/SceneFrame.h"

// The publisher's splash: waits for a touch that ends on the play image.
class SplashActivity : public SceneFrame {
    PELINDRA_SCENE(SplashActivity)

  public:
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void keyBackClicked() override;

  private:
    void remember(const std::vector<engine::Touch*>& touches);

    engine::Sprite* splash = nullptr;
    engine::Sprite* play = nullptr;
    engine::Vec2 last_touch;
};
