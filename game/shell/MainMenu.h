// MainMenu: the main menu scene, registered and dumped as "HelloWorld"; princess, play, sound.
#pragma once

#include "frame/SceneFrame.h"
#include "shell/NightSky.h"

// The main menu: the animated princess on a night sky, play and sound buttons, the music.
class MainMenu : public SceneFrame {
    PELINDRA_SCENE_NAMED(MainMenu, "HelloWorld")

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
