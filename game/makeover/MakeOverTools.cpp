// The facial treatment's tool buttons, the tools at work on the face, and the touch handlers.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Touch.h"
#include "frame/GameState.h"
#include "makeover/MakeOver.h"

namespace {

// One full turn of a clock hand, for both the nose clock and the kakdi clock.
constexpr float kClockSeconds = 3;
constexpr float kSlideSeconds = 0.5f;
// The blower's path has five of these steps, 3.5 seconds in all.
constexpr float kBlowerStepSeconds = 0.7f;
// A finger that slid onto a tool button along the shelf takes nothing unless its last move
// lay above the shelf's edge; a plain tap on the button is taken.
constexpr float kShelfTop = 100;

bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Whatever the probe touches goes to the removed marker at once, and stays there.
template <class Sprites>
void removeTouched(const Sprites& sprites, const engine::Node* probe) {
    // Takes all sprites the probe overlaps, not just the first. The position alone records the
    // removal; opacity and visibility stay as they were.
    for (engine::Sprite* s : sprites)
        if (overlap(s, probe)) s->setPosition(MakeOver::kRemovedX, MakeOver::kRemovedY);
}

}  // namespace

// ---------------------------------------------------------------- tool buttons

bool MakeOver::buttonTapCounts() const {
    // A slid finger last seen at y 80 is refused; at y 140 it is accepted.
    return releaseIsATap() || last_touch.y > kShelfTop;
}

bool MakeOver::armPlainTool(engine::MenuItemImage* button, engine::Node* tool, int state) {
    if (face_done || tool_state != 0 || !buttonTapCounts()) return false;
    button->setVisible(false);
    tool_panel->setEnabled(false);
    tool->setVisible(true);
    tool_state = state;
    armToolOnThisRelease();
    return true;
}

void MakeOver::putToolAway(engine::MenuItemImage* button, engine::Node* tool) {
    tool_state = 0;
    button->setVisible(true);
    tool->setVisible(false);
    shelfBackOn();
}

void MakeOver::shelfBackOn() {
    if (!face_done) tool_panel->setEnabled(true);
}

void MakeOver::touchBackOn() {
    if (!face_done) setTouchEnabled(true);
}

void MakeOver::dropWhatIsHeld() {
    maskEnded();
    switch (tool_state) {
        case 100:
            // Back to the shelf, not onto the nose: no clock starts in a finished scene.
            putToolAway(nose_button, blackhead_remover);
            break;
        case 700:
            tool_state = 0;
            if (kakdi_phase == 1 || kakdi_phase == 2) {
                kakdi_phase = 0;
                setPlateImage("plate1_ipad.png");
                parkCucumbers();
            }
            break;
        default:
            toolEnded(last_touch);
            break;
    }
}

void MakeOver::nose_dont_remove_method(engine::Ref*) {
    if (armPlainTool(nose_button, blackhead_remover, 100)) engine::log("YESSS");
}

void MakeOver::plucer_method(engine::Ref*) {
    if (armPlainTool(plucker_button, plucker, 200)) engine::log("YESSS");
}

void MakeOver::steam_method(engine::Ref*) {
    // The smoke is a separate node from the steamer, so it has to be shown here and hidden again
    // in toolEnded.
    if (armPlainTool(steam_button, steamer, 400)) steam_smoke->setVisible(true);
}

void MakeOver::pimple_method(engine::Ref*) {
    armPlainTool(pimple_button, pimple_tool, 500);
}

void MakeOver::iroll_method(engine::Ref*) {
    armPlainTool(iroll_button, iron_roll, 600);
}

void MakeOver::dark_mask_method(engine::Ref*) {
    armPlainTool(dark_mask_button, dark_lips_remover, 6000);
}

void MakeOver::plate_kakdi_method(engine::Ref*) {
    engine::log("y : %f", last_touch.y);
    if (face_done || !buttonTapCounts()) return;
    tool_state = 700;
    armToolOnThisRelease();
    if (kakdi_phase != 0) return;
    setPlateImage("plate2_ipad.png");
    kakdi_phase = 1;
    tool_panel->setEnabled(false);
}

void MakeOver::plastic_blower_method(engine::Ref*) {
    if (face_done || state::temp != 1 || kakdi_phase != 0) return;
    plastic_film->setVisible(true);
    tool_panel->setEnabled(false);
    setTouchEnabled(false);
    blower_button->setVisible(false);
    film_blower->setVisible(true);
    film_blower->runAction(engine::Sequence::create({
        engine::MoveTo::create(kBlowerStepSeconds, at(220, 763)),
        engine::MoveTo::create(kBlowerStepSeconds, at(490, 784)),
        engine::MoveTo::create(kBlowerStepSeconds, at(490, 344)),
        engine::MoveTo::create(kBlowerStepSeconds, at(220, 344)),
        engine::MoveTo::create(kBlowerStepSeconds, at(220, 763)),
        engine::CallFunc::create([this] { plastic_hiddne(); }),
    }));
}

void MakeOver::plastic_hiddne() {
    film_blower->setVisible(false);
    plastic_film->setVisible(false);
    plastic_actiondone();
}

void MakeOver::plastic_actiondone() {
    touchBackOn();
    shelfBackOn();
    blower_button->setVisible(true);
    plastic_done = 100;
}

// ---------------------------------------------------------------- touch handlers

engine::Vec2 MakeOver::touchPoint(const std::vector<engine::Touch*>& touches) const {
    // Only the first finger counts. The list must not be empty, which the three handlers check
    // before calling.
    return convertToNodeSpace(touches.front()->getLocation());
}

void MakeOver::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touchPoint(touches);
    engine::log("Touch Began");
    noteTouchBegan();
    maskBegan(p);
}

void MakeOver::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touchPoint(touches);
    noteTouchMoved();
    last_touch = p;
    // Both get the move, but at most one acts: tool_state holds either a mask value or a plain
    // tool's number.
    maskMoved(p);
    toolMoved(p);
}

void MakeOver::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    const engine::Vec2 p = touchPoint(touches);
    engine::log("Touch Began");
    engine::log("x : %f y : %f", p.x, p.y);
    last_touch = p;
    noteTouchEnded();
    // Comes before the early return, so a held mask utensil is sent home whatever releaseEndsTool
    // answers.
    maskEnded();
    // The release that picked a tool leaves it in the hand for the next touch.
    if (!releaseEndsTool()) return;
    toolEnded(p);
}

// ---------------------------------------------------------------- the tools at work

void MakeOver::toolMoved(engine::Vec2 p) {
    // Tools that test against small blemishes use a probe set off from the finger, so the whole
    // tool picture doesn't count as touching.
    switch (tool_state) {
        case 100:
            blackhead_remover->setPosition(p);
            break;
        case 200:
            plucker->setPosition(p);
            plucker_probe->setPosition(offset(p, -145, 12));
            removeTouched(left_hairs, plucker_probe);
            removeTouched(right_hairs, plucker_probe);
            break;
        case 400:
            steamer->setPosition(p);
            steam_smoke->setPosition(p);
            break;
        case 500:
            pimple_tool->setPosition(offset(p, 350, -250));
            pimple_probe->setPosition(offset(p, -127, 43));
            removeTouched(red_pimples, pimple_probe);
            break;
        case 600:
            iron_roll_probe->setPosition(offset(p, -140, 1));
            iron_roll->setPosition(p);
            for (engine::Sprite* circle : {right_dark_circle, left_dark_circle}) {
                if (!overlap(circle, iron_roll_probe)) continue;
                const int o = circle->getOpacity();
                // Takes 5 per move and cuts off below 11: 15 goes to 10, then to 0, so a circle at
                // 255 needs 50 moves.
                circle->setOpacity(o < 11 ? 0 : o - 5);
            }
            break;
        case 700:
            // The phase decides which slice follows the finger, so one tool state serves both.
            if (kakdi_phase == 1) kakdi[0]->setPosition(p);
            if (kakdi_phase == 2) kakdi[1]->setPosition(p);
            break;
        case 6000:
            dark_lips_remover->setPosition(p);
            if (overlap(dark_lips_remover, dark_lips_mask)) {
                const int o = dark_lips_mask->getOpacity();
                // Builds up by 1 per move and then jumps: 229 goes to 230, and 230 to 255. The
                // release fades it out again in toolEnded.
                dark_lips_mask->setOpacity(o < 230 ? o + 1 : 255);
            }
            break;
        default:
            break;
    }
}

// The point goes unused, since the tools are judged by where their sprites stand. Most are simply
// put away; 100 and 700 have further steps.
void MakeOver::toolEnded(engine::Vec2) {
    switch (tool_state) {
        case 100:
            noseReleased();
            break;
        case 200:
            putToolAway(plucker_button, plucker);
            break;
        case 400:
            putToolAway(steam_button, steamer);
            steam_smoke->setVisible(false);
            break;
        case 500:
            putToolAway(pimple_button, pimple_tool);
            break;
        case 600:
            putToolAway(iroll_button, iron_roll);
            break;
        case 700:
            kakdiReleased();
            break;
        case 6000:
            putToolAway(dark_mask_button, dark_lips_remover);
            for (engine::Sprite* s : {dark_lips_mask, dark_lips}) {
                // Stops an earlier fade, so that two don't run on the same sprite.
                s->stopAllActions();
                s->runAction(engine::FadeTo::create(0.5f, 0));
            }
            break;
        default:
            break;
    }
}

void MakeOver::noseReleased() {
    // Released off the nose, the tool goes back to the shelf with the dots untouched, ready for
    // another try.
    if (!overlap(blackhead_remover, nose_dots)) {
        putToolAway(nose_button, blackhead_remover);
        return;
    }
    blackhead_remover->setPosition(nose_dots->getPosition());
    // tool_state stays 100 while the clock runs, so a move would drag the tool off the nose if
    // touches were left on.
    setTouchEnabled(false);
    nose_clock->setVisible(true);
    nose_clock_hand->setVisible(true);
    nose_clock_hand->runAction(engine::Sequence::create({
        engine::RotateBy::create(kClockSeconds, 360),
        engine::CallFunc::create([this] { nose_clock_method(); }),
    }));
}

void MakeOver::nose_clock_method() {
    touchBackOn();
    putToolAway(nose_button, blackhead_remover);
    nose_dots->setOpacity(0);
    nose_clock->setVisible(false);
    nose_clock_hand->setVisible(false);
    blackhead_remover->setPosition(15000, 150000);
}

void MakeOver::setKakdiBlockedButtonsEnabled(bool enabled) {
    for (engine::MenuItemImage* b :
         {bottle_1_button, iroll_button, blower_button, dark_mask_button})
        b->setEnabled(enabled);
}

void MakeOver::kakdiReleased() {
    if (kakdi_phase == 1) {
        kakdi_phase = 2;
        // tool_state stays 700, so the next drag carries the second slice.
        kakdi[0]->runAction(engine::MoveTo::create(kSlideSeconds, at(230, 592)));
        setKakdiBlockedButtonsEnabled(false);
    } else if (kakdi_phase == 2) {
        tool_state = 0;
        setTouchEnabled(false);
        // 10 matches neither slice, and being non-zero it also keeps plastic_blower_method from
        // starting until the round ends.
        kakdi_phase = 10;
        kakdi[1]->runAction(engine::Sequence::create({
            engine::MoveTo::create(kSlideSeconds, at(540, 592)),
            engine::CallFunc::create([this] { kakdi_clock_method(); }),
        }));
        setKakdiBlockedButtonsEnabled(false);
    }
}

void MakeOver::kakdi_clock_method() {
    kakdi_clock->setVisible(true);
    kakdi_clock_hand->setVisible(true);
    // A full turn brings the hand back to its starting angle, ready for the next round.
    kakdi_clock_hand->runAction(engine::Sequence::create({
        engine::RotateBy::create(kClockSeconds, 360),
        engine::CallFunc::create([this] { kakdio_hieend(); }),
    }));
}

void MakeOver::kakdio_hieend() {
    kakdi_clock->setVisible(false);
    kakdi_clock_hand->setVisible(false);
    setKakdiBlockedButtonsEnabled(true);
    touchBackOn();
    kakdi_done = 100;
    tool_state = 0;
    kakdi_phase = 0;
    setPlateImage("plate1_ipad.png");
    parkCucumbers();
    shelfBackOn();
}

void MakeOver::setPlateImage(const char* file) {
    plate_button->setNormalImage(engine::Sprite::create(file));
    plate_button->setSelectedImage(engine::Sprite::create(file));
}

// Keeps each slice's x from its place on the face and changes only y. Both slides ended before the
// clock started, so no running move pulls the slices back.
void MakeOver::parkCucumbers() {
    kakdi[0]->setPosition(at(230, 59215));
    kakdi[1]->setPosition(at(540, 52295));
}
