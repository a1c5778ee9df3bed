// The hair salon's set-up: the eight hair pieces, washing station, tool and colour shelves, corner.
#include "hairsalon/hair_sallon.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/RenderTexture.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

namespace {

// Equal z values draw in the order of adding, so the corner menus at 20, built last, lie over the
// two shelves at 20. The reset button alone takes 200 from the start, above the tools in hand at
// 30.
constexpr int kCornerZ = 20;
constexpr int kCornerTopZ = 200;
constexpr int kShelfZ = 20;
// Where a node waits out of sight, in design points.
constexpr float kOffX = 2000;
constexpr float kOffY = 2000;
// Seconds for one leg of the cloud's path, so a full round trip takes twice this.
constexpr float kCloudSeconds = 8;
const engine::Color3B kDarkHair{40, 40, 40};

// Where a piece starts and where its marker lies, in design points. Rows are looked up by the
// Piece enum, so the two orders must match. On each side z falls from 10 at the top to 8 at the
// bottom, which lets an upper piece overlap the one below it; back pieces have 0.
struct PiecePlace {
    const char* image;
    float x, y;
    int z;
    const char* markerImage;
    float markerX, markerY;
};
// Long plain hair, in the order of the pieces.
constexpr PiecePlace kPiecePlaces[hair_sallon::kPieces] = {
    {"hairstyle3_ipad.png", 208, 678, 10, "Icon@2x.png", 222, 751},
    {"hairstyle6_ipad.png", 224, 625, 9, "Icon@2x.png", 200, 539},
    {"hairstyle13_ipad.png", 211, 510, 8, "Icon@2x.png", 175, 325},
    {"right_hairstyleback1_ipad.png", 261, 330, 0, "Icon-Small.png", 309, 386},
    {"left_hairstyle3_ipad.png", 484, 684, 10, "Icon@2x.png", 535, 786},
    {"left_hairstyle010_ipad.png", 540, 615, 9, "Icon@2x.png", 548, 519},
    {"left_hairstyle11_ipad.png", 540, 510, 8, "Icon@2x.png", 585, 312},
    {"left_hairstyleback1_ipad.png", 499, 330, 0, "Icon-Small.png", 459, 390},
};

}  // namespace

// Covers a salon destroyed without having left the stage. After onExit the globals no longer point
// at this salon's nodes, so the second call changes nothing.
hair_sallon::~hair_sallon() {
    unpublish();
}

bool hair_sallon::init() {
    state::hair_r = 0;
    state::hair_g = 0;
    state::hair_b = 0;
    hair_length.fill(kLong);
    hair_style.fill(kPlain);
    Setup setup;
    setup.screenName = "hairsallon";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::HideLast;
    setup.touch = true;
    if (!initFrame(setup)) return false;

    too_short_label = engine::Label::create("sorry your hair is too short", "Arial", 25);
    too_short_label->setName("too_short_label");
    // White letters over her pale face are hard to read: they stand on a dark plum card.
    constexpr float kPadX = 12, kPadY = 6;
    const engine::Size text = too_short_label->getContentSize();
    engine::LayerColor* backing = engine::LayerColor::create(
        {74, 45, 85, 225}, text.width + 2 * kPadX, text.height + 2 * kPadY);
    backing->setPosition(-kPadX, -kPadY);
    backing->setName("too_short_backing");
    too_short_label->addChild(backing, -1);
    addChild(too_short_label, 25);
    park(too_short_label);

    back_background = addSprite("hairsalon_bg2.png", 384, 512, -1);
    back_background->setName("back_background");
    front_background = addSprite("haisalon_bg1.png", 384, 512, -1);
    front_background->setName("front_background");
    cloud = addSprite("hairsalon_cloud.png", 768 / 1.2f, 1024 / 1.15f, 0);
    cloud->setName("cloud");
    cloud->runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveTo::create(kCloudSeconds, at(-768, 1024 / 1.2f)),
        engine::MoveTo::create(kCloudSeconds, at(1536, 1024 / 1.2f)),
    })));

    // The back pieces come before the princess at the same z, so they sit behind her.
    for (int piece : {LeftBack, RightBack}) {
        const PiecePlace& p = kPiecePlaces[piece];
        pieces[piece] = addSprite(p.image, p.x, p.y, p.z);
        pieces[piece]->setName(pieceName(piece));
    }
    character = addSprite("hair_sallon_character_ipad.png", 384, 1024 / 2.5f, 0);
    character->setName("character");
    close_button = parkedSprite("close_btn.png", 25);
    close_button->setName("close_button");
    eyes_open = addSprite("hair_sallon_eye_ipad.png", 379, 635, 0);
    eyes_open->setName("eyes_open");
    eyes_closed = addSprite("hair_sallon_eye_close_ipad.png", 379, 635, 0);
    eyes_closed->setVisible(false);
    eyes_closed->setName("eyes_closed");
    shelf = addSprite("shelf.png", 384, 512, 1);
    shelf->setName("shelf");

    struct ToolSprite {
        const char* image;
        engine::Sprite** field;
        const char* name;
    };
    for (const ToolSprite& t : {ToolSprite{"Hairwash_sciccer.png", &scissors, "scissors"},
                                {"Hairwash_strigtner.png", &straightener, "straightener"},
                                {"Hairwash_curl.png", &curler, "curler"},
                                {"Hairwash_dryer.png", &dryer, "dryer"},
                                {"Hairwash_comb.png", &comb_tool, "comb_tool"},
                                {"double.png", &double_braid_tool, "double_braid_tool"},
                                {"single.png", &single_braid_tool, "single_braid_tool"}}) {
        *t.field = parkedSprite(t.image, 30);
        (*t.field)->setName(t.name);
    }
    spray_probe = parkedSprite("Hairwash_waterdrop.png", 30);
    spray_probe->setVisible(false);
    spray_probe->setName("spray_probe");

    buildWashing();
    buildHair();
    buildToolShelf();
    buildColourShelf();
    buildCorner();
    publish();
    finishFrame();
    return true;
}

// Makes a sprite that waits outside the 768 by 1024 design area. It stays visible there, so moving
// it is enough to bring it into play.
engine::Sprite* hair_sallon::parkedSprite(const char* file, int z) {
    engine::Sprite* sprite = addSprite(file, kOffX, kOffY, z);
    return sprite;
}

// Changes the position only: visibility, opacity and running actions stay as they were, and a
// caller that wants them reset must do so itself.
void hair_sallon::park(engine::Node* node) const {
    node->setPosition(at(kOffX, kOffY));
}

// The table follows the Piece enum, so a new piece needs a name at the same index. An index out of
// range gives an empty string, not null, and the strings are static, so a caller may keep the
// pointer.
const char* hair_sallon::pieceName(int piece) {
    static const char* const names[kPieces] = {"right_top",   "right_middle", "right_bottom",
                                               "right_back",  "left_top",     "left_middle",
                                               "left_bottom", "left_back"};
    return piece >= 0 && piece < kPieces ? names[piece] : "";
}

void hair_sallon::buildWashing() {
    brush = parkedSprite("Hairwash_hairbrush.png", 30);
    brush->setName("brush");
    shower = parkedSprite("Hairwash_shower.png", 13);
    shower->setAnchorPoint({1, 1});
    shower->setName("shower");

    const float small = 0.6f * (sx_ + sy_) / 2;
    const float dropTurns[kDrops] = {90, 38, 65, 6};
    for (int i = 0; i < kDrops; ++i) {
        water_drops[i] = parkedSprite("water5.png", 11);
        water_drops[i]->setRotation(dropTurns[i]);
        water_drops[i]->setName(numbered("water_drops", i + 1));
    }
    water_drops[1]->setScale(small);
    water_drops[2]->setScale(small);
    water_drops[3]->setScale(small, sy_);

    struct Patch {
        const char* image;
        float x, y, turn;
    };
    const Patch shampooPatches[kPatches] = {{"bubble5_ipad.png", 346, 890, 0},
                                            {"bubble4_ipad.png", 175, 560, 0},
                                            {"bubble3_ipad.png", 562, 550, 0}};
    const Patch conditionerPatches[kPatches] = {{"condisnr_bbl_ipad.png", 346, 890, 90},
                                                {"condisnr_bbl_ipad.png", 180, 560, 0},
                                                {"condisnr_bbl_ipad.png", 562, 550, 185}};
    const Patch tonicPatches[kPatches] = {{"tonic_cream3_ipad.png", 358, 870, 0},
                                          {"tonic_cream2_ipad.png", 180, 560, 0},
                                          {"tonic_cream1_ipad.png", 562, 550, 0}};
    auto patches = [this](const Patch(&table)[kPatches],
                          std::array<engine::Sprite*, kPatches>& field, const char* name) {
        for (int i = 0; i < kPatches; ++i) {
            field[i] = addSprite(table[i].image, table[i].x, table[i].y, 12);
            field[i]->setOpacity(0);
            field[i]->setRotation(table[i].turn);
            field[i]->setName(numbered(name, i + 1));
        }
    };
    patches(shampooPatches, shampoo_foam, "shampoo_foam");
    patches(conditionerPatches, conditioner_foam, "conditioner_foam");
    patches(tonicPatches, tonic_cream, "tonic_cream");

    bottles[Shampoo] = parkedSprite("Hairwash_Shampoo.png", 12);
    bottles[Shampoo]->setName("shampoo_bottle");
    lathers[Shampoo] = parkedSprite("shenpooa16_ipad.png", 12);
    lathers[Shampoo]->setName("shampoo_lather");
    lathers[Tonic] = parkedSprite("colorecream1_ipad.png", 12);
    lathers[Tonic]->setName("tonic_lather");
    lathers[Conditioner] = parkedSprite("conditioner10_ipad.png", 12);
    lathers[Conditioner]->setName("conditioner_lather");
    bottles[Tonic] = parkedSprite("Hairwash_tonic.png", 12);
    bottles[Tonic]->setName("tonic_bottle");
    bottles[Conditioner] = parkedSprite("Hairwash_conditionor.png", 12);
    bottles[Conditioner]->setName("conditioner_bottle");
    towel = parkedSprite("Hairwash_towel.png", 12);
    towel->setAnchorPoint({1, 1});
    towel->setName("towel");
    big_roller = parkedSprite("bigroller.png", 12);
    big_roller->setRotation(90);
    big_roller->setName("big_roller");
    small_roller = parkedSprite("smallroller.png", 12);
    small_roller->setRotation(90);
    small_roller->setName("small_roller");

    head_target = addSprite("Hairwash_Shampoo.png", 330, 930, 20);
    head_target->setVisible(false);
    head_target->setRotation(90);
    head_target->setScale((sx_ + sy_) / 2);
    head_target->setName("head_target");

    shower_water = engine::ParticleGalaxy::createWithTotalParticles(3000);
    shower_water->setTexture(
        engine::TextureCache::getInstance()->addImage("Hairwash_waterdrop.png"));
    shower_water->setPosition(at(384, 51200));
    shower_water->setScale(0.25f * (sx_ + sy_));
    shower_water->setName("shower_partical_1");
    addChild(shower_water, 11);

    struct Shine {
        const char* image;
        float x, y;
        int z;
        int opacity;
    };
    const Shine shines[4] = {{"shinehair2_ipad.png", 254, 811, 11, 40},
                             {"shinehair3_ipad.png", 203, 452, 10, 30},
                             {"shinehair1_ipad.png", 468, 829, 11, 40},
                             {"shinehair4_ipad.png", 574, 401, 10, 30}};
    for (int i = 0; i < 4; ++i) {
        shine[i] = addSprite(shines[i].image, shines[i].x, shines[i].y, shines[i].z);
        shine[i]->setVisible(false);
        shine[i]->setOpacity(static_cast<std::uint8_t>(shines[i].opacity));
        shine[i]->setName(numbered("shine", i + 1));
    }
}

// Adds the hair other than the two back pieces, which init has already placed behind the princess.
// The roll overlays at -1 lie behind her but over the backgrounds, and the crowns at 6 lie under
// the six front pieces.
void hair_sallon::buildHair() {
    struct Extra {
        const char* image;
        float x, y;
        int z;
        bool hidden;
        engine::Sprite** field;
        const char* name;
    };
    for (const Extra& e :
         {Extra{"left_bigrollhair11_ipad.png", 545, 610, -1, true, &left_roll_overlay,
                "left_roll_overlay"},
          {"bigrollhair4_ipad.png", 220, 615, -1, true, &right_roll_overlay, "right_roll_overlay"},
          {"up_right_back_hair.png", 290, 854, 6, false, &right_crown, "right_crown"},
          {"up_left_back_hair.png", 446, 870, 6, false, &left_crown, "left_crown"},
          {"choti_right_1.png", 240, 475, 10, true, &right_braid, "right_braid"},
          {"choti_left1_ipad.png", 456, 482, 10, true, &left_braid, "left_braid"}}) {
        *e.field = addSprite(e.image, e.x, e.y, e.z);
        (*e.field)->setVisible(!e.hidden);
        (*e.field)->setName(e.name);
    }
    // These come after the braids, so at the shared z of 10 the top pieces are drawn over them.
    for (int piece : {RightTop, RightMiddle, RightBottom, LeftTop, LeftMiddle, LeftBottom}) {
        const PiecePlace& p = kPiecePlaces[piece];
        pieces[piece] = addSprite(p.image, p.x, p.y, p.z);
        pieces[piece]->setName(pieceName(piece));
    }
    // Runs over all eight pieces without a null check, so the back pieces made in init must exist
    // by now.
    for (engine::Sprite* s : pieces) s->setColor(kDarkHair);
    for (engine::Sprite* s :
         {left_roll_overlay, right_roll_overlay, right_crown, left_crown, right_braid, left_braid})
        s->setColor(kDarkHair);
    for (int piece = 0; piece < kPieces; ++piece) {
        const PiecePlace& p = kPiecePlaces[piece];
        markers[piece] = addSprite(p.markerImage, p.markerX, p.markerY, 11);
        markers[piece]->setVisible(false);
        // The extra height is added, not multiplied: with sy_ at 1 a marker is 1.8 times as tall
        // as its picture, with sy_ at 2 it is 2.8 times, only 1.4 times its scaled height.
        markers[piece]->setScale(sx_, sy_ + 0.8f);
        markers[piece]->setName(std::string(pieceName(piece)) + "_marker");
    }
}

// The same picture serves for the normal and the pressed state, so the image itself does not
// change under a finger. The callback holds this scene's pointer, so the item must not outlive the
// scene. The caller has to put the item into a panel.
engine::MenuItemImage* hair_sallon::shelfButton(const char* file,
                                                void (hair_sallon::*callback)(engine::Ref*),
                                                const char* name) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    item->setName(name);
    return item;
}

// Builds from the inside out: buttons go into a panel, the panel into a sliding shelf, the shelf
// into the scene.
void hair_sallon::buildToolShelf() {
    struct Button {
        const char* image;
        void (hair_sallon::*callback)(engine::Ref*);
        engine::MenuItemImage** field;
        const char* name;
    };
    // The order of the rows is the order of the buttons along the shelf. A new tool needs a row
    // here, with its callback and a member to hold the button.
    const Button buttons[] = {
        {"shempooooo.png", &hair_sallon::shampoo_method, &shampoo_button, "shampoo_button"},
        {"conditionarrrrrr.png", &hair_sallon::condisnr_method, &conditioner_button,
         "conditioner_button"},
        {"toniccccc.png", &hair_sallon::tonic_method, &tonic_button, "tonic_button"},
        {"Hairwash_comb.png", &hair_sallon::comb_method, &comb_button, "comb_button"},
        {"Hairwash_dryer.png", &hair_sallon::dryer_method, &dryer_button, "dryer_button"},
        {"Hairwash_sciccer.png", &hair_sallon::sciccer_method, &scissors_button, "scissors_button"},
        {"Hairwash_strigtner.png", &hair_sallon::strgtner_method, &straightener_button,
         "straightener_button"},
        {"Hairwash_curl.png", &hair_sallon::culer_method, &curler_button, "curler_button"},
        {"bigroller.png", &hair_sallon::bigrol_method, &big_roller_button, "big_roller_button"},
        {"smallroller.png", &hair_sallon::smallrol_method, &small_roller_button,
         "small_roller_button"},
        {"double.png", &hair_sallon::choticomb_method, &double_braid_button, "double_braid_button"},
        {"single.png", &hair_sallon::singlechoticomb_method, &single_braid_button,
         "single_braid_button"},
        {"21.png", &hair_sallon::color_method, &colour_button, "colour_button"},
    };
    std::vector<engine::MenuItem*> items;
    for (const Button& b : buttons) {
        *b.field = shelfButton(b.image, b.callback, b.name);
        // The list holds all the shelf's buttons, the colour button among them, so they can be
        // handled as a group.
        tool_buttons.push_back(*b.field);
        items.push_back(*b.field);
    }
    tool_panel = MenuPanel::createWithArray(items);
    tool_panel->alignItemsHorizontallyWithPadding(85 * sx_);
    // The size is stated here because addChildWithSize is told it a few lines below, as the room
    // the panel takes on the shelf.
    tool_panel->setContentSize({3600 * sx_, 200 * sy_});
    tool_panel->setName("tool_panel");

    // The window is a strip along the bottom edge: the full real width, and 150 design points high
    // although the shelf is 200 high. The colour has alpha 0, so only the buttons show.
    tool_shelf = SlidingLayer::create(SlideHorizontal, {3700 * sx_, 200 * sy_},
                                      engine::Rect{{0, 0}, {win_.width, 150 * sy_}},
                                      engine::Color4B{0, 0, 0, 0});
    tool_shelf->addChildWithSize(tool_panel, tool_panel->getContentSize(), AlignCenter);
    tool_shelf->setPosition(at(500, -5));
    tool_shelf->setName("slidingLayer_hairsallon");
    addChild(tool_shelf, kShelfZ);
}

void hair_sallon::buildColourShelf() {
    std::vector<engine::MenuItem*> items;
    for (int i = 0; i < kSwatches; ++i) {
        engine::MenuItemImage* item =
            shelfButton(printed("%d.png", i + 1).c_str(), &hair_sallon::more_color, "");
        item->setTag(i + 1);
        item->setName(numbered("swatch", i + 1));
        swatches[i] = item;
        items.push_back(item);
    }
    colour_panel = MenuPanel::createWithArray(items);
    colour_panel->alignItemsHorizontallyWithPadding(30 * sx_);
    colour_panel->setContentSize({3600 * sx_, 200 * sy_});
    colour_panel->setName("colour_panel");

    colour_shelf = SlidingLayer::create(SlideHorizontal, {2000 * sx_, 200 * sy_},
                                        engine::Rect{{0, 0}, {win_.width, 150 * sy_}},
                                        engine::Color4B{0, 0, 0, 0});
    colour_shelf->addChildWithSize(colour_panel, colour_panel->getContentSize(), AlignCenter);
    colour_shelf->setPosition(at(500, 30));
    colour_shelf->setVisible(false);
    colour_shelf->setTouchEnabled(false);
    colour_shelf->setName("slidingLayer_color");
    addChild(colour_shelf, kShelfZ);
}

// Lays the buttons out in a column at x 69, 100 points apart, from home at 719 down to dress-up at
// 219. Reset stands beside the column at 184.
void hair_sallon::buildCorner() {
    CornerButton resetButton{"reset.png", [this] { reset(nullptr); }, {184, 819}};
    resetButton.z = kCornerTopZ;
    buildCornerMenu({69, 819}, kCornerZ,
                    {homeButton(719), moreButton(619),
                     CornerButton{"makover.png", [this] { makeoverview(nullptr); }, {69, 419}},
                     CornerButton{"makeup.png", [this] { makeupview(nullptr); }, {69, 319}},
                     CornerButton{"dressup.png", [this] { dressupview(nullptr); }, {69, 219}},
                     soundButton(519), resetButton},
                    kCornerTopZ);
    // Names are matched to menus by position, so reordering the buttons above means reordering
    // this table too. The loop stops at the shorter of the two lists.
    const char* names[] = {"home_menu",    "more_menu",  "makeover_menu", "makeup_menu",
                           "dressup_menu", "sound_menu", "reset_menu",    "settings_menu"};
    const std::vector<engine::Menu*> menus = cornerMenus();
    for (std::size_t i = 0; i < menus.size() && i < std::size(names); ++i)
        menus[i]->setName(names[i]);
    if (sound_item) sound_item->setName("sound_item");
}

// ---------------------------------------------------------------- the globals it shows

void hair_sallon::publish() {
    state::slidingLayer_hairsallon = tool_shelf;
    state::slidingLayer_color = colour_shelf;
    state::shower_partical_1 = shower_water;
}

// Only what is still ours is taken back: a salon built after this one has published its own.
void hair_sallon::unpublish() {
    if (tool_shelf && state::slidingLayer_hairsallon == tool_shelf)
        state::slidingLayer_hairsallon = nullptr;
    if (colour_shelf && state::slidingLayer_color == colour_shelf)
        state::slidingLayer_color = nullptr;
    if (shower_water && state::shower_partical_1 == shower_water)
        state::shower_partical_1 = nullptr;
}

// Gathers 4 drops and 3 * 3 patches, 13 sprites in all, drops first.
std::vector<engine::Sprite*> hair_sallon::dropsAndPatches() const {
    std::vector<engine::Sprite*> all(water_drops.begin(), water_drops.end());
    for (const auto* group : {&shampoo_foam, &conditioner_foam, &tonic_cream})
        all.insert(all.end(), group->begin(), group->end());
    return all;
}

// The globals are cleared before the base class leaves, so they do not point into this scene
// during the time between its exit and its destruction.
void hair_sallon::onExit() {
    unpublish();
    SceneFrame::onExit();
}

// ---------------------------------------------------------------- leaving

void hair_sallon::saveHairPicture(bool keepScissors, bool forgetFileLookups) {
    // Hides everything that is not part of the hair picture, draws the scene into a texture and
    // saves it. Nothing is shown again afterwards, so call this only when the scene is about to be
    // replaced.
    dropIdleTextures();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(static_cast<int>(win_.width), static_cast<int>(win_.height));
    if (picture) picture->setPosition(win_.width / 2, win_.height / 2);

    for (engine::Menu* menu : cornerMenus()) menu->setVisible(false);
    // The drawing takes in whatever is still visible, so a new node that should stay out of the
    // picture must be listed here. Entries are used without a null check and must have been made
    // in init.
    std::vector<engine::Node*> hidden = {character,
                                         eyes_open,
                                         eyes_closed,
                                         shelf,
                                         back_background,
                                         front_background,
                                         cloud,
                                         pieces[RightBack],
                                         pieces[LeftBack],
                                         left_roll_overlay,
                                         right_roll_overlay,
                                         tool_panel,
                                         tool_shelf,
                                         colour_shelf,
                                         close_button,
                                         spray_probe,
                                         brush,
                                         shower,
                                         towel};
    for (engine::Sprite* s : dropsAndPatches()) hidden.push_back(s);
    hidden.insert(hidden.end(), bottles.begin(), bottles.end());
    hidden.insert(hidden.end(), lathers.begin(), lathers.end());
    // Matters only when the scissors are out over the hair; parked ones lie outside the picture
    // anyway.
    if (!keepScissors) hidden.push_back(scissors);
    for (engine::Node* node : hidden) node->setVisible(false);

    // Creating the texture can fail. The hiding above still takes place, no file is written, and
    // the caller goes on to the next scene.
    if (picture) {
        picture->begin();
        picture->visitNode(getParent());
        picture->end();
    }
    // Remembered file lookups are dropped, so later ones search anew instead of reusing an answer
    // from before this save.
    if (forgetFileLookups) engine::FileUtils::getInstance()->purgeCachedEntries();
    if (picture) picture->saveToFile("screeshot.png");
}

void hair_sallon::makeoverview(engine::Ref*) {
    saveHairPicture(false, false);
    openThroughLoading(state::three_mo);
}

void hair_sallon::makeupview(engine::Ref*) {
    saveHairPicture(false, true);
    openThroughLoading(state::two_mk);
}

void hair_sallon::dressupview(engine::Ref*) {
    saveHairPicture(true, true);
    openThroughLoading(state::four_d);
}

void hair_sallon::reset(engine::Ref*) {
    openThroughLoading(state::one_h);
}
