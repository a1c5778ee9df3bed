// The dress-up room scene: the princess's wardrobe layers, nine categories and their side panels.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "frame/HairColours.h"
#include "frame/MenuPanel.h"
#include "frame/SceneFrame.h"

// The dress-up room: the princess stands full length in front of a sky with a drifting cloud,
// wearing her dress, necklace, earrings, bracelet, shoes, wings, crown and hairstyle, her face
// made up as she left the make-up studio. Nine category buttons down the right side open, one at
// a time, a side panel of thumbnails; a tap on one puts that item on her.
//
// Set-up, the carried-over look and the corner menu are in Dressup.cpp; the side panels, the
// item choices, the hair-colour scrolling and the wings in DressupPanels.cpp.
class Dressup : public SceneFrame {
    PELINDRA_SCENE(Dressup)

  public:
    // Every picture the build reads, as the game state stands (see DressupPictures.cpp).
    static std::vector<std::string> pictures();
    static constexpr int kCategories = 9;
    static constexpr int kColourPages = 6;
    static constexpr int kHairColours = hair_colours::kColours;
    static constexpr int kHairStyles = hair_colours::kStyles;
    // The hair-colour panel moves this far (times the vertical factor) a page.
    static constexpr float kColourPageStep = 700;
    // Where the close mark waits while no panel is open, in unscaled window points.
    static constexpr float kCloseParkedX = 2000;
    static constexpr float kCloseParkedY = 2000;
    static constexpr float kCloseGoneX = 20000;
    static constexpr float kCloseGoneY = 200000;

    bool init() override;
    // The wings' animation stays in the game state when the room is left, but its picture
    // goes with the room.
    void onExit() override;

    // Corner menu and section buttons. Home and more let go of idle textures first.
    void home(engine::Ref* sender);
    void more(engine::Ref* sender);
    void makeoverview(engine::Ref* sender);
    void dressupview(engine::Ref* sender);  // the make-up button
    void hairview(engine::Ref* sender);

    // Category buttons: each opens its side panel.
    void change_dress(engine::Ref* sender);
    void change_neckless(engine::Ref* sender);
    void change_earing(engine::Ref* sender);
    void change_breslet(engine::Ref* sender);
    void change_shoues(engine::Ref* sender);
    void change_wings(engine::Ref* sender);
    void change_crowns(engine::Ref* sender);
    void change_hair(engine::Ref* sender);
    void change_haircolor(engine::Ref* sender);

    // Item choices, by the tapped item's tag.
    void more_dress(engine::Ref* sender);
    void more_neckless(engine::Ref* sender);
    void more_earing(engine::Ref* sender);
    void more_breslet(engine::Ref* sender);
    void more_shoes(engine::Ref* sender);
    void more_wing(engine::Ref* sender);
    void more_crown(engine::Ref* sender);
    void more_hair(engine::Ref* sender);
    void more_color(engine::Ref* sender);

    // Hair-colour scrolling: "pre.png" moves the colours up, "next.png" back down.
    void prev_method(engine::Ref* sender);
    void next_method(engine::Ref* sender);

    // Shows the wings named by wing1 through a one-frame animation.
    void wings_fly();
    // Names wings n in wing1 and shows them.
    void wearWings(int n);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // Scene state.
    int colour_page = 0;

  private:
    // Set-up pieces.
    void buildPrincess();
    void buildFace();
    void buildWardrobe();
    void buildPanelFurniture();
    void buildCorner();
    void buildCategoryColumn();
    void buildSidePanels();
    engine::Sprite* centred(const char* file, int z = 0);

    // Panels.
    void openPanel(int category);
    void closePanel();
    MenuPanel* panelFor(int category) const;
    static void showItem(engine::MenuItem* item, bool shown);
    void scrollColoursTo(int page);
    // Sets a wardrobe layer's picture; position, scale and tint stay.
    static void dressLayer(engine::Sprite* layer, const char* pattern, int n);

  public:
    // The princess, back to front.
    engine::Sprite* room = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* cloud = nullptr;
    engine::Sprite* wings = nullptr;
    engine::Sprite* body = nullptr;
    engine::Sprite* bracelet = nullptr;
    engine::Sprite* eyes = nullptr;
    engine::Sprite* iris = nullptr;
    engine::Sprite* eye_shadow = nullptr;
    engine::Sprite* eyelashes = nullptr;
    engine::Sprite* eyeliner = nullptr;
    engine::Sprite* eyebrows = nullptr;
    engine::Sprite* blush = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* shoes = nullptr;
    engine::Sprite* dress = nullptr;
    engine::Sprite* necklace = nullptr;
    engine::Sprite* earrings = nullptr;
    engine::Sprite* crown = nullptr;
    engine::Sprite* hair = nullptr;

    // Panel furniture.
    engine::Sprite* panel_backdrop = nullptr;
    engine::Sprite* close_mark = nullptr;
    engine::Menu* colour_scroll = nullptr;
    engine::MenuItemImage* pre_item = nullptr;
    engine::MenuItemImage* next_item = nullptr;

    // The category column and its buttons, top to bottom.
    engine::Menu* category_menu = nullptr;
    std::array<engine::MenuItemImage*, kCategories> category_buttons{};

    // The side panels, by category number − 1.
    std::array<MenuPanel*, kCategories> panels{};

  private:
    float colourPanelRestY_ = 0;  // the hair colours' y at page 0
};
