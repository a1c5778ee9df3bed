// The dress-up room's side panels: opening and closing, item choices, hair colours and wings.
#include <cstdio>
#include <string>

#include "dressup/CarriedColour.h"
#include "dressup/Dressup.h"
#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/RefString.h"
#include "engine/core/Touch.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

namespace {

// Builds the nine side panels once, hidden, then shows one at a time and turns a tap on a
// thumbnail into a new picture or tint on the princess. A category button goes through openPanel,
// which records the category in chk_turn; closePanel reads it back to know what to hide. The
// choice handlers take the item's number from its tag and store it in a global that outlives the
// scene. buildSidePanels has to run before any panel is opened or scrolled, because it fills the
// panels array and records where the hair colours rest.
constexpr float kScrollSeconds = 0.1f;
constexpr float kWingFrameSeconds = 0.2f;
constexpr unsigned kForever = 4294967295u;

// Numbering starts at 1 so that 0 in chk_turn can mean that no panel is open. The order must match
// the rows of kPanels, since row c serves category c + 1: kHair is 8 and uses row 7.
enum Category {
    kDresses = 1,
    kNecklaces,
    kEarrings,
    kBracelets,
    kShoes,
    kWings,
    kCrowns,
    kHair,
    kColours
};

// A global reference keeps what it names alive until the next value replaces it, so that
// nothing reading it after the scene is gone finds freed memory.
template <class T>
void holdInGlobal(T*& global, T* value) {
    // Retaining comes first because value may be the object the global already holds; releasing
    // that one first could free it before it is stored again. A null value just empties the
    // global.
    if (value) value->retain();
    if (global) global->release();
    global = value;
}

// The item that fired a choice callback, and so its position in the panel.
int tappedTag(engine::Ref* sender) {
    // A null sender, or one that is not a node, gives 0. Panel items are tagged from 1, so 0
    // stands for no item.
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

}  // namespace

// ---------------------------------------------------------------- building the panels

void Dressup::buildSidePanels() {
    struct Panel {
        const char* sheet;  // null: the thumbnails are image files
        const char* thumbnail;
        int count;
        float scale;  // times (W/768 + H/1024); 0: scaled like the art
        float x;
        float heights;  // the panel's y in heights of its first item
        int z;
        void (Dressup::*callback)(engine::Ref*);
        const char* name;
        float padding = 0;
        bool sized = true;
        // Centred on the window's height instead: a column too long to start at a multiple of
        // its first item's height and still end inside the window.
        bool centred = false;
    };
    // One row per category, in the order of the Category enum. A row's place decides which panel
    // slot it fills, so moving one would make a button open another category's panel.
    static const Panel kPanels[kCategories] = {
        {"side_dress.plist", "Bridle_princess_side_dress%d_ipad.png", 5, 0.35f, 700, 2, 10,
         &Dressup::more_dress, "dress_panel"},
        {"side_neckless.plist", "Bridle_princess_side_nacklaces%d_ipad.png", 6, 0, 669.5f, 4, 5,
         &Dressup::more_neckless, "neckless_panel"},
        {"side_earing.plist", "Bridle_princess_side_earring%d_ipad.png", 6, 0, 700, 10, 5,
         &Dressup::more_earing, "earing_panel"},
        {"side_breselet.plist", "Bridel_makeover_side_bracelate%d_ipad.png", 10, 0.4f, 700, 0, 10,
         &Dressup::more_breslet, "breslet_panel", 0, true, true},
        {"side_shoues.plist", "Bridle_princess_side_shoes%d_ipad.png", 8, 0.25f, 700,
         2500.0f / 1024, 10, &Dressup::more_shoes, "shoes_panel", 0, false},
        {"side_wing.plist", "Bridel_makeover_side_wings%d_ipad.png", 5, 0.4f, 700, 2.5f, 5,
         &Dressup::more_wing, "wing_panel"},
        {"side_crown.plist", "Bridle_princess_side_crown%d_ipad.png", 5, 0.4f, 700, 3, 5,
         &Dressup::more_crown, "crown_panel", 15},
        {"side_hair.plist", "Bridle_princess_sidehair%d_ipad0.png", kHairStyles, 0.4f, 700, 2, 5,
         &Dressup::more_hair, "hair_panel"},
        {nullptr, "hair_color_%d.png", kHairColours, 0, 700, -7, 5, &Dressup::more_color,
         "color_panel"},
    };
    for (int c = 0; c < kCategories; ++c) {
        const Panel& p = kPanels[c];
        // The sheet must be loaded before the loop below looks up thumbnails by frame name. The
        // hair colours have no sheet and load each thumbnail from its own file.
        if (p.sheet) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(p.sheet);
        std::vector<engine::MenuItem*> items;
        for (int i = 1; i <= p.count; ++i) {
            const std::string picture = printed(p.thumbnail, i);
            engine::Sprite* thumbnail = p.sheet ? engine::Sprite::createWithSpriteFrameName(picture)
                                                : engine::Sprite::create(picture);
            engine::MenuItemImage* item = engine::MenuItemImage::createWithSprites(
                thumbnail, nullptr, nullptr,
                [this, callback = p.callback](engine::Ref* sender) { (this->*callback)(sender); });
            // With sx_ and sy_ both 1, a row scale of 0.4 gives an even scale of 0.8. A row scale
            // of 0 stretches each axis by its own factor instead.
            if (p.scale > 0)
                item->setScale((sx_ + sy_) * p.scale);
            else
                item->setScale(sx_, sy_);
            // Hair thumbnails get the same tints that more_hair puts on the princess, so the panel
            // shows each style in the colour it will have when worn.
            if (c + 1 == kHair) item->setColor(hair_colours::kStyleTints[i - 1]);
            // The tag is the item's number from 1, the same number that went into its file name.
            // The choice handlers rely on it to name the full-size picture or, less 1, to index a
            // colour table.
            item->setTag(i);
            item->setName(std::string(p.name) + "_" + std::to_string(i));
            items.push_back(item);
        }
        MenuPanel* panel = MenuPanel::createWithArray(items);
        panel->alignItemsVerticallyWithPadding(p.padding);
        // The first item's height is the unit for the panel's y, so a list must have at least one
        // item. If it is 100 high, the dresses sit at y 200 and the hair colours at -700, from
        // where paging brings them up.
        const engine::Size first = items.front()->getContentSize();
        if (p.sized)
            panel->setContentSize(
                {first.width * sx_, first.height * sy_ * static_cast<float>(p.count)});
        panel->setPosition(p.x * sx_, p.centred ? win_.height / 2 : first.height * p.heights);
        panel->setVisible(false);
        panel->setEnabled(false);
        panel->setName(p.name);
        addChild(panel, p.z);
        panels[c] = panel;
    }
    // Read only after the loop has placed the panel. scrollColoursTo measures every page from this
    // value, so it must not be taken again once the panel has been scrolled.
    colourPanelRestY_ = panels[kColours - 1]->getPositionY();
}

// ---------------------------------------------------------------- opening and closing

MenuPanel* Dressup::panelFor(int category) const {
    // Category 0 and numbers outside 1 to 9 give null, which closePanel uses to tell that nothing
    // is open.
    return category >= 1 && category <= kCategories ? panels[category - 1] : nullptr;
}

void Dressup::showItem(engine::MenuItem* item, bool shown) {
    item->setVisible(shown);
    item->setEnabled(shown);
}

void Dressup::openPanel(int category) {
    for (engine::MenuItemImage* button : category_buttons) button->setEnabled(false);
    state::chk_turn = category;
    panel_backdrop->setVisible(true);
    category_menu->setEnabled(false);
    category_menu->setVisible(false);
    close_mark->setPosition(win_.width / 1.35f, win_.height / 2);
    MenuPanel* panel = panelFor(category);
    panel->setVisible(true);
    panel->setEnabled(true);
}

void Dressup::closePanel() {
    for (engine::MenuItemImage* button : category_buttons) button->setEnabled(true);
    category_menu->setEnabled(true);
    category_menu->setVisible(true);
    close_mark->setPosition(kCloseGoneX, kCloseGoneY);
    MenuPanel* panel = panelFor(state::chk_turn);
    if (!panel) return;
    if (state::chk_turn == kColours) {
        showItem(pre_item, false);
        showItem(next_item, false);
    }
    state::chk_turn = 0;
    panel_backdrop->setVisible(false);
    panel->setVisible(false);
    panel->setEnabled(false);
}

void Dressup::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Only the first touch of a group counts. It is converted to this scene's coordinates before
    // being compared with the close mark's box.
    const engine::Vec2 p = convertToNodeSpace(touches.front()->getLocation());
    engine::log("%f %f", p.x, p.y);
    if (close_mark->getBoundingBox().containsPoint(p)) closePanel();
}

void Dressup::change_dress(engine::Ref*) {
    openPanel(kDresses);
}

void Dressup::change_neckless(engine::Ref*) {
    engine::log("temp in neckless->%d", state::temp);
    openPanel(kNecklaces);
}

void Dressup::change_earing(engine::Ref*) {
    openPanel(kEarrings);
}

void Dressup::change_breslet(engine::Ref*) {
    openPanel(kBracelets);
}

void Dressup::change_shoues(engine::Ref*) {
    openPanel(kShoes);
}

void Dressup::change_wings(engine::Ref*) {
    openPanel(kWings);
}

void Dressup::change_crowns(engine::Ref*) {
    openPanel(kCrowns);
}

void Dressup::change_hair(engine::Ref*) {
    openPanel(kHair);
}

void Dressup::change_haircolor(engine::Ref*) {
    openPanel(kColours);
    // Shown even when the panel was left on its last page; a press there finds no further page and
    // hides the button.
    showItem(pre_item, true);
    // The panel may have been left scrolled down: the way back up must stay open, or a child
    // who closed it at the last page could never reach the first colours again.
    showItem(next_item, colour_page > 0);
}

// ---------------------------------------------------------------- choosing

void Dressup::dressLayer(engine::Sprite* layer, const char* pattern, int n) {
    layer->setTexture(engine::TextureCache::getInstance()->addImage(printed(pattern, n)));
}

void Dressup::more_dress(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_dress = tappedTag(sender);
    dressLayer(dress, "Bridle_princess_clothes%d_ipad.png", state::var_dress);
}

void Dressup::more_neckless(engine::Ref* sender) {
    if (state::temp != 1) return;
    engine::log("temp in more neckless->%d", 1);
    state::var_neckless = tappedTag(sender);
    dressLayer(necklace, "Bridle_princess_nacklaces%d_ipad.png", state::var_neckless);
}

void Dressup::more_earing(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_earing = tappedTag(sender);
    dressLayer(earrings, "Bridle_princess_earring%d_ipad.png", state::var_earing);
}

void Dressup::more_breslet(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_breslet = tappedTag(sender);
    dressLayer(bracelet, "Bridel_makeover_bracelate%d_ipad.png", state::var_breslet);
}

void Dressup::more_shoes(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_shoues = tappedTag(sender);
    dressLayer(shoes, "Bridle_princess_shoes%d_ipad.png", state::var_shoues);
}

void Dressup::more_wing(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_wing = tappedTag(sender);
    wearWings(state::var_wing);
}

void Dressup::more_crown(engine::Ref* sender) {
    if (state::temp != 1) return;
    state::var_crown = tappedTag(sender);
    dressLayer(crown, "Bridle_princess_fullcrown%d_ipad.png", state::var_crown);
}

void Dressup::more_hair(engine::Ref* sender) {
    if (state::temp != 1) return;
    const int n = tappedTag(sender);
    if (n < 1 || n > kHairStyles) return;
    // A new style comes in its own colour, whatever colour the hair had before.
    hair->setColor(hair_colours::kStyleTints[n - 1]);
    state::var_hair = n;
    state::enter_dressup = 1;
    state::enter_makeup = 0;
    dressLayer(hair, "Bridle_princess_hair%d_ipad0.png.png", state::var_hair);
}

void Dressup::more_color(engine::Ref* sender) {
    if (state::temp != 1) return;
    const int n = tappedTag(sender);
    if (n < 1 || n > kHairColours) return;
    state::var_hair_color = n;
    hair->setColor(hair_colours::kPalette[n - 1]);
}

// ---------------------------------------------------------------- hair-colour scrolling

void Dressup::scrollColoursTo(int page) {
    // Each page has its own resting place, so a press during the slide still ends on one.
    MenuPanel* colours = panels[kColours - 1];
    colours->stopAllActions();
    // The target is worked out from the resting place, not from where the panel is now, so
    // interrupted slides add up to no error. With sy_ at 1, page 2 lies 1400 above the rest
    // position.
    colours->runAction(engine::MoveTo::create(
        kScrollSeconds, {colours->getPositionX(),
                         colourPanelRestY_ + kColourPageStep * sy_ * static_cast<float>(page)}));
}

void Dressup::prev_method(engine::Ref*) {
    // Pages run from 0 to kColourPages, which is 6. A press on page 5 moves to page 6 and leaves
    // this button showing; the next press moves nothing and hides it.
    if (colour_page < kColourPages) {
        ++colour_page;
        showItem(next_item, true);
        scrollColoursTo(colour_page);
    } else {
        showItem(pre_item, false);
    }
}

void Dressup::next_method(engine::Ref*) {
    // The mirror of prev_method: a press on page 1 returns to page 0, and only a further press
    // there hides this button.
    if (colour_page < 1) {
        showItem(next_item, false);
    } else {
        --colour_page;
        showItem(pre_item, true);
        scrollColoursTo(colour_page);
    }
}

// ---------------------------------------------------------------- wings

void Dressup::wearWings(int n) {
    holdInGlobal(state::wing1,
                 engine::RefString::create(printed("Bridel_makeover_full_wings%d_ipad.png", n)));
    wings_fly();
}

void Dressup::wings_fly() {
    wings->stopAllActions();
    engine::Animation* animation = engine::Animation::create();
    if (state::wing1) animation->addSpriteFrameWithFileName(state::wing1->text());
    animation->setDelayPerUnit(kWingFrameSeconds);
    animation->setLoops(kForever);
    holdInGlobal(state::anim_fly, animation);
    engine::Action* flap = engine::Animate::create(animation);
    holdInGlobal(state::hair_animate_fly, flap);
    wings->runAction(flap);
}
