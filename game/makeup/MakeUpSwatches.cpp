// The make-up studio's swatch callbacks, the tools they put in hand, and the painting touches.
#include <cstdio>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"
#include "makeup/MakeUp.h"
#include "makeup/MakeUpColours.h"

using namespace makeup_colours;

namespace {

// Tool states.
constexpr int kNoTool = 0;
// tool_state holds one of these values while a tool is in hand. onTouchesMoved uses it to choose
// which sprite follows the finger and putToolAway to choose which panel to wake, so a new tool
// needs a case in both.
constexpr int kBlushTool = 10;
constexpr int kEyeShadowTool = 20;
constexpr int kEyebrowTool = 30;
constexpr int kEyelinerTool = 40;
constexpr int kLipstickTool = 50;
constexpr int kLashTool = 60;

// The lash tool paints 24 points left of and 103 points above the finger.
constexpr float kLashProbeDx = -24;
// Both offsets are in design units and paintLashes scales them. With sx_ and sy_ at 1, a finger at
// (300, 400) puts the probe at (276, 503).
constexpr float kLashProbeDy = 103;

// A null sender, or one that is not a Node, fails the cast and gives 0, a tag for which the
// earring and crown callbacks have no branch.
int tagOf(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    return node ? node->getTag() : 0;
}

void swapImage(engine::Sprite* sprite, const std::string& file) {
    sprite->setTexture(engine::TextureCache::getInstance()->addImage(file));
}

// Both states get the same picture, each from a sprite of its own, so the swatch looks the same
// pressed or not. A null button is skipped.
void swapButtonImages(engine::MenuItemImage* button, const std::string& file) {
    if (!button) return;
    button->setNormalImage(engine::Sprite::create(file));
    button->setSelectedImage(engine::Sprite::create(file));
}

void showTool(engine::Sprite* tool, const std::string& file) {
    swapImage(tool, file);
    tool->setVisible(true);
}

bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

}  // namespace

// A finger that slid onto the swatch along the strip chooses nothing: its last move must lie
// high enough on the screen. A plain tap on the swatch is taken, wherever the touch before it
// ended.
bool MakeUp::passesGuard(float designY) const {
    engine::log("x : %f y : %f", last_touch.x, last_touch.y);
    // With designY 80 and sy_ 1.5 the limit is 120: a last touch at y 119 is refused and one at
    // exactly 120 is accepted. A tap passes without the height being looked at.
    return releaseIsATap() || !(last_touch.y < designY * sy_);
}

// A tool taken while another is still in the hand: the other goes back first, as the end of
// its stroke would have put it, so no brush is left in the air over a panel that stays dead.
void MakeUp::takeTool() {
    // This clears tool_state and the old tool's choice, so a callback must set its own values
    // after takeTool returns. Set earlier, a new pick of the same tool would be wiped here.
    putToolAway();
    armToolOnThisRelease();
}

// ---------------------------------------------------------------- the swatches that arm a tool

void MakeUp::blush_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    engine::log("%i", tag);
    if (!passesGuard(80) || !hasTag(kBlush, tag)) return;
    takeTool();
    tool_state = kBlushTool;
    if (tag == 1) {
        blush_choice = 1;
        state::var_blush = 1;
        blush->setVisible(false);
        return;
    }
    state::var_blush = 2;
    blush_choice = tag;
    blush_panel->setEnabled(false);
    showTool(blush_brush, printed("blush_brush_%i.png", tag));
    swapButtonImages(blush_items[tag - 1], printed("blush_slider_%i.png", tag));
    blush->setVisible(true);
    blush->setOpacity(255);
    blush->setColor(forTag(kBlush, tag));
}

void MakeUp::eyeshodow_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (!passesGuard(100) || !hasTag(kEyeShadow, tag)) return;
    takeTool();
    state::var_eyeshedow = 1;
    eye_shadow->setVisible(true);
    eye_shadow_choice = tag;
    eye_shadow_panel->setEnabled(false);
    tool_state = kEyeShadowTool;
    showTool(eye_shadow_pen, printed("eye_showdow_pen_%i.png", tag));
    swapButtonImages(eye_shadow_items[tag - 1], printed("eye_shadow_%i.png", tag));
    eye_shadow->setColor(forTag(kEyeShadow, tag));
}

void MakeUp::lipstick_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    engine::log("%i", tag);
    if (!passesGuard(100) || !hasTag(kLipstick, tag)) return;
    takeTool();
    tool_state = kLipstickTool;
    if (tag == 1) {
        lips->setVisible(false);
        lipstick_choice = 1;
        state::var_lip = 1;
        return;
    }
    state::var_lip = 2;
    lips->setVisible(true);
    lipstick_choice = tag;
    lipstick_panel->setEnabled(false);
    showTool(lipstick_brush, printed("lipstick_box_%i.png", tag));
    lipstick_items[tag - 1]->setVisible(false);
    lips->setColor(forTag(kLipstick, tag));
}

// No choice is recorded because no swatch is altered, so putToolAway has only the panel and the
// brush to restore.
void MakeUp::eyebro_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (!passesGuard(100) || !hasTag(kEyebrow, tag)) return;
    takeTool();
    eyebrow_panel->setEnabled(false);
    tool_state = kEyebrowTool;
    showTool(eyebrow_brush, printed("eye_bro_brush_%i.png", tag));
    eyebrow->setColor(forTag(kEyebrow, tag));
}

void MakeUp::eyeliner_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (!passesGuard(70) || !hasTag(kEyeliner, tag)) return;
    takeTool();
    eyeliner_choice = tag;
    eyeliner_panel->setEnabled(false);
    tool_state = kEyelinerTool;
    // The panel is already disabled at this point, even for swatch 1, so it answers again only
    // once putToolAway has run for the eyeliner state set above.
    if (tag == 1) {
        // The line goes, its colour stays: it is still what the dress-up room is handed.
        eyeliner->setVisible(false);
        return;
    }
    eyeliner->setVisible(true);
    showTool(eyeliner_brush, printed("eyeliner%i.png", tag));
    eyeliner->setColor(forTag(kEyeliner, tag));
    eyeliner_items[tag - 1]->setVisible(false);
}

void MakeUp::hair_lash_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    engine::log("%i", tag);
    if (!hasTag(kLash, tag)) return;
    takeTool();
    lash_choice = tag;
    lash_panel->setEnabled(false);
    tool_state = kLashTool;
    showTool(lash_brush, printed("lash_box_%i.png", tag));
    lash_items[tag - 1]->setVisible(false);
    // Picking a swatch only stores the colour. paintLashes applies it to each piece the probe
    // touches, so lashes not yet stroked keep the look they had.
    lash_color = forTag(kLash, tag);
}

// ---------------------------------------------------------------- the swatches that change the
// face at once

void MakeUp::eyeball_brush_method(engine::Ref* sender) {
    // The colour changes at once without takeTool, so a tool already in hand stays there.
    const int tag = tagOf(sender);
    if (hasTag(kEye, tag)) eye_ball->setColor(forTag(kEye, tag));
}

void MakeUp::hair_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (!hasTag(hair_colours::kStyleTints, tag)) return;
    hair->setVisible(true);
    state::enter_makeup = 1;
    state::enter_dressup = 0;
    state::var_hair = tag;
    swapImage(hair, printed("hair_%i.png", tag));
    // A new style comes in its own colour, whatever colour the hair had.
    hair->setColor(forTag(hair_colours::kStyleTints, tag));
}

void MakeUp::hair_color_chnage_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    // Only the tint changes, not var_hair, and picking another style afterwards replaces it with
    // that style's own colour.
    if (hasTag(hair_colours::kPalette, tag)) hair->setColor(forTag(hair_colours::kPalette, tag));
}

void MakeUp::earing_brush_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        state::var_earing = 1;
        earring->setVisible(false);
    } else if (tag >= 2 && tag <= 6) {
        state::var_earing = tag;
        engine::log("var_earing ->%d", state::var_earing);
        earring->setVisible(true);
        swapImage(earring, printed("earing_full_%i.png", tag));
    }
}

void MakeUp::band_chnage_method(engine::Ref* sender) {
    const int tag = tagOf(sender);
    if (tag == 1) {
        state::var_crown = 1;
        crown->setVisible(false);
    } else if (tag >= 2 && tag <= 5 && state::temp == 1) {
        state::var_crown = tag;
        swapImage(crown, printed("makeup_crown%d.png", tag));
        crown->setVisible(true);
    }
}

// ---------------------------------------------------------------- touch handlers

void MakeUp::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    noteTouchBegan();
    touch_marker->setPosition(touches.front()->getLocation());
    // last_touch is deliberately not set here: until the finger moves or lifts, passesGuard still
    // sees where the previous touch left off.
    current_touch = touch_marker->getPosition();
}

void MakeUp::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    noteTouchMoved();
    const engine::Vec2 p = touches.front()->getLocation();
    current_touch = p;
    // Recorded even with no tool in hand, because passesGuard judges a slide along the strip by
    // this point.
    last_touch = p;
    switch (tool_state) {
        case kBlushTool:
            // After "no blush" the stroke carries no blush back onto the cheeks.
            if (blush_choice != 1) blush->setVisible(true);
            blush_brush->setPosition(p);
            break;
        case kEyeShadowTool:
            eye_shadow_pen->setPosition(p);
            break;
        case kEyebrowTool:
            eyebrow_brush->setPosition(p);
            break;
        case kEyelinerTool:
            eyeliner_brush->setPosition(p);
            break;
        case kLipstickTool:
            lipstick_brush->setPosition(p);
            break;
        case kLashTool:
            paintLashes(p);
            break;
        default:
            break;
    }
}

// Called for each move with the lash tool out. The probe, not the brush or the finger, decides
// which pieces are painted, and one move can paint several on both sides.
void MakeUp::paintLashes(engine::Vec2 p) {
    lash_brush->setPosition(p);
    lash_probe->setPosition(p.x + kLashProbeDx * sx_, p.y + kLashProbeDy * sy_);
    for (const auto* side : {&right_lashes, &left_lashes}) {
        for (engine::Sprite* piece : *side) {
            if (!overlap(lash_probe, piece)) continue;
            // Nothing here hides a piece again, so the lashes build up along the stroke, and a
            // later stroke in another colour recolours the pieces it meets.
            piece->setVisible(true);
            piece->setColor(lash_color);
        }
    }
}

void MakeUp::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_marker->setPosition(touches.front()->getLocation());
    current_touch = touch_marker->getPosition();
    // Set before the tool is dealt with, so the next passesGuard call measures from where this
    // touch ended.
    last_touch = current_touch;
    engine::log("x : %f y : %f", last_touch.x, last_touch.y);
    noteTouchEnded();
    // The release that picked a swatch leaves its tool in the hand for the next stroke.
    if (!releaseEndsTool()) return;
    putToolAway();
}

// Undoes what the swatch callback did to its panel, swatches and brush, but leaves the paint on
// the face. It serves both the end of a stroke and takeTool. Each case ends with kNoTool, so a
// second call does nothing.
void MakeUp::putToolAway() {
    auto showAll = [](const Items& items) {
        for (engine::MenuItemImage* button : items) button->setVisible(true);
    };
    auto showChoice = [](const Items& items, int choice) {
        // A choice of 0 means none was made and would index item -1, hence the range test.
        if (choice >= 1 && choice <= kSwatches) items[choice - 1]->setVisible(true);
    };
    switch (tool_state) {
        case kBlushTool:
            // After "no blush" no picture was swapped, so none is reloaded. Otherwise swatches 2
            // to kSwatches all get their box pictures back, while swatch 1 is never repainted.
            if (blush_choice != 1)
                for (int i = 2; i <= kSwatches; ++i)
                    swapButtonImages(blush_items[i - 1], printed("blush_brush_image_%i.png", i));
            blush_panel->setEnabled(true);
            blush_brush->setVisible(false);
            tool_state = kNoTool;
            blush_choice = 0;
            break;
        case kEyeShadowTool:
            // The loop starts at 1, unlike the blush one, because eyeshadow swatch 1 is an
            // ordinary colour whose picture was swapped too.
            for (int i = 1; i <= kSwatches; ++i)
                swapButtonImages(eye_shadow_items[i - 1], printed("eye_shadow_box_pen_%i.png", i));
            eye_shadow_panel->setEnabled(true);
            eye_shadow_pen->setVisible(false);
            tool_state = kNoTool;
            eye_shadow_choice = 0;
            break;
        case kEyebrowTool:
            eyebrow_panel->setEnabled(true);
            eyebrow_brush->setVisible(false);
            tool_state = kNoTool;
            break;
        case kEyelinerTool:
            showAll(eyeliner_items);
            showChoice(eyeliner_items, eyeliner_choice);
            eyeliner_panel->setEnabled(true);
            eyeliner_brush->setVisible(false);
            eyeliner_choice = 0;
            tool_state = kNoTool;
            break;
        case kLipstickTool:
            showChoice(lipstick_items, lipstick_choice);
            lipstick_panel->setEnabled(true);
            lipstick_brush->setVisible(false);
            lipstick_choice = 0;
            tool_state = kNoTool;
            // Brings back the swatch that lipstick_brush_method hid when it was picked.
            showAll(lipstick_items);
            break;
        case kLashTool:
            showChoice(lash_items, lash_choice);
            lash_panel->setEnabled(true);
            lash_brush->setVisible(false);
            lash_choice = 0;
            tool_state = kNoTool;
            showAll(lash_items);
            break;
        default:
            break;
    }
}
