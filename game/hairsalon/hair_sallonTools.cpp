// The hair salon's shared steps, shelf callbacks and touch handlers: taking and putting back tools.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "frame/GameState.h"
#include "hairsalon/hair_sallon.h"

namespace {

// Shelf buttons that take a tool answer only a tap on their upper part.
constexpr float kButtonLowerPart = 100;
// The scissors go back only when the finger lifts over the shelf strip.
constexpr float kShelfStrip = 120;
// Five frames at this delay make half a second between the touch and the cut.
constexpr float kSnipFrameSeconds = 0.1f;

// Tests the bounding box only, so a hidden node still counts as hit if it lies under the point.
bool inside(const engine::Node* node, engine::Vec2 p) {
    return node->getBoundingBox().containsPoint(p);
}

}  // namespace

// ---------------------------------------------------------------- shared steps

void hair_sallon::placeMarkers(std::initializer_list<MarkerPlace> places) {
    for (const MarkerPlace& m : places) markers[m.piece]->setPosition(at(m.x, m.y));
}

// Leaves the two back markers alone, for tools that work on the front hair only.
void hair_sallon::standardSix() {
    placeMarkers({{RightTop, 222, 751},
                  {RightMiddle, 205, 539},
                  {RightBottom, 200, 325},
                  {LeftTop, 535, 786},
                  {LeftMiddle, 548, 519},
                  {LeftBottom, 543, 312}});
}

// For the straightener, curler and rollers, which can restyle back hair as well.
void hair_sallon::allEight() {
    standardSix();
    placeMarkers({{RightBack, 301, 411}, {LeftBack, 465, 426}});
}

void hair_sallon::backMarkersCovering() {
    // The extra size is added to the scale, not multiplied, so calling this on every scissors move
    // does not make the markers grow. With both scales at 1 they become 2 wide and 4 high.
    for (int piece : {RightBack, LeftBack}) markers[piece]->setScale(sx_ + 1, sy_ + 3);
}

void hair_sallon::backMarkersAtStart() {
    for (int piece : {RightBack, LeftBack}) markers[piece]->setScale(sx_, sy_ + 0.8f);
}

// Undoes a braid: loose hair returns and both braids are hidden. The crowns are not moved, so
// callers that need them raised also call crownsBack.
void hair_sallon::restorePieces() {
    for (int piece : {RightTop, RightMiddle, RightBottom, RightBack})
        pieces[piece]->setVisible(true);
    right_braid->setVisible(false);
    for (int piece : {LeftTop, LeftMiddle, LeftBottom, LeftBack}) pieces[piece]->setVisible(true);
    left_braid->setVisible(false);
    // Must come last, because the lines above have just shown every piece, including lower hair
    // that is already cut short.
    short_hair_rule();
}

// Short lower hair stays out of sight, and takes its side's back hair with it.
void hair_sallon::short_hair_rule() {
    if (hair_length[RightBottom] == kShort) {
        pieces[RightBottom]->setVisible(false);
        pieces[RightBack]->setVisible(false);
    }
    if (hair_length[LeftBottom] == kShort) {
        pieces[LeftBottom]->setVisible(false);
        pieces[LeftBack]->setVisible(false);
    }
}

void hair_sallon::crownsBack() {
    right_crown->setPosition(at(290, 854));
    left_crown->setPosition(at(446, 870));
}

void hair_sallon::openEyes() {
    eyes_open->setVisible(true);
    eyes_closed->setVisible(false);
}

void hair_sallon::closeEyes() {
    eyes_closed->setVisible(true);
    eyes_open->setVisible(false);
}

void hair_sallon::setToolButtonsEnabled(bool enabled) {
    for (engine::MenuItemImage* button : tool_buttons) button->setEnabled(enabled);
}

void hair_sallon::setShelfScrolling(bool on) {
    tool_shelf->setTouchEnabled(on);
}

bool hair_sallon::shelfAtRest() const {
    return state::temp == 1;
}

// Judges the last touch point stored by the touch handlers, not the button that was pressed. With
// sy_ 1, a tap at y 99 is refused and one at y 100 accepted.
bool hair_sallon::aboveShelfEdge() const {
    return !(touch_point.y < kButtonLowerPart * sy_);
}

// The release that fires a tool button does not end that tool: the flag it raises is passed
// over by the touch-end handling of the same release.
void hair_sallon::armTool(int& flag) {
    flag = 1;
    // The flag is remembered by its address, so it has to be a member that outlives the touch, not
    // a local copy.
    armed_flag = &flag;
    armed_frame = engine::Director::getInstance()->getTotalFrames();
}

// Both parts must match. A tool armed in frame 120 ignores a release handled in frame 120, while a
// release in frame 300 ends it.
bool hair_sallon::armedOnThisRelease(const int& flag) const {
    return armed_flag == &flag && armed_frame == engine::Director::getInstance()->getTotalFrames();
}

// ---------------------------------------------------------------- shelf callbacks

void hair_sallon::comb_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(comb_held);
    standardSix();
    restorePieces();
}

void hair_sallon::dryer_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(dryer_held);
    standardSix();
    crownsBack();
    restorePieces();
}

// No markers are laid out here, because scissorsMoved places all eight on each drag move.
void hair_sallon::sciccer_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(scissors_held);
    restorePieces();
    crownsBack();
}

// Back hair can be straightened too, so all eight markers are needed.
void hair_sallon::strgtner_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(straightener_held);
    allEight();
    crownsBack();
    restorePieces();
}

void hair_sallon::culer_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(curler_held);
    allEight();
    restorePieces();
    crownsBack();
}

void hair_sallon::bigrol_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(big_roller_held);
    allEight();
    crownsBack();
    restorePieces();
}

void hair_sallon::smallrol_method(engine::Ref*) {
    if (!aboveShelfEdge()) return;
    park(too_short_label);
    armTool(small_roller_held);
    allEight();
    restorePieces();
    crownsBack();
}

// The braid callbacks skip the check on the button's lower part and leave the hair as it is. Only
// the top markers are placed, since the braids test nothing lower.
void hair_sallon::choticomb_method(engine::Ref*) {
    park(too_short_label);
    armTool(double_braid_held);
    placeMarkers({{RightTop, 222, 751}, {LeftTop, 535, 786}});
}

void hair_sallon::singlechoticomb_method(engine::Ref*) {
    park(too_short_label);
    armTool(single_braid_held);
    placeMarkers({{RightTop, 222, 751}, {LeftTop, 535, 786}});
}

void hair_sallon::shampoo_method(engine::Ref*) {
    if (!shelfAtRest()) return;
    park(too_short_label);
    openWashingStation(Shampoo);
}

void hair_sallon::condisnr_method(engine::Ref*) {
    if (!shelfAtRest()) return;
    park(too_short_label);
    openWashingStation(Conditioner);
}

// The front markers are laid out afresh here, which the other two products do not do.
void hair_sallon::tonic_method(engine::Ref*) {
    if (!shelfAtRest()) return;
    park(too_short_label);
    standardSix();
    openWashingStation(Tonic);
}

// product indexes the layouts, the patch sets and the bottles alike, so the rows must stay in the
// order shampoo, conditioner, tonic.
void hair_sallon::openWashingStation(int product) {
    struct Station {
        float showerY;
        float patches[kPatches][2];
    };
    static constexpr Station kStations[kProducts] = {
        {376, {{346, 890}, {175, 560}, {562, 550}}},
        {300, {{346, 890}, {180, 560}, {562, 550}}},
        {280, {{346, 890}, {180, 560}, {562, 550}}},
    };
    const std::array<engine::Sprite*, kPatches>* patches[kProducts] = {
        &shampoo_foam, &conditioner_foam, &tonic_cream};

    // The tool panel makes way for the station and comes back in closeStation.
    tool_panel->setVisible(false);
    tool_panel->setEnabled(false);
    restorePieces();
    crownsBack();
    close_button->setPosition(at(662, 650));
    const Station& station = kStations[product];
    bottles[product]->setPosition(at(370, 150));
    shower->setPosition(at(868, station.showerY));
    for (int i = 0; i < kPatches; ++i) {
        engine::Sprite* patch = (*patches[product])[i];
        // The patches are put in place fully transparent, so laying out the station shows no foam
        // or cream yet.
        patch->setOpacity(0);
        patch->setPosition(at(station.patches[i][0], station.patches[i][1]));
    }
    // toolMoved looks at shampoo_held before tonic_held, so a shampoo flag left at 1 would take
    // the drag meant for the tonic.
    if (product == Tonic) shampoo_held = 0;
    // Brush and towel start at the same spots to which toolEnded returns them.
    brush->setPosition(at(547, 85));
    towel->setPosition(at(239, 316));
}

// ---------------------------------------------------------------- closing

void hair_sallon::closeStation() {
    short_hair_rule();
    colour_shelf->setTouchEnabled(false);
    colour_shelf->setVisible(false);
    setTouchEnabled(true);
    for (int* flag : {&tonic_held, &conditioner_held, &shampoo_held, &brush_held, &towel_held,
                      &shower_held, &shampoo_state, &conditioner_state, &tonic_state})
        *flag = 0;
    setToolButtonsEnabled(true);
    state::tag = 0;
    park(close_button);
    tool_panel->setVisible(true);
    tool_panel->setEnabled(true);
    for (engine::Node* node :
         {bottles[Shampoo], bottles[Tonic], shower, towel, brush, bottles[Conditioner]})
        park(node);
    for (engine::Sprite* s : dropsAndPatches()) park(s);
    backMarkersAtStart();
    park(lathers[Shampoo]);
    park(lathers[Tonic]);
    placeMarkers({{RightTop, 222, 751},
                  {RightMiddle, 200, 539},
                  {RightBottom, 175, 325},
                  {LeftTop, 535, 786},
                  {LeftMiddle, 548, 519},
                  {LeftBottom, 585, 312}});
    markers[RightTop]->setRotation(0);
    markers[LeftTop]->setRotation(0);
}

// ---------------------------------------------------------------- touches

void hair_sallon::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Only the first finger counts. The point is converted to this layer's space, where the marker
    // and tool boxes are compared with it.
    touch_point = convertToNodeSpace(touches.front()->getLocation());

    // While the scissors are held, every new touch is a snip, and nothing under the finger is
    // considered, not even the close button.
    if (scissors_held == 1) {
        short_hair_rule();
        openEyes();
        engine::Animation* snipping = engine::Animation::create();
        for (int i = 1; i <= 5; ++i)
            snipping->addSpriteFrameWithFileName("scissor" + std::to_string(i) + "_ipad.png");
        snipping->setDelayPerUnit(kSnipFrameSeconds);
        // The cut is the last step of the sequence, so the hair changes only after the blades have
        // played through.
        scissors->runAction(engine::Sequence::create(
            {engine::Animate::create(snipping), engine::CallFunc::create([this] { haircut(); })}));
        return;
    }
    if (inside(close_button, touch_point)) {
        closeStation();
        return;
    }
    struct Touchable {
        engine::Node* node;
        int* held;
        void (hair_sallon::*then)();
    };
    // Where boxes overlap, the earlier entry is taken, and one touch picks up one tool at most.
    const Touchable touchables[] = {
        {bottles[Shampoo], &shampoo_held, nullptr},
        {brush, &brush_held, &hair_sallon::brushTouched},
        {shower, &shower_held, nullptr},
        {towel, &towel_held, &hair_sallon::towelTouched},
        {bottles[Tonic], &tonic_held, nullptr},
        {bottles[Conditioner], &conditioner_held, nullptr},
    };
    for (const Touchable& t : touchables) {
        if (!inside(t.node, touch_point)) continue;
        short_hair_rule();
        *t.held = 1;
        if (t.then) (this->*t.then)();
        // Only the bottles need this extra step; for the brush, shower and towel no product
        // matches.
        for (int product = 0; product < kProducts; ++product)
            if (t.node == bottles[product]) pickUpBottle(product);
        return;
    }
    // Reached only when the touch hit neither the close button nor a tool.
    if (colour_mode == 1) colourTouched();
}

void hair_sallon::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertToNodeSpace(touches.front()->getLocation());
    toolMoved();
}

// Runs the one tool whose flag is set. If two flags were up, the earlier branch would win, so the
// order of the tests is also their priority.
void hair_sallon::toolMoved() {
    const engine::Vec2 p = touch_point;
    // A tool taken from the shelf: it follows the finger, the shelf stops scrolling and its
    // button is hidden while it is in use. Every such tool but the braids first keeps short lower
    // hair out of sight. The braids need not: a braid hides its side's pieces itself, and hair
    // too short for a braid makes the braid tool drop at once.
    auto inHand = [this, p](engine::Sprite* tool, engine::MenuItemImage* button, bool allDisabled,
                            bool shortHairRule = true) {
        if (shortHairRule) short_hair_rule();
        tool->setPosition(p);
        if (allDisabled) setToolButtonsEnabled(false);
        button->setVisible(false);
        setShelfScrolling(false);
    };
    if (shampoo_held == 1) {
        short_hair_rule();
        bottles[Shampoo]->setPosition(p);
        setToolButtonsEnabled(false);
        bottleMoved(Shampoo);
    } else if (tonic_held == 1) {
        short_hair_rule();
        bottles[Tonic]->setPosition(p);
        bottleMoved(Tonic);
    } else if (conditioner_held == 1) {
        // The bottles follow the finger but have no shelf button to hide, so they do not go
        // through inHand.
        bottles[Conditioner]->setPosition(p);
        bottleMoved(Conditioner);
    } else if (scissors_held == 1) {
        inHand(scissors, scissors_button, true);
        scissorsMoved();
    } else if (straightener_held == 1) {
        inHand(straightener, straightener_button, true);
        closeEyes();
        restyle(kStraight, false);
    } else if (curler_held == 1) {
        inHand(curler, curler_button, true);
        closeEyes();
        curl();
    } else if (dryer_held == 1) {
        // The dryer disables only its own button and leaves the others enabled. putToolBack
        // enables them all again, this one included.
        inHand(dryer, dryer_button, false);
        dryer_button->setEnabled(false);
        closeEyes();
        dry();
    } else if (comb_held == 1) {
        inHand(comb_tool, comb_button, true);
        comb_tool->setRotation(180);
        openEyes();
        comb();
    } else if (double_braid_held == 1) {
        inHand(double_braid_tool, double_braid_button, true, false);
        openEyes();
        doubleBraid();
    } else if (single_braid_held == 1) {
        inHand(single_braid_tool, single_braid_button, true, false);
        openEyes();
        singleBraid();
    } else if (brush_held == 1) {
        brush->setPosition(p);
        closeEyes();
        brushMoved();
    } else if (shower_held == 1) {
        // The shower is not moved to the finger here, unlike the brush above; showerMoved is left
        // to deal with it, and the towel is treated alike.
        short_hair_rule();
        closeEyes();
        showerMoved();
    } else if (towel_held == 1) {
        short_hair_rule();
        closeEyes();
        towelMoved();
    } else if (big_roller_held == 1) {
        inHand(big_roller, big_roller_button, true);
        closeEyes();
        restyle(kBigRolls, true);
    } else if (small_roller_held == 1) {
        inHand(small_roller, small_roller_button, true);
        closeEyes();
        restyle(kSmallRolls, false);
    }
}

void hair_sallon::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    touch_point = convertToNodeSpace(touches.front()->getLocation());
    toolEnded();
    // Cleared only after toolEnded has read it, so the pass covers the release that armed the tool
    // and no later one.
    armed_flag = nullptr;
}

// The layer stops taking touches (a pour or the steam): the touch under way will not end here,
// so the tool in the hand is put down as that release would. The eyes stay as they are; the
// pour or the steam opens them when it ends.
void hair_sallon::stopTakingTouches() {
    // With touches already off there is nothing to put down, so a second call changes nothing.
    if (!isTouchEnabled()) return;
    // Read first, because toolEnded opens the eyes for most tools.
    const bool eyesClosed = eyes_closed->isVisible();
    toolEnded();
    armed_flag = nullptr;
    if (eyesClosed) closeEyes();
    setTouchEnabled(false);
}

// The reverse of inHand in toolMoved. The flag is cleared through its pointer, so the member
// itself changes although tool is passed by value.
void hair_sallon::putToolBack(Tool tool) {
    park(tool.sprite);
    setToolButtonsEnabled(true);
    setShelfScrolling(true);
    tool.button->setVisible(true);
    *tool.held = 0;
}

void hair_sallon::toolEnded() {
    // A flag passed over because it was just armed does not end the chain, so another tool still
    // held can be put back by the same release.
    auto serves = [this](const int& flag) { return flag == 1 && !armedOnThisRelease(flag); };
    if (serves(scissors_held)) {
        // Lifting elsewhere keeps the scissors in hand for the next snip. With sy_ 1, a release at
        // y 80 puts them back and one at y 120 does not, since both bounds are exclusive.
        if (touch_point.y > 0 && touch_point.y < kShelfStrip * sy_) {
            putToolBack({&scissors_held, scissors, scissors_button});
            openEyes();
        }
    } else if (serves(straightener_held)) {
        putToolBack({&straightener_held, straightener, straightener_button});
        openEyes();
    } else if (serves(curler_held)) {
        putToolBack({&curler_held, curler, curler_button});
        openEyes();
    } else if (serves(dryer_held)) {
        // Stops the scheduled wiggles, which would otherwise go on after the dryer is gone.
        dryerPutBack();
        putToolBack({&dryer_held, dryer, dryer_button});
        openEyes();
    } else if (serves(comb_held)) {
        // The comb and the braids open the eyes while they move, so nothing is left to open here.
        putToolBack({&comb_held, comb_tool, comb_button});
    } else if (serves(double_braid_held)) {
        putToolBack({&double_braid_held, double_braid_tool, double_braid_button});
    } else if (serves(single_braid_held)) {
        putToolBack({&single_braid_held, single_braid_tool, single_braid_button});
    } else if (serves(brush_held)) {
        // The brush has a resting place at the station instead of a shelf button, so it goes back
        // there by position.
        brush->setPosition(at(547, 85));
        setShelfScrolling(true);
        brush_held = 0;
        openEyes();
    } else if (serves(shower_held)) {
        showerPutBack();
        shower_held = 0;
        openEyes();
    } else if (serves(towel_held)) {
        towel->setPosition(at(239, 316));
        towel_held = 0;
        openEyes();
    } else if (serves(big_roller_held)) {
        putToolBack({&big_roller_held, big_roller, big_roller_button});
        openEyes();
    } else if (serves(small_roller_held)) {
        putToolBack({&small_roller_held, small_roller, small_roller_button});
        openEyes();
    }
}
