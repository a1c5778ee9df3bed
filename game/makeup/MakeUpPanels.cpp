// The make-up studio's category row, its swatch panels and the paging of their strips.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"
#include "makeup/MakeUp.h"
#include "makeup/MakeUpColours.h"

namespace {

// Builds the category row and one swatch panel for each category from a single table, then opens,
// pages and closes them. The panels are all made at set-up and wait off screen; opening one sets
// its flag, moves it into view and hides the row, and close parks them all and brings the row
// back. Paging first finds the strip on screen from those flags, then slides it to a place worked
// out from panel_page, the one page counter that the row and the panels share.
constexpr int kRowZ = 700;
constexpr int kPanelZ = 70;
constexpr float kRowX = 1800;
constexpr float kRowY = 100;
constexpr float kParkedX = 0;
// The scene's pictures are centred on (384, 512), so a panel at this height is far out of view.
// Panels are moved away rather than hidden.
constexpr float kParkedY = 4000;
constexpr float kPageSlideSeconds = 0.5f;

}  // namespace

// How a strip pages and where its pages rest.
struct MakeUp::Paging {
    // The number panel_page takes when the strip opens, 0 or 1 depending on the category. Only the
    // distance from it moves the strip, so page 1 of a strip that starts at 1 rests exactly at
    // openAt.
    int firstPage;
    // Blush starts at 1 with a limit of 5, so four presses reach page 5; the next press moves
    // nothing and hides the button.
    int nextLimit;  // next works while panel_page is below it
    int prevLimit;  // prev works while panel_page is above it
    float pageWidth;
    engine::Vec2 openAt;  // design point of its first page
    bool logsNext;
    bool logsPrev;
};

// The strip on screen and how it pages.
struct MakeUp::Strip {
    // Not owned: this is the open panel or the category row, both of which belong to the scene.
    engine::Node* node;
    Paging paging;
};

// A category's button on the row: its image, callback and node name, and what it logs.
struct MakeUp::Button {
    const char* image;
    // A member pointer, since the table is static and shared; swatch() binds it to the scene that
    // is being built.
    Callback open;
    const char* name;
    const char* opened;  // the callback's name, logged when the panel opens
};

// The swatch panel a category opens.
struct MakeUp::Panel {
    // Names a field of the scene instead of holding a value, so it has to be applied to an object,
    // as in this->*flag. The same goes for node and stored.
    int MakeUp::*flag;  // 1 while the panel is open
    MenuPanel* MakeUp::*node;
    const char* name;
    float spacing;
    // A panel that sets this must have at least kSwatches swatches, because buildPanels copies
    // that many without checking.
    Items MakeUp::*stored;  // the row kept for the swatch callbacks, or null
};

// The panel's swatches: tag i shows the picture (or, with a sheet, the sheet's frame) named by
// the pattern with i; with noneFirst, tag 1 is the "noimage.png" swatch that takes the layer
// away. A swatch with a tint of its own shows it.
struct MakeUp::Swatches {
    const char* pattern;
    const char* sheet;
    int count;
    bool noneFirst;
    Callback choose;
    // Left empty for no tint. Otherwise it needs one colour for each swatch, as it is read at tag
    // - 1 for every tag up to count.
    std::span<const engine::Color3B> tints = {};
};

// The table below fills these parts by position, so reordering the fields here or in the four
// structs changes what its numbers mean. The rows must also keep the order of CategoryIndex,
// because openCategory uses those values as indexes.
struct MakeUp::Category {
    Button button;
    Panel panel;
    Swatches swatches;
    Paging paging;
};

// In the row's order, left to right.
const MakeUp::Category MakeUp::kCategories[kCategoryCount] = {
    {{"blush_slider.png", &MakeUp::blush_method, "blush_category", "blush_method"},
     {&MakeUp::blush_open, &MakeUp::blush_panel, "blush_panel", 60, &MakeUp::blush_items},
     {"blush_brush_image_%i.png", nullptr, 10, true, &MakeUp::blush_brush_method},
     {1, 5, 1, 400, {1200, 80}, true, true}},
    {{"Earrings_slider.png", &MakeUp::earrings_method, "earrings_category", "earrings_method"},
     {&MakeUp::earrings_open, &MakeUp::earrings_panel, "earrings_panel", 85, nullptr},
     {"Bridle_princess_side_earring%d_ipad.png", "side_earing.plist", 6, false,
      &MakeUp::earing_brush_method},
     {1, 3, 0, 400, {1000, 80}, false, true}},
    {{"Eyebraw_slider.png", &MakeUp::eyebraw_method, "eyebrow_category", "eyebraw_method"},
     {&MakeUp::eyebrow_open, &MakeUp::eyebrow_panel, "eyebrow_panel", 85, nullptr},
     {"eye_bro_box_%i.png", nullptr, 5, false, &MakeUp::eyebro_brush_method},
     {1, 3, 1, 400, {600, 80}, false, true}},
    {{"eyecolor_slider.png", &MakeUp::eyecolor_method, "eye_color_category", "eyecolor_method"},
     {&MakeUp::eye_color_open, &MakeUp::eye_color_panel, "eye_color_panel", 85, nullptr},
     {"eye_ball_box_%i.png", nullptr, 10, false, &MakeUp::eyeball_brush_method},
     {1, 7, 1, 400, {1200, 80}, false, false}},
    {{"Eyelesh_slider.png", &MakeUp::eyelesh_method, "lash_category", "eyelesh_method"},
     {&MakeUp::lash_open, &MakeUp::lash_panel, "lash_panel", 85, &MakeUp::lash_items},
     {"lash_box_%i.png", nullptr, 10, false, &MakeUp::hair_lash_method},
     {1, 6, 3, 400, {1000, 80}, false, false}},
    {{"eyeliner_slider.png", &MakeUp::eyeliner_method, "eyeliner_category", "eyeliner_method"},
     {&MakeUp::eyeliner_open, &MakeUp::eyeliner_panel, "eyeliner_panel", 85,
      &MakeUp::eyeliner_items},
     {"eyeliner%i.png", nullptr, 10, true, &MakeUp::eyeliner_brush_method},
     {1, 5, 1, 600, {1600, 80}, false, false}},
    {{"eyeshadow_slider.png", &MakeUp::eyeshadow_method, "eye_shadow_category", "eyeshadow_method"},
     {&MakeUp::eye_shadow_open, &MakeUp::eye_shadow_panel, "eye_shadow_panel", 85,
      &MakeUp::eye_shadow_items},
     {"eye_shadow_box_pen_%i.png", nullptr, 10, false, &MakeUp::eyeshodow_brush_method},
     {0, 4, 0, 400, {1200, 40}, false, false}},
    {{"lipstick_slider.png", &MakeUp::lipsstick_method, "lipstick_category", "lipsstick_method"},
     {&MakeUp::lipstick_open, &MakeUp::lipstick_panel, "lipstick_panel", 85,
      &MakeUp::lipstick_items},
     {"lipstick_box_%i.png", nullptr, 10, true, &MakeUp::lipstick_brush_method},
     {0, 3, 0, 400, {900, 80}, false, false}},
    {{"Hair_slider.png", &MakeUp::hair_method, "hair_category", "hair_method"},
     {&MakeUp::hair_open, &MakeUp::hair_panel, "hair_panel", 85, nullptr},
     {"hair_box_%i.png", nullptr, 5, false, &MakeUp::hair_brush_method, hair_colours::kStyleTints},
     {0, 2, 0, 400, {800, 80}, false, false}},
    {{"hair_color.png", &MakeUp::hair_color_method, "hair_color_category", "hair_color_method"},
     {&MakeUp::hair_color_open, &MakeUp::hair_color_panel, "hair_color_panel", 85, nullptr},
     {"hair_color_%i.png", nullptr, 23, false, &MakeUp::hair_color_chnage_method},
     {0, 7, 0, 400, {1800, 120}, false, false}},
    {{"hairben.png", &MakeUp::band_method, "band_category", "band_method"},
     {&MakeUp::band_open, &MakeUp::band_panel, "band_panel", 85, nullptr},
     {"Bridle_princess_side_crown%d_ipad.png", "side_crown.plist", 5, true,
      &MakeUp::band_chnage_method},
     {0, 3, 0, 400, {900, 80}, false, false}},
};

// Switches both together, so that a button out of sight cannot be tapped and one in sight can.
void MakeUp::setShown(engine::MenuItem* item, bool shown) {
    item->setVisible(shown);
    item->setEnabled(shown);
}

// ---------------------------------------------------------------- building

engine::MenuItemImage* MakeUp::swatch(const char* file, Callback callback, int tag) {
    // The same picture serves for the normal and the pressed state. The callback is captured by
    // value, so the button does not depend on the caller's variables.
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    item->setTag(tag);
    return item;
}

engine::MenuItemImage* MakeUp::frameSwatch(const char* frame, Callback callback, int tag) {
    // The normal image first, then the selected one, whatever the compiler.
    engine::Sprite* normal = engine::Sprite::createWithSpriteFrameName(frame);
    engine::Sprite* selected = engine::Sprite::createWithSpriteFrameName(frame);
    engine::MenuItemImage* item = engine::MenuItemImage::createWithSprites(
        normal, selected, nullptr,
        [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    item->setTag(tag);
    return item;
}

MenuPanel* MakeUp::buildPanel(const char* name, const std::vector<engine::MenuItemImage*>& buttons,
                              float spacing) {
    // A vector of MenuItemImage pointers does not convert to a vector of MenuItem pointers, so the
    // elements are converted one by one through the iterators.
    std::vector<engine::MenuItem*> items(buttons.begin(), buttons.end());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setName(std::string(name) + "_button_" + std::to_string(i + 1));
    MenuPanel* panel = MenuPanel::createWithArray(items);
    // Only the horizontal scale applies to a gap in a row: a spacing of 85 with sx_ at 0.5 gives
    // 42.5.
    panel->alignItemsHorizontallyWithPadding(spacing * sx_);
    panel->setPosition(at(kParkedX, kParkedY));
    panel->setName(name);
    addChild(panel, kPanelZ);
    return panel;
}

void MakeUp::buildCategoryRow() {
    std::vector<engine::MenuItem*> items;
    for (const Category& c : kCategories) {
        // Tag 0 will do, because these callbacks know their category without reading a tag.
        engine::MenuItemImage* item = swatch(c.button.image, c.button.open, 0);
        item->setName(c.button.name);
        items.push_back(item);
    }
    category_menu = engine::Menu::createWithArray(items);
    category_menu->alignItemsHorizontallyWithPadding(85 * sx_);
    category_menu->setPosition(at(kRowX, kRowY));
    category_menu->setName("category_menu");
    addChild(category_menu, kRowZ);
}

std::vector<engine::MenuItemImage*> MakeUp::swatchesOf(const Swatches& s) {
    if (s.sheet) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(s.sheet);
    std::vector<engine::MenuItemImage*> buttons;
    // Tags start at 1 and match the number in the picture's name. With noneFirst the pattern's
    // first picture is skipped and the others keep their numbers: blush shows "noimage.png" for
    // tag 1 and then blush_brush_image_2.png to blush_brush_image_10.png.
    for (int i = 1; i <= s.count; ++i) {
        const std::string file = printed(s.pattern, i);
        if (i == 1 && s.noneFirst)
            buttons.push_back(swatch("noimage.png", s.choose, i));
        else if (s.sheet)
            buttons.push_back(frameSwatch(file.c_str(), s.choose, i));
        else
            buttons.push_back(swatch(file.c_str(), s.choose, i));
        if (!s.tints.empty()) buttons.back()->setColor(s.tints[static_cast<std::size_t>(i - 1)]);
    }
    return buttons;
}

void MakeUp::buildPanels() {
    // The panels go onto the scene in this order (blush, lipstick, eye shadow, earrings, band,
    // eye colour, eyebrow, eyeliner, hairstyle, hair colour, lashes), which is their draw order.
    constexpr int kBuildOrder[kCategoryCount] = {0, 7, 6, 1, 10, 3, 2, 5, 8, 9, 4};
    // The order must list each index from 0 to 10 once. One left out would leave its panel pointer
    // null, and close uses the pointers of all the categories.
    for (int index : kBuildOrder) {
        const Category& c = kCategories[index];
        const std::vector<engine::MenuItemImage*> buttons = swatchesOf(c.swatches);
        const Panel& panel = c.panel;
        // Keeps the buttons in tag order, so the swatch with tag i is found at index i - 1.
        if (panel.stored) std::copy_n(buttons.begin(), kSwatches, (this->*panel.stored).begin());
        this->*panel.node = buildPanel(panel.name, buttons, panel.spacing);
    }
    // The blush panel waits farther off than the others; the black liner's swatch is dimmed.
    blush_panel->setPosition(at(1500, 400000));
    // Index 1 is tag 2, the black one. This tints the button only; the colour it stands for stays
    // in kEyeliner.
    eyeliner_items[1]->setColor({85, 85, 85});

    // The stored rows are named after their fields, so a dump shows which row a button is in.
    const std::pair<const char*, Items*> stored[] = {{"blush_items", &blush_items},
                                                     {"lipstick_items", &lipstick_items},
                                                     {"eye_shadow_items", &eye_shadow_items},
                                                     {"eyeliner_items", &eyeliner_items},
                                                     {"lash_items", &lash_items}};
    for (const auto& [field, items] : stored)
        for (int i = 0; i < kSwatches; ++i)
            (*items)[i]->setName(std::string(field) + "_" + std::to_string(i + 1));
}

// ---------------------------------------------------------------- categories

void MakeUp::openCategory(int index) {
    const Category& c = kCategories[index];
    engine::log("%s", c.button.opened);
    this->*c.panel.flag = 1;
    // Replaces the page the row was on, which is not remembered: close takes the row back to page
    // 0.
    panel_page = c.paging.firstPage;
    setShown(prev_button, false);
    close_menu->setVisible(true);
    // The row draws far above the panels, at z 700 against 70, so it has to be hidden and disabled
    // for the swatches to be seen and tapped.
    category_menu->setVisible(false);
    category_menu->setEnabled(false);
    (this->*c.panel.node)->setPosition(at(c.paging.openAt.x, c.paging.openAt.y));
}

void MakeUp::blush_method(engine::Ref*) {
    openCategory(kBlushCategory);
}
void MakeUp::earrings_method(engine::Ref*) {
    openCategory(kEarringsCategory);
}
void MakeUp::eyebraw_method(engine::Ref*) {
    openCategory(kEyebrowCategory);
}
void MakeUp::eyecolor_method(engine::Ref*) {
    openCategory(kEyeColourCategory);
}
void MakeUp::eyelesh_method(engine::Ref*) {
    openCategory(kLashCategory);
}
void MakeUp::eyeliner_method(engine::Ref*) {
    openCategory(kEyelinerCategory);
}
void MakeUp::eyeshadow_method(engine::Ref*) {
    openCategory(kEyeShadowCategory);
}
void MakeUp::hair_method(engine::Ref*) {
    openCategory(kHairstyleCategory);
}
void MakeUp::hair_color_method(engine::Ref*) {
    openCategory(kHairColourCategory);
}

void MakeUp::lipsstick_method(engine::Ref*) {
    // A tap that ends a shelf drag opens nothing.
    if (state::temp != 1) return;
    openCategory(kLipstickCategory);
}

void MakeUp::band_method(engine::Ref*) {
    openCategory(kBandCategory);
    // Paging the row to its end can hide the next button, and the band is the last category there,
    // so the button is switched on again for the band's own pages.
    setShown(next_button, true);
}

void MakeUp::close(engine::Ref*) {
    engine::log("close");
    categories_open = 1;
    for (const Category& c : kCategories) this->*c.panel.flag = 0;
    setShown(next_button, true);
    setShown(prev_button, false);
    close_menu->setVisible(false);
    // A slide still running would go on moving the row after it has been put back. The panels are
    // stopped before they are parked for the same reason.
    category_menu->stopAllActions();
    category_menu->setPosition(at(kRowX, kRowY));
    panel_page = 0;
    category_menu->setVisible(true);
    category_menu->setEnabled(true);
    // Goes through all the categories instead of looking for the open one, so it works the same
    // when none is open. The blush panel ends up at the common parking place too, not at the
    // farther one it was built at.
    for (const Category& c : kCategories) {
        (this->*c.panel.node)->stopAllActions();
        (this->*c.panel.node)->setPosition(at(kParkedX, kParkedY));
    }
}

// ---------------------------------------------------------------- paging

bool MakeUp::activeStrip(Strip& strip) {
    // The flags are checked before categories_open because opening a panel does not clear that
    // value; the other way round, the hidden row would be paged instead of the panel.
    for (const Category& c : kCategories) {
        if (this->*c.panel.flag != 1) continue;
        strip = {this->*c.panel.node, c.paging};
        return true;
    }
    if (categories_open != 1) return false;
    // The row has no entry in the table, so its paging is given here: pages 0 to 7, each 400 wide,
    // which puts page 7 at 1800 - 2800 = -1000.
    strip = {category_menu, {0, 7, 0, 400, {kRowX, kRowY}, false, false}};
    return true;
}

// Every page has its own resting place, so a quick second press carries the strip on to the
// next page instead of leaving it stranded between two.
void MakeUp::slideToPage(const Strip& strip) {
    // Worked out from the page number, not from where the strip is now. Blush on page 3 rests at
    // 1200 - 400 * (3 - 1) = 400, however far an earlier slide had got.
    const float x =
        strip.paging.openAt.x -
        strip.paging.pageWidth * static_cast<float>(panel_page - strip.paging.firstPage);
    // Ends the earlier slide first, or two moves with different targets would pull at the strip at
    // once.
    strip.node->stopAllActions();
    strip.node->runAction(engine::MoveTo::create(kPageSlideSeconds, at(x, strip.paging.openAt.y)));
}

void MakeUp::next_method(engine::Ref*) {
    Strip strip{};
    if (!activeStrip(strip)) return;
    if (strip.paging.logsNext) engine::log("var_next %d", panel_page);
    // panel_page has to change before slideToPage, which reads it for the target. The button is
    // hidden only by a press made at the limit, not on reaching the last page.
    if (panel_page < strip.paging.nextLimit) {
        ++panel_page;
        setShown(prev_button, true);
        slideToPage(strip);
    } else {
        setShown(next_button, false);
    }
}

void MakeUp::prev_method(engine::Ref*) {
    Strip strip{};
    if (!activeStrip(strip)) return;
    if (strip.paging.logsPrev) engine::log("var_next %d", panel_page);
    // Mirrors next_method: a step back makes the next button usable again, and a press at the
    // lower limit only hides this button and leaves the strip where it is.
    if (panel_page > strip.paging.prevLimit) {
        --panel_page;
        setShown(next_button, true);
        slideToPage(strip);
    } else {
        setShown(prev_button, false);
    }
}
