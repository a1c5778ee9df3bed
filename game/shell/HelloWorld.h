// HelloWorld: the main menu scene with the animated princess, play and sound buttons.
#pragma once

#include "frame/SceneFrame.h"
#include "shell/NightSky.h"

// The main menu: the animated princess on a night sky, play and sound buttons, the music.
class HelloWorld : public SceneFrame {
    PELINDRA_SCENE(HelloWorld)

  public:
    bool init() override;
    void play(engine::Ref* sender);
    void keyBackClicked() override;

  private:
    engine::Sprite* background = nullptr;
    engine::Sprite* princess = nullptr;
    engine::MenuItemImage* play_item = nullptr;
    engine::Menu* play_menu = nullptr;
    engine::Menu* sound_menu = nullptr;
    NightSky sky;
};
