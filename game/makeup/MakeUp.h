// The make-up studio scene: the face, the eleven-category row, swatch panels and tools.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "frame/MenuPanel.h"
#include "frame/SceneFrame.h"

// The make-up studio: the princess's face fills the screen and a row of eleven categories runs
// along the bottom. A category brings up its swatch panel; a swatch changes the face at once,
// and the brush-like swatches put a tool in the child's hand for the next stroke. The look is
// read back into the shared game state on the way to the dress-up room, and put back on the
// face whenever the studio is built.
//
// Set-up, the carried-over look and the corner menu are in MakeUp.cpp; the category row, the
// panels and their paging in MakeUpPanels.cpp; the swatches, their colours and the touch
// handlers in MakeUpSwatches.cpp.
class MakeUp : public SceneFrame {
    PELINDRA_SCENE(MakeUp)

  public:
    // Every picture the build reads, as the game state stands (see MakeUpPictures.cpp).
    static std::vector<std::string> pictures();
    static constexpr int kLashPieces = 18;
    static constexpr int kSwatches = 10;  // in each of the stored button rows

    bool init() override;

    // Corner menu.
    void makeoverview(engine::Ref* sender);
    void dressupview(engine::Ref* sender);
    void hairview(engine::Ref* sender);

    // The category row, closing and paging.
    void blush_method(engine::Ref* sender);
    void earrings_method(engine::Ref* sender);
    void eyebraw_method(engine::Ref* sender);
    void eyecolor_method(engine::Ref* sender);
    void eyelesh_method(engine::Ref* sender);
    void eyeliner_method(engine::Ref* sender);
    void eyeshadow_method(engine::Ref* sender);
    void lipsstick_method(engine::Ref* sender);
    void hair_method(engine::Ref* sender);
    void hair_color_method(engine::Ref* sender);
    void band_method(engine::Ref* sender);
    void close(engine::Ref* sender);
    void next_method(engine::Ref* sender);
    void prev_method(engine::Ref* sender);

    // Swatches: each reads the tag of the tapped button.
    void blush_brush_method(engine::Ref* sender);
    void eyeshodow_brush_method(engine::Ref* sender);
    void lipstick_brush_method(engine::Ref* sender);
    void eyebro_brush_method(engine::Ref* sender);
    void eyeliner_brush_method(engine::Ref* sender);
    void hair_lash_method(engine::Ref* sender);
    void eyeball_brush_method(engine::Ref* sender);
    void hair_brush_method(engine::Ref* sender);
    void hair_color_chnage_method(engine::Ref* sender);
    void earing_brush_method(engine::Ref* sender);
    void band_chnage_method(engine::Ref* sender);

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // Scene state.
    engine::Vec2 current_touch{0, 0};
    engine::Vec2 last_touch{0, 0};
    int tool_state = 0;
    int blush_choice = 0;
    int eye_shadow_choice = 0;
    int eyeliner_choice = 0;
    int lipstick_choice = 0;
    int lash_choice = 0;
    engine::Color3B lash_color{0, 0, 0};
    int panel_page = 0;
    int categories_open = 1;
    int blush_open = 0;
    int earrings_open = 0;
    int eyebrow_open = 0;
    int eye_color_open = 0;
    int lash_open = 0;
    int eyeliner_open = 0;
    int eye_shadow_open = 0;
    int lipstick_open = 0;
    int hair_open = 0;
    int hair_color_open = 0;
    int band_open = 0;

  private:
    using Items = std::array<engine::MenuItemImage*, kSwatches>;
    using Callback = void (MakeUp::*)(engine::Ref*);

    // Set-up pieces.
    void buildPagingMenu();
    void buildFace();
    void buildLashes();
    void buildCategoryRow();
    void buildPanels();
    void buildTools();
    MenuPanel* buildPanel(const char* name, const std::vector<engine::MenuItemImage*>& buttons,
                          float spacing);
    engine::MenuItemImage* swatch(const char* file, Callback callback, int tag);
    engine::MenuItemImage* frameSwatch(const char* frame, Callback callback, int tag);
    engine::Sprite* toolSprite(const char* file, const char* name);
    void restoreFaceLayers();

    // Panels and paging: one table of the categories, in the row's order.
    enum CategoryIndex {
        kBlushCategory,
        kEarringsCategory,
        kEyebrowCategory,
        kEyeColourCategory,
        kLashCategory,
        kEyelinerCategory,
        kEyeShadowCategory,
        kLipstickCategory,
        kHairstyleCategory,
        kHairColourCategory,
        kBandCategory,
        kCategoryCount
    };
    struct Button;
    struct Panel;
    struct Swatches;
    struct Paging;
    struct Category;
    struct Strip;
    static const Category kCategories[kCategoryCount];
    std::vector<engine::MenuItemImage*> swatchesOf(const Swatches& swatches);
    bool activeStrip(Strip& strip);
    void slideToPage(const Strip& strip);
    void openCategory(int index);
    static void setShown(engine::MenuItem* item, bool shown);

    // Swatches and tools.
    bool passesGuard(float designY) const;
    void takeTool();
    void putToolAway();
    void paintLashes(engine::Vec2 p);

    // The face.
    engine::Sprite* background = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* eye_ball = nullptr;
    engine::Sprite* lips = nullptr;
    engine::Sprite* hair = nullptr;
    engine::Sprite* eye_shadow = nullptr;
    engine::Sprite* blush = nullptr;
    engine::Sprite* earring = nullptr;
    engine::Sprite* eye_white = nullptr;
    engine::Sprite* eyebrow = nullptr;
    engine::Sprite* eyeliner = nullptr;
    engine::Sprite* crown = nullptr;
    engine::Sprite* shelf = nullptr;
    std::array<engine::Sprite*, kLashPieces> right_lashes{};
    std::array<engine::Sprite*, kLashPieces> left_lashes{};

    // Tools under the finger.
    engine::Sprite* blush_brush = nullptr;
    engine::Sprite* eye_shadow_pen = nullptr;
    engine::Sprite* eyebrow_brush = nullptr;
    engine::Sprite* eyeliner_brush = nullptr;
    engine::Sprite* lipstick_brush = nullptr;
    engine::Sprite* lash_brush = nullptr;
    engine::Sprite* lash_probe = nullptr;
    engine::Sprite* touch_marker = nullptr;

    // The strip along the bottom.
    engine::Menu* paging_menu = nullptr;
    engine::MenuItemImage* prev_button = nullptr;
    engine::MenuItemImage* next_button = nullptr;
    engine::Menu* close_menu = nullptr;
    engine::MenuItemImage* close_button = nullptr;
    engine::Menu* category_menu = nullptr;
    MenuPanel* blush_panel = nullptr;
    MenuPanel* earrings_panel = nullptr;
    MenuPanel* eyebrow_panel = nullptr;
    MenuPanel* eye_color_panel = nullptr;
    MenuPanel* lash_panel = nullptr;
    MenuPanel* eyeliner_panel = nullptr;
    MenuPanel* eye_shadow_panel = nullptr;
    MenuPanel* lipstick_panel = nullptr;
    MenuPanel* hair_panel = nullptr;
    MenuPanel* hair_color_panel = nullptr;
    MenuPanel* band_panel = nullptr;
    Items blush_items{};
    Items eye_shadow_items{};
    Items eyeliner_items{};
    Items lipstick_items{};
    Items lash_items{};
};
