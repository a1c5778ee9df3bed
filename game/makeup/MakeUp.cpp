// The make-up studio's set-up: the face and lashes, the carried-over look restored, corner menu.
#include "makeup/MakeUp.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

namespace {

// Builds the studio scene from the look held in the shared game state, and writes the look back to
// that state on the way to the dress-up room. init sets up the frame first, then adds the nodes in
// an order that matters, because nodes of equal z draw in the order they were added, and puts the
// remaining carried colours on last. A colour travels as three ints, and one with a component of 0
// means there is nothing to restore, so dressupview writes 0, 0, 0 for a layer that was taken
// away.
constexpr int kCornerZ = 75;
constexpr int kPagingZ = 70;

struct Point {
    float x, y;
};

// Where each single lash piece sits, pieces 1 … 14 above the eye, 15 … 18 below it.
constexpr Point kLeftLashPoints[MakeUp::kLashPieces] = {
    {168, 618}, {175, 623}, {182, 630}, {189, 637}, {203, 637},   {217, 637},
    {226, 637}, {236, 642}, {250, 640}, {249, 640}, {261, 638},   {271, 634},
    {282, 627}, {292, 620}, {229, 570}, {206, 577}, {190, 586.5}, {178, 597}};
// Pieces 1 to 14 are the left eye's row moved 272 to the right at the same heights, except piece
// 4, which sits at 465 rather than 461. Pieces 15 to 18 run the other way round: right piece 15 at
// (556, 597) mirrors left piece 18 at (178, 597) about x = 367, so equal indexes below the two
// eyes are not mirror partners.
constexpr Point kRightLashPoints[MakeUp::kLashPieces] = {
    {440, 618}, {447, 623}, {454, 630}, {465, 637}, {475, 637},     {489, 637},
    {498, 637}, {508, 642}, {522, 640}, {521, 640}, {533, 638},     {543, 634},
    {554, 627}, {564, 620}, {556, 597}, {546, 588}, {534.5, 579.5}, {512, 572.5}};

// A carried-over colour counts only when all three components are above 0.
bool isSet(int r, int g, int b) {
    return r > 0 && g > 0 && b > 0;
}

engine::Color3B colour(int r, int g, int b) {
    // Clamps before narrowing, so a stored 300 becomes 255 instead of wrapping round to 44.
    auto c = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return {c(r), c(g), c(b)};
}

// Shows a face layer in a carried-over colour, when that colour is set.
void restore(engine::Sprite* layer, int r, int g, int b) {
    // An unset colour leaves the layer as it was built: the lips stay hidden, while the eyebrow
    // keeps its starting brown.
    if (!isSet(r, g, b)) return;
    layer->setVisible(true);
    layer->setColor(colour(r, g, b));
}

}  // namespace

bool MakeUp::init() {
    Setup setup;
    setup.screenName = "MakeUp";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::HideLast;
    setup.touch = true;
    if (!initFrame(setup)) return false;
    categories_open = 1;
    panel_page = 0;

    background = addSprite("makeup_bg1.jpg", 384, 512, 0);
    background->setName("background");
    buildPagingMenu();
    buildCornerMenu({69, 819}, kCornerZ,
                    {homeButton(719), moreButton(619), soundButton(519),
                     CornerButton{"hair-salon.png", [this] { hairview(nullptr); }, {69, 419}, true},
                     CornerButton{"makover.png", [this] { makeoverview(nullptr); }, {69, 319}},
                     CornerButton{"dressup.png", [this] { dressupview(nullptr); }, {69, 219}}});
    settings_menu->setName("settings_menu");
    if (sound_item) sound_item->setName("sound_item");

    buildFace();
    shelf = addSprite("shelf.png", 384, 512, 50);
    shelf->setName("shelf");

    close_menu = addButton(
        "close_btn.png", [this] { close(nullptr); }, 622, 275, 100, &close_button);
    close_menu->setVisible(false);
    close_menu->setName("close_menu");
    close_button->setName("close_button");

    buildCategoryRow();

    hair = addSprite(printed("hair_%d.png", state::var_hair).c_str(), 384, 512, 10);
    hair->setVisible(true);
    hair->setName("hair");
    if (isSet(state::hair_r, state::hair_g, state::hair_b))
        hair->setColor(colour(state::hair_r, state::hair_g, state::hair_b));

    buildPanels();
    buildTools();

    crown = addSprite(printed("makeup_crown%d.png", state::var_crown).c_str(), 384, 512, 50);
    crown->setVisible(true);
    crown->setName("crown");

    lash_probe = toolSprite("Icon.png", "lash_probe");
    lash_probe->setScale(0.6f * (sx_ + sy_) / 2);

    // Behind the opaque background: it only keeps the point where a touch began or ended.
    touch_marker = engine::Sprite::create("fire.png");
    touch_marker->setPosition(100000, 100000);
    touch_marker->setScale(3 * (sx_ + sy_) / 2);
    touch_marker->setBlendFunc({engine::blend::kZero, engine::blend::kOneMinusSrcAlpha});
    touch_marker->setName("touch_marker");
    addChild(touch_marker, -1);

    restoreFaceLayers();
    finishFrame();
    return true;
}

void MakeUp::buildPagingMenu() {
    prev_button = engine::MenuItemImage::create("pre.png", "pre.png",
                                                [this](engine::Ref* s) { prev_method(s); });
    prev_button->setScale(sx_, sy_);
    prev_button->setName("prev_button");
    next_button = engine::MenuItemImage::create("next.png", "next.png",
                                                [this](engine::Ref* s) { next_method(s); });
    next_button->setScale(sx_, sy_);
    next_button->setName("next_button");
    paging_menu = engine::Menu::create({prev_button, next_button});
    paging_menu->alignItemsHorizontallyWithPadding(560 * sx_);
    paging_menu->setPosition(at(380, 240));
    paging_menu->setName("paging_menu");
    addChild(paging_menu, kPagingZ);
    // The row starts on page 0, where there is nothing to go back to. next_method brings this
    // button back after its first step.
    setShown(prev_button, false);
}

void MakeUp::buildFace() {
    character = addSprite("Makeup_character.png", 384, 512, 0);
    character->setName("character");
    eyebrow = addSprite("eyebro.png", 363, 685.5f, 0);
    eyebrow->setColor({35, 16, 2});
    eyebrow->setName("eyebrow");
    eye_shadow = addSprite("eyeshade.png", 367, 609, 0);
    eye_shadow->setVisible(false);
    eye_shadow->setName("eye_shadow");
    buildLashes();
    eye_white = addSprite("eye_witheyeball.png", 384, 512, 10);
    eye_white->setName("eye_white");
    eye_ball = addSprite("eye_ball.png", 367, 600, 10);
    eye_ball->setColor({150, 150, 150});
    if (isSet(state::eye_r, state::eye_g, state::eye_b))
        eye_ball->setColor(colour(state::eye_r, state::eye_g, state::eye_b));
    eye_ball->setName("eye_ball");
    eyeliner = addSprite("eye_broder_new.png", 367, 600, 0);
    eyeliner->setColor({0, 0, 0});
    eyeliner->setVisible(false);
    eyeliner->setName("eyeliner");
    lips = addSprite("lips.png", 370, 368, 0);
    lips->setVisible(false);
    lips->setName("lips");
    blush = addSprite("newblush.png", 367, 448, 0);
    blush->setVisible(false);
    blush->setName("blush");
    earring = addSprite(printed("earing_full_%d.png", state::var_earing).c_str(), 384, 512, 15);
    earring->setVisible(state::var_earing > 1);
    earring->setName("earring");
}

void MakeUp::buildLashes() {
    const bool carried = isSet(state::eyelesh_r, state::eyelesh_g, state::eyelesh_b);
    const engine::Color3B carriedColour =
        colour(state::eyelesh_r, state::eyelesh_g, state::eyelesh_b);
    struct Side {
        const char* image;
        const char* field;
        const Point* points;
        std::array<engine::Sprite*, kLashPieces>& pieces;
        bool black;
    };
    const Side sides[] = {
        {"left_lash_%i.png", "left_lashes", kLeftLashPoints, left_lashes, false},
        {"right_lash_%i.png", "right_lashes", kRightLashPoints, right_lashes, true}};
    for (const Side& side : sides) {
        for (int i = 0; i < kLashPieces; ++i) {
            engine::Sprite* piece = addSprite(printed(side.image, i + 1).c_str(), 384, 512, 10);
            piece->setPosition(at(side.points[i].x, side.points[i].y));
            piece->setVisible(false);
            if (side.black) piece->setColor({0, 0, 0});
            if (carried) {
                piece->setVisible(true);
                piece->setColor(carriedColour);
            }
            piece->setName(numbered(side.field, i + 1));
            side.pieces[i] = piece;
        }
    }
}

engine::Sprite* MakeUp::toolSprite(const char* file, const char* name) {
    engine::Sprite* tool = addSprite(file, 384, 65, 50);
    tool->setVisible(false);
    tool->setName(name);
    return tool;
}

void MakeUp::buildTools() {
    eyebrow_brush = toolSprite("eye_bro_brush_1.png", "eyebrow_brush");
    blush_brush = toolSprite("blush_brush_1.png", "blush_brush");
    eye_shadow_pen = toolSprite("eye_showdow_pen_1.png", "eye_shadow_pen");
    eyeliner_brush = toolSprite("eyeliner1.png", "eyeliner_brush");
    lipstick_brush = toolSprite("lipstick_box_1.png", "lipstick_brush");
    lash_brush = toolSprite("lash_box_1.png", "lash_brush");
}

// The layers whose colours are put back only after every node exists, in this order.
void MakeUp::restoreFaceLayers() {
    restore(lips, state::lip_r, state::lip_g, state::lip_b);
    restore(eyeliner, state::eyeliner_r, state::eyeliner_g, state::eyeliner_b);
    restore(eye_shadow, state::eyeshedow_r, state::eyeshedow_g, state::eyeshedow_b);
    restore(eyebrow, state::eyebrow_r, state::eyebrow_g, state::eyebrow_b);
    restore(blush, state::blush_r, state::blush_g, state::blush_b);
}

// ---------------------------------------------------------------- corner menu

void MakeUp::makeoverview(engine::Ref*) {
    openThroughLoading(state::three_mo);
}

void MakeUp::hairview(engine::Ref*) {
    openThroughLoading(state::one_h);
}

void MakeUp::dressupview(engine::Ref*) {
    engine::log("crown %d", state::var_crown);
    auto copy = [](engine::Color3B c, int& r, int& g, int& b) {
        r = c.r;
        g = c.g;
        b = c.b;
    };
    const engine::Color3B none{0, 0, 0};
    if (state::var_lip == 1) copy(none, state::lip_r, state::lip_g, state::lip_b);
    if (state::var_lip == 2) copy(lips->getColor(), state::lip_r, state::lip_g, state::lip_b);
    if (state::var_blush == 1) copy(none, state::blush_r, state::blush_g, state::blush_b);
    if (state::var_blush == 2)
        copy(blush->getColor(), state::blush_r, state::blush_g, state::blush_b);
    copy(eye_ball->getColor(), state::eye_r, state::eye_g, state::eye_b);
    copy(eyebrow->getColor(), state::eyebrow_r, state::eyebrow_g, state::eyebrow_b);
    copy(state::var_eyeshedow == 1 ? eye_shadow->getColor() : none, state::eyeshedow_r,
         state::eyeshedow_g, state::eyeshedow_b);
    copy(eyeliner->getColor(), state::eyeliner_r, state::eyeliner_g, state::eyeliner_b);
    copy(right_lashes[14]->getColor(), state::eyelesh_r, state::eyelesh_g, state::eyelesh_b);
    copy(hair->getColor(), state::hair_r, state::hair_g, state::hair_b);
    openThroughLoading(state::four_d);
}
