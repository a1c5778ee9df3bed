// Level_selection: the section selection scene with its three big buttons and corner menu.
#pragma once

#include "frame/SceneFrame.h"
#include "shell/NightSky.h"

// The section selection: three big buttons choose the makeover, the make-up studio or the
// dress-up room, under the main menu's night sky, with the corner menu.
class Level_selection : public SceneFrame {
    PELINDRA_SCENE(Level_selection)

  public:
    bool init() override;
    void makeover(engine::Ref* sender);
    void makeup(engine::Ref* sender);
    void dressup(engine::Ref* sender);
    void hairspa(engine::Ref* sender);
    void keyBackClicked() override;

  private:
    engine::Sprite* background = nullptr;
    engine::Menu* hairspa_menu = nullptr;
    engine::Menu* makeover_menu = nullptr;
    engine::Menu* makeup_menu = nullptr;
    engine::Menu* dressup_menu = nullptr;
    NightSky sky;
};
