// Builds the night sky for a scene: the pulsing star, the blinking moon and three drifting clouds.
#include "shell/NightSky.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "frame/SceneFrame.h"

namespace {
constexpr float kStarPulseSeconds = 1.5f;
constexpr float kMoonFrameSeconds = 0.7f;
}  // namespace

NightSky NightSky::build(SceneFrame& scene) {
    NightSky sky;
    const double w = scene.winSize().width;
    const double h = scene.winSize().height;

    engine::Sprite* star = scene.addSprite("melvane_mainscreen_star.png", 384, 512);
    star->setName("star");
    star->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kStarPulseSeconds, 1.0f),
                                  engine::ScaleTo::create(kStarPulseSeconds, 1.05f)})));

    sky.moon = scene.addSprite("moon1.png", 384, 512, 1);
    sky.moon->setName("moon");
    engine::Animation* blink = engine::Animation::create();
    blink->addSpriteFrameWithFileName("moon1.png");
    blink->addSpriteFrameWithFileName("moon2.png");
    blink->setDelayPerUnit(kMoonFrameSeconds);
    sky.moon->runAction(engine::RepeatForever::create(engine::Animate::create(blink)));

    struct Drift {
        const char* image;
        double startY;  // the window height divided by this
        double seconds;
        double farX;  // the window width divided by this, for the second leg
    };
    const Drift drifts[3] = {{"cloud1.png", 1.15, 8, 0.5},  // 2W, written as W / 0.5
                             {"cloud2.png", 1.5, 10, 0.3},
                             {"cloud3.png", 1.3, 15, 0.3}};
    for (int i = 0; i < 3; ++i) {
        const Drift& d = drifts[i];
        // The first cloud drifts at H/1.2; the others keep the height they start at.
        const double driftY = i == 0 ? h / 1.2 : h / d.startY;
        engine::Sprite* cloud = engine::Sprite::create(d.image);
        cloud->setName("cloud");
        // Divisions in double precision on the window size, stored as floats.
        cloud->setPosition(static_cast<float>(w / 1.2), static_cast<float>(h / d.startY));
        cloud->setScale(static_cast<float>(w / 768), static_cast<float>(h / 1024));
        scene.addChild(cloud);
        const auto seconds = static_cast<float>(d.seconds);
        cloud->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveTo::create(seconds, {static_cast<float>(-w), static_cast<float>(driftY)}),
             engine::MoveTo::create(
                 seconds, {static_cast<float>(w / d.farX), static_cast<float>(driftY)})})));
        sky.clouds[i] = cloud;
    }
    return sky;
}
