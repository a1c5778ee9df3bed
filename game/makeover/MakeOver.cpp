// The facial treatment's set-up: the face and blemishes, tool sprites, paged shelf, corner menu.
#include "makeover/MakeOver.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

namespace {

constexpr int kCornerZ = 10;
constexpr int kTopZ = 4500;
constexpr float kPanelX = 1700;
constexpr float kPanelY = 80;
// Page n rests n - 1 of these steps left of kPanelX: 1700, 1300, 900 and so on.
constexpr float kPageStep = 400;
constexpr float kPageSlideSeconds = 0.5f;
// Gives the last value of a place() row a readable name. Rows that leave it out stay visible.
constexpr bool kHidden = true;

struct Point {
    float x, y;
};

// The length comes from the header: a longer list won't compile, while a shorter one is filled up
// with {0, 0} and puts the remaining sprites at that point.
constexpr Point kWhitePimplePoints[MakeOver::kWhitePimples] = {
    {178, 473}, {196, 401}, {275, 505}, {310, 756}, {447, 772},
    {537, 446}, {574, 380}, {469, 253}, {550, 504}, {518, 787}};
constexpr Point kRedPimplePoints[MakeOver::kRedPimples] = {{250, 756}, {377, 789}, {424, 727},
                                                           {179, 417}, {426, 456}, {540, 466},
                                                           {623, 463}, {600, 401}, {362, 241}};
constexpr Point kLeftHairPoints[MakeOver::kLeftHairs] = {
    {206, 743}, {236, 736}, {263, 727}, {288, 714}, {309, 712}, {336, 692}, {339, 719}};
constexpr Point kRightHairPoints[MakeOver::kRightHairs] = {{455, 708}, {478, 716}, {504, 721},
                                                           {537, 736}, {553, 734}, {568, 734}};
constexpr Point kDropPoints[MakeOver::kDrops] = {
    {219, 415}, {565, 415}, {538, 348}, {233, 315}, {373, 776}};

}  // namespace

bool MakeOver::init() {
    Setup setup;
    setup.screenName = "MakeOver";
    setup.homeScreenPopup = false;
    setup.promotion = Promotion::HideLast;
    setup.touch = true;
    if (!initFrame(setup)) return false;

    buildFace();
    buildToolSprites();
    buildPagingMenu();
    buildCornerMenu({69, 819}, kCornerZ,
                    {homeButton(719), moreButton(619), soundButton(519),
                     CornerButton{"hair-salon.png", [this] { hairview(nullptr); }, {69, 419}, true},
                     CornerButton{"makeup.png", [this] { makeupview(nullptr); }, {69, 319}},
                     CornerButton{"dressup.png", [this] { dressupview(nullptr); }, {69, 219}}});
    settings_menu->setName("settings_menu");
    if (sound_item) sound_item->setName("sound_item");

    place({{&plucker, "plucker", "Eye-Plucer1.png", 384, 440, 20, kHidden},
           {&plucker_probe, "plucker_probe", "Icon-Small.png", 384, 440, 20, kHidden},
           {&nose_clock, "nose_clock", "clock.png", 645, 899, 20, kHidden},
           {&nose_clock_hand, "nose_clock_hand", "clock_second.png", 643, 875, 20, kHidden},
           {&steamer, "steamer", "steam.png", 643, 875, 20, kHidden},
           {&pimple_tool, "pimple_tool", "pimple_Full.png", 643, 875, 50, kHidden},
           {&pimple_probe, "pimple_probe", "Icon-Small.png", 643, 875, 20, kHidden},
           {&right_dark_circle, "right_dark_circle", "right_drak.png", 546, 555, 20},
           {&left_dark_circle, "left_dark_circle", "left_dark.png", 233, 555, 20},
           {&iron_roll, "iron_roll", "iroll.png", 643, 875, 20, kHidden},
           {&iron_roll_probe, "iron_roll_probe", "Icon-Small.png", 643, 875, 20, kHidden}});
    nose_clock_hand->setAnchorPoint({0.5f, 0});
    // The plucker snaps open and shut for as long as the scene lives.
    engine::Animation* snapping = engine::Animation::create();
    snapping->addSpriteFrameWithFileName("Eye-Plucer1.png");
    snapping->addSpriteFrameWithFileName("Eye-Plucer2.png");
    snapping->setDelayPerUnit(0.4f);
    plucker->runAction(engine::RepeatForever::create(engine::Animate::create(snapping)));

    buildToolShelf();
    buildBlemishes();

    engine::MenuItemImage* closeItem = nullptr;
    close_menu = addButton(
        "close_btn.png", [this] { close(nullptr); }, 662, 275, 100, &closeItem);
    close_menu->setVisible(false);
    close_menu->setName("close_menu");
    closeItem->setName("close_item");

    for (int i = 0; i < kDrops; ++i) {
        water_drops[i] = addSprite(printed("drop_%i.png", i + 1).c_str(), kDropPoints[i].x,
                                   kDropPoints[i].y, 20);
        water_drops[i]->setName(numbered("water_drops", i + 1));
    }
    buildMaskUtensils();

    steam_smoke = engine::ParticleSmoke::createWithTotalParticles(100);
    steam_smoke->setPosition(at(384, 205));
    steam_smoke->setVisible(false);
    steam_smoke->setName("steam_smoke");
    addChild(steam_smoke, kTopZ);
    for (int i = 0; i < kMasks; ++i) {
        engine::ParticleSystem* water = engine::ParticleGalaxy::createWithTotalParticles(1450);
        water->setTexture(engine::TextureCache::getInstance()->addImage("waterdrop11_ipad.png"));
        water->setPosition(at(384, 51200));
        water->setScale(0.5f);
        water->setName(numbered("shower_water", i + 1));
        addChild(water, kTopZ);
        shower_water[i] = water;
    }
    buildCucumbers();

    // The film goes on behind the eyes, lips, eyebrows and cap, only while the blower loops.
    place({{&dark_lips, "dark_lips", "lips_dark.png", 381, 369, 20},
           {&dark_lips_mask, "dark_lips_mask", "dark_mask.png", 381, 369, 20},
           {&dark_lips_remover, "dark_lips_remover", "dark_remove_mask.png", 381, 369, 20, kHidden},
           {&plastic_film, "plastic_film", "plastic.png", 384, 550, 9, kHidden}});
    dark_lips_mask->setOpacity(0);

    for (engine::Sprite* drop : water_drops) drop->setOpacity(0);

    schedule([this](float dt) { all_chack(dt); }, "all_chack");
    finishFrame();
    return true;
}

// Stores each new sprite through the row's field pointer, so that pointer must lead to a variable
// that already exists. Rows are added in list order, which decides what covers what when z is
// equal.
void MakeOver::place(std::initializer_list<Placed> sprites) {
    for (const Placed& p : sprites) {
        engine::Sprite* sprite = addSprite(p.file, p.x, p.y, p.z);
        if (p.hidden) sprite->setVisible(false);
        sprite->setName(p.name);
        *p.field = sprite;
    }
}

void MakeOver::buildFace() {
    place({{&background, "background", "makeover_bg1.JPG", 384, 512, 0},
           {&character, "character", "makeover_CHARACTER.png", 384, 512, 0},
           {&lips, "lips", "makeover_lips.png", 383, 317, 10},
           {&eyebrows, "eyebrows", "make_over_eyebro.png", 390, 700, 10},
           {&eyes, "eyes", "eye_witheyeball.png", 403, 502, 10},
           {&mask_layer, "mask_layer", "mask1_ipad.png", 384, 512, 0},
           {&dust_1, "dust_1", "dust_1.png", 384, 512, 0},
           {&dust_2, "dust_2", "dust_2.png", 384, 512, 0},
           {&nose_dots, "nose_dots", "nose_dot.png", 384, 440, 20}});
    // The 0.3 is added to the screen scale, not multiplied by it: a scale of 1 becomes 1.3, a
    // scale of 2 becomes 2.3.
    eyes->setScale(sx_ + 0.3f, sy_ + 0.3f);
    mask_layer->setOpacity(0);
    // Starts faint, at 50 of 255, while dust_2 starts opaque. Both have to reach exactly 0 before
    // everythingClean can return true.
    dust_1->setOpacity(50);
    dust_2->setOpacity(255);
}

void MakeOver::buildToolSprites() {
    place({{&blackhead_remover, "blackhead_remover", "blackheadremovernose.png", 384, 1111, 20,
            kHidden},
           {&film_blower, "film_blower", "plastic_blower.png", 384, 550, 10, kHidden},
           {&cap, "cap", "MakeOver_cap.png", 384, 812, 10},
           {&shelf, "shelf", "shelf.png", 384, 512, 10}});
}

void MakeOver::buildPagingMenu() {
    pre_item = engine::MenuItemImage::create("pre.png", "pre.png",
                                             [this](engine::Ref* s) { prev_method(s); });
    pre_item->setScale(sx_, sy_);
    pre_item->setName("pre_item");
    next_item = engine::MenuItemImage::create("next.png", "next.png",
                                              [this](engine::Ref* s) { next_method(s); });
    next_item->setScale(sx_, sy_);
    next_item->setName("next_item");
    paging_menu = engine::Menu::create({pre_item, next_item});
    // The items are laid out around the middle of the menu, so the wide padding pushes the two
    // arrows to opposite sides.
    paging_menu->alignItemsHorizontallyWithPadding(560);
    paging_menu->setPosition(at(380, 190));
    paging_menu->setName("paging_menu");
    addChild(paging_menu, 10);
    // Nothing lies before the first page. The paging code switches visibility and enabling
    // together, so that an arrow out of sight can't be pressed.
    pre_item->setVisible(false);
    pre_item->setEnabled(false);
}

// Wraps a member function pointer in the lambda that the menu item needs, which lets the table in
// buildToolShelf list plain method addresses.
engine::MenuItemImage* MakeOver::shelfButton(const char* file,
                                             void (MakeOver::*callback)(engine::Ref*)) {
    engine::MenuItemImage* item = engine::MenuItemImage::create(
        file, file, [this, callback](engine::Ref* sender) { (this->*callback)(sender); });
    item->setScale(sx_, sy_);
    return item;
}

void MakeOver::buildToolShelf() {
    struct Button {
        const char* image;
        void (MakeOver::*callback)(engine::Ref*);
        engine::MenuItemImage** field;
        const char* name;
    };
    // Row order is the order along the shelf. Each row carries the address of the member to fill,
    // so a new tool needs just one row here, but then check the panel width and kLastPage as well.
    const Button buttons[] = {
        {"Mask3_bottle.png", &MakeOver::bottle_3_method, &bottle_3_button, "bottle_3_button"},
        {"blackheadremovernose.png", &MakeOver::nose_dont_remove_method, &nose_button,
         "nose_button"},
        {"Mask2_bottle.png", &MakeOver::bottle_2_method, &bottle_2_button, "bottle_2_button"},
        {"Eye-Plucer1.png", &MakeOver::plucer_method, &plucker_button, "plucker_button"},
        {"steam.png", &MakeOver::steam_method, &steam_button, "steam_button"},
        {"pimple_Smallsize.png", &MakeOver::pimple_method, &pimple_button, "pimple_button"},
        {"iroll.png", &MakeOver::iroll_method, &iroll_button, "iroll_button"},
        {"Mask1_bottle.png", &MakeOver::bottle_1_method, &bottle_1_button, "bottle_1_button"},
        {"plate1_ipad.png", &MakeOver::plate_kakdi_method, &plate_button, "plate_button"},
        {"plastic_blower.png", &MakeOver::plastic_blower_method, &blower_button, "blower_button"},
        {"dark_remove_mask.png", &MakeOver::dark_mask_method, &dark_mask_button,
         "dark_mask_button"},
    };
    std::vector<engine::MenuItem*> items;
    for (const Button& b : buttons) {
        *b.field = shelfButton(b.image, b.callback);
        (*b.field)->setName(b.name);
        items.push_back(*b.field);
    }
    tool_panel = MenuPanel::createWithArray(items);
    tool_panel->alignItemsHorizontallyWithPadding(85);
    // A fixed width, not worked out from the items, so it doesn't follow when buttons are added or
    // the padding changes.
    tool_panel->setContentSize({3600, 60});
    tool_panel->setPosition(at(kPanelX, kPanelY));
    tool_panel->setName("tool_panel");
    addChild(tool_panel, 10);
}

void MakeOver::buildBlemishes() {
    for (int i = 0; i < kWhitePimples; ++i) {
        white_pimples[i] =
            addSprite("piple.png", kWhitePimplePoints[i].x, kWhitePimplePoints[i].y, 20);
        white_pimples[i]->setName(numbered("white_pimples", i + 1));
    }
    for (int i = 0; i < kRedPimples; ++i) {
        red_pimples[i] =
            addSprite("red_piple.png", kRedPimplePoints[i].x, kRedPimplePoints[i].y, 20);
        red_pimples[i]->setName(numbered("red_pimples", i + 1));
    }
    for (int i = 0; i < kLeftHairs; ++i) {
        left_hairs[i] = addSprite(printed("leftsideeyebro%i_ipad.png", i + 1).c_str(),
                                  kLeftHairPoints[i].x, kLeftHairPoints[i].y, 20);
        left_hairs[i]->setName(numbered("left_hairs", i + 1));
    }
    for (int i = 0; i < kRightHairs; ++i) {
        right_hairs[i] = addSprite(printed("rightsideeyebro%i_ipad.png", i + 1).c_str(),
                                   kRightHairPoints[i].x, kRightHairPoints[i].y, 20);
        right_hairs[i]->setName(numbered("right_hairs", i + 1));
    }
}

void MakeOver::buildCucumbers() {
    // Both kakdi sprites wait far above the screen, visible but out of view. The clock and its
    // hand stand in place and are hidden instead.
    place({{&kakdi[0], "kakdi_1", "kakdi.png", 230, 59215, 20},
           {&kakdi[1], "kakdi_2", "kakdi.png", 540, 52295, 20},
           {&kakdi_clock, "kakdi_clock", "clock.png", 645, 899, 20, kHidden},
           {&kakdi_clock_hand, "kakdi_clock_hand", "clock_second.png", 643, 875, 20, kHidden}});
    kakdi_clock_hand->setAnchorPoint({0.5f, 0});
}

// ---------------------------------------------------------------- paging

void MakeOver::next_method(engine::Ref*) {
    // panel_page never passes kLastPage here. The press that arrives there leaves next_item
    // showing; one more press moves nothing and hides it.
    if (panel_page < kLastPage) {
        ++panel_page;
        pre_item->setVisible(true);
        pre_item->setEnabled(true);
        // Each page has its own resting place, so a press during the slide still ends there.
        tool_panel->stopAllActions();
        // From page 1 to page 2 the target is 1700 - 400 x 1 = 1300. The old slide is stopped
        // first, or two moves would pull at the panel together.
        tool_panel->runAction(engine::MoveTo::create(
            kPageSlideSeconds,
            at(kPanelX - kPageStep * static_cast<float>(panel_page - 1), kPanelY)));
    } else {
        next_item->setVisible(false);
        next_item->setEnabled(false);
    }
    engine::log("var_next %d", panel_page);
}

void MakeOver::prev_method(engine::Ref*) {
    // Page 1 is the lower limit, where a press only hides the arrow. Going back from 3 to 2 aims
    // at 1300, the same place as going forward from 1.
    if (panel_page < 2) {
        pre_item->setVisible(false);
        pre_item->setEnabled(false);
    } else {
        --panel_page;
        next_item->setVisible(true);
        next_item->setEnabled(true);
        tool_panel->stopAllActions();
        tool_panel->runAction(engine::MoveTo::create(
            kPageSlideSeconds,
            at(kPanelX - kPageStep * static_cast<float>(panel_page - 1), kPanelY)));
    }
    engine::log("var_next %d", panel_page);
}

// Takes no account of panel_page: showing brings back both arrows even at an end of the shelf,
// where a press on the idle one hides it again.
void MakeOver::setPagingShown(bool shown) {
    for (engine::MenuItemImage* item : {pre_item, next_item}) {
        item->setVisible(shown);
        item->setEnabled(shown);
    }
}

// ---------------------------------------------------------------- section buttons

void MakeOver::makeupview(engine::Ref*) {
    dropIdleTextures();
    openThroughLoading(state::two_mk);
}

void MakeOver::dressupview(engine::Ref*) {
    dropIdleTextures();
    openThroughLoading(state::four_d);
}

void MakeOver::hairview(engine::Ref*) {
    dropIdleTextures();
    openThroughLoading(state::one_h);
}

// ---------------------------------------------------------------- completion and finale

bool MakeOver::everythingClean() const {
    if (dust_1->getOpacity() != 0 || dust_2->getOpacity() != 0) return false;
    for (const engine::Sprite* p : white_pimples)
        if (p->getOpacity() != 0) return false;
    // An exact comparison: whatever removes a pimple or hair has to set x to kRemovedX itself. A
    // scaled or nearly equal value would keep the treatment from ever completing.
    for (const engine::Sprite* p : red_pimples)
        if (p->getPositionX() != kRemovedX) return false;
    if (left_dark_circle->getOpacity() != 0 || right_dark_circle->getOpacity() != 0) return false;
    for (const engine::Sprite* h : left_hairs)
        if (h->getPositionX() != kRemovedX) return false;
    for (const engine::Sprite* h : right_hairs)
        if (h->getPositionX() != kRemovedX) return false;
    if (nose_dots->getOpacity() != 0) return false;
    // Both counters must stand at exactly 100; 99 or 101 counts as unfinished.
    if (kakdi_done != 100 || plastic_done != 100) return false;
    // The lips may keep a trace of colour: opacity 9 passes, 10 does not.
    return dark_lips->getOpacity() < 10;
}

void MakeOver::all_chack(float) {
    if (!everythingClean()) return;
    unscheduleAllCallbacks();
    face_done = true;
    setTouchEnabled(false);
    // No tool may be picked in a finished scene either.
    tool_panel->setEnabled(false);
    // The touch that finished the face never gets its release now: it ends here.
    dropWhatIsHeld();
    scheduleOnce([this](float dt) { partical(dt); }, "partical", 0.05f);
    engine::log("Done all");
}

void MakeOver::partical(float) {
    mask_layer->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
    engine::ParticleSystem* burst = engine::ParticleExplosion::createWithTotalParticles(100);
    burst->setTexture(engine::TextureCache::getInstance()->addImage("star.png"));
    burst->setPosition(384, 512);
    burst->setDuration(4);
    burst->setName("star_burst");
    addChild(burst, 4);
    // The scene changes 2 seconds after the burst begins, although the burst is set to last 4. To
    // show more of it, raise this delay.
    scheduleOnce([this](float) { makeupview(nullptr); }, "makeupview", 2);
}
