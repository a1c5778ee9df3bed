#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "makeup/MakeUp.h"
#include "makeup/MakeUpColours.h"

namespace {

constexpr int kRowZ = 700;
constexpr int kPanelZ = 70;
constexpr float kRowX = 1800;
constexpr float kRowY = 100;
constexpr float kParkedX = 0;
constexpr float kParkedY = 4000;
constexpr float kPageSlideSeconds = 0.5f;

std::string printed(const char* pattern, int i) {
    char name[96];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

}  // namespace

// The strip on screen, how far it pages and where its pages rest.
struct MakeUp::Strip {
    engine::Node* node;
    int firstPage;
    int nextLimit;  // next works while panel_page is below it
    int prevLimit;  // prev works while panel_page is above it
    float pageWidth;
    engine::Vec2 openAt;  // design point of its first page
    bool logsNext;
    bool logsPrev;
};

void MakeUp::setShown(engine::MenuItem* item, bool shown) {
    item->setVisible(shown);
    item->setEnabled(shown);
}

// ---------------------------------------------------------------- building

engine::MenuItemImage* MakeUp::swatch(const char* file, Callback callback, int tag) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    item->setTag(tag);
    return item;
}

engine::MenuItemImage* MakeUp::frameSwatch(const char* frame, Callback callback, int tag) {
    engine::MenuItemImage* item = engine::MenuItemImage::createWithSprites(
        engine::Sprite::createWithSpriteFrameName(frame),
        engine::Sprite::createWithSpriteFrameName(frame), nullptr,
        [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    item->setTag(tag);
    return item;
}

MenuPanel* MakeUp::buildPanel(const char* name, const std::vector<engine::MenuItemImage*>& buttons,
                              float spacing) {
    std::vector<engine::MenuItem*> items(buttons.begin(), buttons.end());
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setName(std::string(name) + "_button_" + std::to_string(i + 1));
    MenuPanel* panel = MenuPanel::createWithArray(items);
    panel->alignItemsHorizontallyWithPadding(spacing * sx_);
    panel->setPosition(at(kParkedX, kParkedY));
    panel->setName(name);
    addChild(panel, kPanelZ);
    return panel;
}

void MakeUp::buildCategoryRow() {
    struct Category {
        const char* image;
        Callback callback;
        const char* name;
    };
    const Category categories[] = {
        {"blush_slider.png", &MakeUp::blush_method, "blush_category"},
        {"Earrings_slider.png", &MakeUp::earrings_method, "earrings_category"},
        {"Eyebraw_slider.png", &MakeUp::eyebraw_method, "eyebrow_category"},
        {"eyecolor_slider.png", &MakeUp::eyecolor_method, "eye_color_category"},
        {"Eyelesh_slider.png", &MakeUp::eyelesh_method, "lash_category"},
        {"eyeliner_slider.png", &MakeUp::eyeliner_method, "eyeliner_category"},
        {"eyeshadow_slider.png", &MakeUp::eyeshadow_method, "eye_shadow_category"},
        {"lipstick_slider.png", &MakeUp::lipsstick_method, "lipstick_category"},
        {"Hair_slider.png", &MakeUp::hair_method, "hair_category"},
        {"hair_color.png", &MakeUp::hair_color_method, "hair_color_category"},
        {"hairben.png", &MakeUp::band_method, "band_category"},
    };
    std::vector<engine::MenuItem*> items;
    for (const Category& c : categories) {
        engine::MenuItemImage* item = swatch(c.image, c.callback, 0);
        item->setName(c.name);
        items.push_back(item);
    }
    category_menu = engine::Menu::createWithArray(items);
    category_menu->alignItemsHorizontallyWithPadding(85 * sx_);
    category_menu->setPosition(at(kRowX, kRowY));
    category_menu->setName("category_menu");
    addChild(category_menu, kRowZ);
}

void MakeUp::buildPanels() {
    using namespace makeup_colours;
    std::vector<engine::MenuItemImage*> buttons;
    auto row = [&](Items* stored) {
        if (stored)
            for (int i = 0; i < kSwatches; ++i) (*stored)[i] = buttons[i];
        std::vector<engine::MenuItemImage*> built = std::move(buttons);
        buttons.clear();
        return built;
    };

    buttons.push_back(swatch("noimage.png", &MakeUp::blush_brush_method, 1));
    for (int i = 2; i <= 10; ++i)
        buttons.push_back(
            swatch(printed("blush_brush_image_%i.png", i).c_str(), &MakeUp::blush_brush_method, i));
    blush_panel = buildPanel("blush_panel", row(&blush_items), 60);
    blush_panel->setPosition(at(1500, 400000));

    buttons.push_back(swatch("noimage.png", &MakeUp::lipstick_brush_method, 1));
    for (int i = 2; i <= 10; ++i)
        buttons.push_back(
            swatch(printed("lipstick_box_%i.png", i).c_str(), &MakeUp::lipstick_brush_method, i));
    lipstick_panel = buildPanel("lipstick_panel", row(&lipstick_items), 85);

    for (int i = 1; i <= 10; ++i)
        buttons.push_back(swatch(printed("eye_shadow_box_pen_%i.png", i).c_str(),
                                 &MakeUp::eyeshodow_brush_method, i));
    eye_shadow_panel = buildPanel("eye_shadow_panel", row(&eye_shadow_items), 85);

    engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
        "side_earing.plist");
    for (int i = 1; i <= 6; ++i)
        buttons.push_back(frameSwatch(printed("Bridle_princess_side_earring%d_ipad.png", i).c_str(),
                                      &MakeUp::earing_brush_method, i));
    earrings_panel = buildPanel("earrings_panel", row(nullptr), 85);

    engine::SpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("side_crown.plist");
    buttons.push_back(swatch("noimage.png", &MakeUp::band_chnage_method, 1));
    for (int i = 2; i <= 5; ++i)
        buttons.push_back(frameSwatch(printed("Bridle_princess_side_crown%d_ipad.png", i).c_str(),
                                      &MakeUp::band_chnage_method, i));
    band_panel = buildPanel("band_panel", row(nullptr), 85);

    for (int i = 1; i <= 10; ++i)
        buttons.push_back(
            swatch(printed("eye_ball_box_%i.png", i).c_str(), &MakeUp::eyeball_brush_method, i));
    eye_color_panel = buildPanel("eye_color_panel", row(nullptr), 85);

    for (int i = 1; i <= 5; ++i)
        buttons.push_back(
            swatch(printed("eye_bro_box_%i.png", i).c_str(), &MakeUp::eyebro_brush_method, i));
    eyebrow_panel = buildPanel("eyebrow_panel", row(nullptr), 85);

    buttons.push_back(swatch("noimage.png", &MakeUp::eyeliner_brush_method, 1));
    for (int i = 2; i <= 10; ++i)
        buttons.push_back(
            swatch(printed("eyeliner%i.png", i).c_str(), &MakeUp::eyeliner_brush_method, i));
    buttons[1]->setColor({85, 85, 85});
    eyeliner_panel = buildPanel("eyeliner_panel", row(&eyeliner_items), 85);

    for (int i = 1; i <= 5; ++i) {
        buttons.push_back(
            swatch(printed("hair_box_%i.png", i).c_str(), &MakeUp::hair_brush_method, i));
        buttons.back()->setColor(forTag(hair_colours::kStyleTints, i));
    }
    hair_panel = buildPanel("hair_panel", row(nullptr), 85);

    for (int i = 1; i <= 23; ++i)
        buttons.push_back(
            swatch(printed("hair_color_%i.png", i).c_str(), &MakeUp::hair_color_chnage_method, i));
    hair_color_panel = buildPanel("hair_color_panel", row(nullptr), 85);

    for (int i = 1; i <= 10; ++i)
        buttons.push_back(
            swatch(printed("lash_box_%i.png", i).c_str(), &MakeUp::hair_lash_method, i));
    lash_panel = buildPanel("lash_panel", row(&lash_items), 85);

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

void MakeUp::openCategory(const char* name, int& flag, engine::Node* panel, engine::Vec2 openAt,
                          int firstPage) {
    engine::log("%s", name);
    flag = 1;
    panel_page = firstPage;
    setShown(prev_button, false);
    close_menu->setVisible(true);
    category_menu->setVisible(false);
    category_menu->setEnabled(false);
    panel->setPosition(at(openAt.x, openAt.y));
}

void MakeUp::blush_method(engine::Ref*) {
    openCategory("blush_method", blush_open, blush_panel, {1200, 80}, 1);
}

void MakeUp::earrings_method(engine::Ref*) {
    openCategory("earrings_method", earrings_open, earrings_panel, {1000, 80}, 1);
}

void MakeUp::eyebraw_method(engine::Ref*) {
    openCategory("eyebraw_method", eyebrow_open, eyebrow_panel, {600, 80}, 1);
}

void MakeUp::eyecolor_method(engine::Ref*) {
    openCategory("eyecolor_method", eye_color_open, eye_color_panel, {1200, 80}, 1);
}

void MakeUp::eyelesh_method(engine::Ref*) {
    openCategory("eyelesh_method", lash_open, lash_panel, {1000, 80}, 1);
}

void MakeUp::eyeliner_method(engine::Ref*) {
    openCategory("eyeliner_method", eyeliner_open, eyeliner_panel, {1600, 80}, 1);
}

void MakeUp::eyeshadow_method(engine::Ref*) {
    openCategory("eyeshadow_method", eye_shadow_open, eye_shadow_panel, {1200, 40}, 0);
}

void MakeUp::lipsstick_method(engine::Ref*) {
    // A tap that ends a shelf drag opens nothing.
    if (temp != 1) return;
    openCategory("lipsstick_method", lipstick_open, lipstick_panel, {900, 80}, 0);
}

void MakeUp::hair_method(engine::Ref*) {
    openCategory("hair_method", hair_open, hair_panel, {800, 80}, 0);
}

void MakeUp::hair_color_method(engine::Ref*) {
    openCategory("hair_color_method", hair_color_open, hair_color_panel, {1800, 120}, 0);
}

void MakeUp::band_method(engine::Ref*) {
    engine::log("band_method");
    band_open = 1;
    panel_page = 0;
    setShown(prev_button, false);
    setShown(next_button, true);
    close_menu->setVisible(true);
    category_menu->setVisible(false);
    category_menu->setEnabled(false);
    band_panel->setPosition(at(900, 80));
}

void MakeUp::close(engine::Ref*) {
    engine::log("close");
    categories_open = 1;
    for (int* flag :
         {&blush_open, &earrings_open, &eyebrow_open, &eye_color_open, &lash_open, &eyeliner_open,
          &eye_shadow_open, &lipstick_open, &hair_open, &hair_color_open, &band_open})
        *flag = 0;
    setShown(next_button, true);
    setShown(prev_button, false);
    close_menu->setVisible(false);
    category_menu->stopAllActions();
    category_menu->setPosition(at(kRowX, kRowY));
    panel_page = 0;
    category_menu->setVisible(true);
    category_menu->setEnabled(true);
    for (MenuPanel* panel :
         {blush_panel, earrings_panel, eyebrow_panel, eye_color_panel, lash_panel, eyeliner_panel,
          eye_shadow_panel, lipstick_panel, hair_panel, hair_color_panel, band_panel}) {
        panel->stopAllActions();
        panel->setPosition(at(kParkedX, kParkedY));
    }
}

// ---------------------------------------------------------------- paging

bool MakeUp::activeStrip(Strip& strip) {
    const struct {
        int flag;
        Strip strip;
    } strips[] = {
        {blush_open, {blush_panel, 1, 5, 1, 400, {1200, 80}, true, true}},
        {earrings_open, {earrings_panel, 1, 3, 0, 400, {1000, 80}, false, true}},
        {eyebrow_open, {eyebrow_panel, 1, 3, 1, 400, {600, 80}, false, true}},
        {eye_color_open, {eye_color_panel, 1, 7, 1, 400, {1200, 80}, false, false}},
        {lash_open, {lash_panel, 1, 6, 3, 400, {1000, 80}, false, false}},
        {eyeliner_open, {eyeliner_panel, 1, 5, 1, 600, {1600, 80}, false, false}},
        {eye_shadow_open, {eye_shadow_panel, 0, 4, 0, 400, {1200, 40}, false, false}},
        {lipstick_open, {lipstick_panel, 0, 3, 0, 400, {900, 80}, false, false}},
        {hair_open, {hair_panel, 0, 2, 0, 400, {800, 80}, false, false}},
        {hair_color_open, {hair_color_panel, 0, 7, 0, 400, {1800, 120}, false, false}},
        {band_open, {band_panel, 0, 3, 0, 400, {900, 80}, false, false}},
    };
    for (const auto& s : strips) {
        if (s.flag != 1) continue;
        strip = s.strip;
        return true;
    }
    if (categories_open != 1) return false;
    strip = {category_menu, 0, 7, 0, 400, {kRowX, kRowY}, false, false};
    return true;
}

// Every page has its own resting place, so a quick second press carries the strip on to the
// next page instead of leaving it stranded between two.
void MakeUp::slideToPage(const Strip& strip) {
    const float x =
        strip.openAt.x - strip.pageWidth * static_cast<float>(panel_page - strip.firstPage);
    strip.node->stopAllActions();
    strip.node->runAction(engine::MoveTo::create(kPageSlideSeconds, at(x, strip.openAt.y)));
}

void MakeUp::next_method(engine::Ref*) {
    Strip strip{};
    if (!activeStrip(strip)) return;
    if (strip.logsNext) engine::log("var_next %d", panel_page);
    if (panel_page < strip.nextLimit) {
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
    if (strip.logsPrev) engine::log("var_next %d", panel_page);
    if (panel_page > strip.prevLimit) {
        --panel_page;
        setShown(next_button, true);
        slideToPage(strip);
    } else {
        setShown(prev_button, false);
    }
}
