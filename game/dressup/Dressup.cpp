// The dress-up room's set-up: the princess, her carried-over face, wardrobe, categories, corner.
#include "dressup/Dressup.h"

#include <cstdio>
#include <string>

#include "dressup/CarriedColour.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

namespace {

// Assembles the dress-up room from layered sprites, choosing pictures and tints from ints carried
// between scenes. init() sets up the frame, then builds the princess, face, wardrobe, panel and
// menus, adds the hair and finishes the frame. The var_ numbers select picture files, and the
// colour triples tint layers or decide whether they show. The ways out at the end drop idle
// textures before opening the next screen, and the one to the make-up studio first writes the hair
// colour back.
constexpr int kCornerZ = 20;
constexpr float kCloudSeconds = 8;

// The face's own colours where the make-up studio handed nothing over.
constexpr engine::Color3B kIrisTint{150, 150, 150};
constexpr engine::Color3B kEyebrowTint{35, 16, 2};
constexpr engine::Color3B kLipTint{244, 121, 104};
constexpr engine::Color3B kHairTint{142, 44, 13};

}  // namespace

bool Dressup::init() {
    Setup setup;
    setup.screenName = "Dressup";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::HideLast;
    setup.touch = true;
    if (!initFrame(setup)) return false;

    buildPrincess();
    buildFace();
    buildWardrobe();
    buildPanelFurniture();
    buildCorner();
    buildCategoryColumn();

    hair = centred(printed("Bridle_princess_hair%d_ipad0.png.png", state::var_hair).c_str(), 5);
    hair->setColor(carriedOr(state::hair_r, state::hair_g, state::hair_b, kHairTint));
    hair->setName("hair");

    buildSidePanels();
    finishFrame();
    return true;
}

void Dressup::onExit() {
    SceneFrame::onExit();
    if (state::anim_fly) state::anim_fly->removeAllFrames();
}

// (384, 512) is the middle of the 768 by 1024 design size, so layers placed here line up with no
// offsets of their own.
engine::Sprite* Dressup::centred(const char* file, int z) {
    return addSprite(file, 384, 512, z);
}

void Dressup::buildPrincess() {
    const float w = win_.width;
    const float h = win_.height;
    room = centred("dressup_bg1.png");
    room->setName("room");
    sky = centred("hairsalon_bg2.jpg", -1);
    sky->setName("sky");

    // The cloud crosses the sky to the left, jumps far right and comes back, for ever.
    cloud = addSprite("hairsalon_cloud.png", 0, 0);
    cloud->setPosition(w / 1.2f, h / 1.15f);
    cloud->setName("cloud");
    cloud->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::MoveTo::create(kCloudSeconds, {-w, h / 1.2f}),
                                  engine::MoveTo::create(kCloudSeconds, {2 * w, h / 1.2f})})));

    const std::string wingFile = printed("Bridel_makeover_full_wings%d_ipad.png", state::var_wing);
    wings = addSprite(wingFile.c_str(), 0, 0);
    wings->setPosition(w / 2.25f, h / 2.1f);
    wings->setName("wings");
    wearWings(state::var_wing);

    body = centred("Bridle_princess_bodyfull_ipad.png");
    body->setName("body");
    bracelet = addSprite(
        printed("Bridel_makeover_bracelate%d_ipad.png", state::var_breslet).c_str(), 0, 0);
    bracelet->setPosition(w / 1.8f, h / 1.9f);
    bracelet->setName("bracelet");
}

void Dressup::buildFace() {
    eyes = centred("dressup_eye1_ipad.png");
    eyes->setName("eyes");
    iris = centred("kiki.png");
    iris->setColor(carriedOr(state::eye_r, state::eye_g, state::eye_b, kIrisTint));
    iris->setName("iris");

    // The eye shadow asks for more than the other layers: a component of 1 is the darkest
    // shade of a table, and leaves it off.
    eye_shadow = centred("dressup_eyeshade.png");
    eye_shadow->setName("eye_shadow");
    engine::log("eyeshedow_r=%d,eyeshedow_g=%d,eyeshedow_b=%d", state::eyeshedow_r,
                state::eyeshedow_g, state::eyeshedow_b);
    const bool shadowOn =
        state::eyeshedow_r >= 2 && state::eyeshedow_g >= 2 && state::eyeshedow_b >= 2;
    eye_shadow->setVisible(shadowOn);
    if (shadowOn)
        eye_shadow->setColor(carried(state::eyeshedow_r, state::eyeshedow_g, state::eyeshedow_b));

    eyelashes = centred("dressup_eyelesh.png");
    eyelashes->setName("eyelashes");
    showIfCarried(eyelashes, state::eyelesh_r, state::eyelesh_g, state::eyelesh_b);
    eyeliner = centred("dressup_eyeliner.png");
    eyeliner->setName("eyeliner");
    showIfCarried(eyeliner, state::eyeliner_r, state::eyeliner_g, state::eyeliner_b);
    eyebrows = centred("dressup_eyebro.png");
    eyebrows->setColor(
        carriedOr(state::eyebrow_r, state::eyebrow_g, state::eyebrow_b, kEyebrowTint));
    eyebrows->setName("eyebrows");
    blush = centred("dressup_newblush.png");
    blush->setName("blush");
    showIfCarried(blush, state::blush_r, state::blush_g, state::blush_b);
    lips = centred("dressup_lips.png.png");
    lips->setColor(carriedOr(state::lip_r, state::lip_g, state::lip_b, kLipTint));
    lips->setName("lips");
}

void Dressup::buildWardrobe() {
    shoes = centred(printed("Bridle_princess_shoes%d_ipad.png", state::var_shoues).c_str());
    shoes->setName("shoes");
    dress = centred(printed("Bridle_princess_clothes%d_ipad.png", state::var_dress).c_str());
    dress->setName("dress");
    necklace =
        centred(printed("Bridle_princess_nacklaces%d_ipad.png", state::var_neckless).c_str());
    necklace->setName("necklace");
    earrings =
        centred(printed("Bridle_princess_earring%d_ipad.png", state::var_earing).c_str(), 15);
    earrings->setName("earrings");
    crown = centred(printed("Bridle_princess_fullcrown%d_ipad.png", state::var_crown).c_str(), 30);
    crown->setName("crown");
}

void Dressup::buildPanelFurniture() {
    panel_backdrop = addSprite("penal.png", 680, 512, 1);
    panel_backdrop->setVisible(false);
    // The offsets are added to the screen scale, not multiplied: with both scales at 1 the
    // backdrop becomes 1.2 wide and 1.8 high.
    panel_backdrop->setScale(sx_ + 0.2f, sy_ + 0.8f);
    panel_backdrop->setName("panel_backdrop");

    close_mark = addSprite("close_btn.png", 0, 0, 10);
    close_mark->setPosition(kCloseParkedX, kCloseParkedY);
    close_mark->setName("close_mark");

    // Two arrows turned upright, far apart, beside the hair colours.
    pre_item = engine::MenuItemImage::create("pre.png", "pre.png",
                                             [this](engine::Ref* s) { prev_method(s); });
    pre_item->setName("pre_item");
    next_item = engine::MenuItemImage::create("next.png", "next.png",
                                              [this](engine::Ref* s) { next_method(s); });
    next_item->setName("next_item");
    // The quarter turn makes the sideways arrows point up and down, to suit the vertical menu they
    // go into.
    for (engine::MenuItemImage* arrow : {pre_item, next_item}) {
        arrow->setScale(sx_, sy_);
        arrow->setRotation(90);
    }
    colour_scroll = engine::Menu::create({pre_item, next_item});
    colour_scroll->alignItemsVerticallyWithPadding(650);
    colour_scroll->setPosition(at(580, 500));
    colour_scroll->setName("colour_scroll");
    // The highest depth given in this set-up, above the crown's 30 and the corner menu's 20.
    addChild(colour_scroll, 70);
    // Both arrows start hidden, like the panel backdrop.
    showItem(pre_item, false);
    showItem(next_item, false);
}

// The buttons stand 100 apart in one column at x = 69, from 719 down to 119, with the place at 419
// left free. The sound button takes 519.
void Dressup::buildCorner() {
    buildCornerMenu(
        {69, 819}, kCornerZ,
        {CornerButton{"home.png", [this] { home(nullptr); }, {69, 719}},
         CornerButton{"menu.png", [this] { more(nullptr); }, {69, 619}}, soundButton(519),
         CornerButton{"hair-salon.png", [this] { hairview(nullptr); }, {69, 319}, true},
         CornerButton{"makover.png", [this] { makeoverview(nullptr); }, {69, 219}},
         CornerButton{"makeup.png", [this] { dressupview(nullptr); }, {69, 119}}});
    settings_menu->setName("settings_menu");
    // The sound button may be absent, so its pointer is checked before use.
    if (sound_item) sound_item->setName("sound_item");
}

void Dressup::buildCategoryColumn() {
    struct Category {
        const char* image;
        void (Dressup::*callback)(engine::Ref*);
        const char* name;
    };
    // The number of rows must match kCategories: more rows would not compile, and fewer would
    // leave null entries at the end for the loop to use.
    static constexpr Category kColumn[kCategories] = {
        {"dress.png", &Dressup::change_dress, "dress_button"},
        {"neckles.png", &Dressup::change_neckless, "neckless_button"},
        {"earrings.png", &Dressup::change_earing, "earing_button"},
        {"braclet.png", &Dressup::change_breslet, "breslet_button"},
        {"shoes.png", &Dressup::change_shoues, "shoues_button"},
        {"wings.png", &Dressup::change_wings, "wings_button"},
        {"crown.png", &Dressup::change_crowns, "crowns_button"},
        {"hair.png", &Dressup::change_hair, "hair_button"},
        {"colorbotle.png", &Dressup::change_haircolor, "haircolor_button"},
    };
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kCategories; ++i) {
        const Category& c = kColumn[i];
        // The method pointer is copied into the lambda, so each button keeps its own row's
        // callback after the loop has moved on.
        engine::MenuItemImage* button = engine::MenuItemImage::create(
            c.image, c.image,
            [this, callback = c.callback](engine::Ref* sender) { (this->*callback)(sender); });
        button->setScale(sx_, sy_);
        button->setName(c.name);
        // Stored in table order, so an index into category_buttons is also the row number in
        // kColumn; reordering rows shifts those indices.
        category_buttons[i] = button;
        items.push_back(button);
    }
    category_menu = engine::Menu::createWithArray(items);
    category_menu->alignItemsVerticallyWithPadding(0);
    category_menu->setPosition(at(642, 350));
    category_menu->setTag(100);
    // This multiplies with each button's own scale, so a button at 1 is drawn at 0.8.
    category_menu->setScale(0.8f);
    category_menu->setName("category_menu");
    addChild(category_menu, 0);
}

// ---------------------------------------------------------------- corner menu and section buttons

void Dressup::home(engine::Ref* sender) {
    // Done before the base class changes screen; the other ways out below keep the same order.
    dropIdleTextures();
    SceneFrame::home(sender);
}

void Dressup::more(engine::Ref* sender) {
    dropIdleTextures();
    SceneFrame::more(sender);
}

void Dressup::makeoverview(engine::Ref*) {
    dropIdleTextures();
    openThroughLoading(state::three_mo);
}

void Dressup::hairview(engine::Ref*) {
    dropIdleTextures();
    openThroughLoading(state::one_h);
}

void Dressup::dressupview(engine::Ref*) {
    // Only this way out takes the hair colour chosen here to the make-up studio.
    const engine::Color3B tint = hair->getColor();
    state::hair_r = tint.r;
    state::hair_g = tint.g;
    state::hair_b = tint.b;
    dropIdleTextures();
    openThroughLoading(state::two_mk);
}
