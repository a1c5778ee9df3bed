// The hair salon's straightener, rollers, curler, comb and dryer, and the wiggles the dryer blows.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/TextureCache.h"
#include "hairsalon/hair_sallon.h"

namespace {

// Changes the hair while a tool is dragged over it: new style pictures, a comb's tilt, a dryer's
// flutter or braids in place of loose hair. Tools find their piece by overlapping its marker, and
// restyling or combing parks that marker so one drag does not repeat the work. Style and length
// are kept per piece and together choose the picture, so a restyled piece keeps its cut. The dryer
// runs on scheduled callbacks that outlast a single move, which is why putting it down has to
// cancel them. Braids hide the loose pieces and need enough length in the lower ones.
constexpr float kWiggleSeconds = 0.1f;
// Equal to the two halves of a wiggle, 0.1 and 0.1 seconds, so one wiggle is due to finish as the
// next begins.
constexpr float kWiggleEvery = 0.2f;

bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

void showImage(engine::Sprite* sprite, const char* file) {
    sprite->setTexture(engine::TextureCache::getInstance()->addImage(file));
}

// The front pieces the dryer blows about, each with its wiggle.
constexpr int kFront[6] = {hair_sallon::RightTop,    hair_sallon::RightMiddle,
                           hair_sallon::RightBottom, hair_sallon::LeftTop,
                           hair_sallon::LeftMiddle,  hair_sallon::LeftBottom};

std::string wiggleKey(int i) {
    return "dryer_anim" + std::to_string(i + 1);
}

}  // namespace

// ---------------------------------------------------------------- straightener, rollers, curler

void hair_sallon::restyle(int style, bool bigRoller) {
    // Any style other than straight or big rolls is tested with the small roller.
    const engine::Sprite* tool = style == kStraight   ? straightener
                                 : style == kBigRolls ? big_roller
                                                      : small_roller;
    // Pieces are tried in number order and the first overlap wins. Its marker is then parked, so
    // the next move can reach a neighbour under the same tool.
    for (int piece = 0; piece < kPieces; ++piece) {
        if (!overlap(tool, markers[piece])) continue;
        restylePiece(piece, style, bigRoller, false);
        return;  // one piece a move
    }
}

// Unlike restyle, one move can curl two pieces, one from each group. Within a group the earlier
// entry wins.
void hair_sallon::curl() {
    const int groups[2][5] = {{RightTop, RightMiddle, RightBottom, -1, -1},
                              {RightBack, LeftTop, LeftMiddle, LeftBottom, LeftBack}};
    for (const auto& group : groups) {
        for (int piece : group) {
            if (piece < 0) break;
            if (!overlap(curler, markers[piece])) continue;
            restylePiece(piece, kCurly, false, true);
            break;
        }
    }
}

void hair_sallon::restylePiece(int piece, int style, bool bigRoller, bool curlyCrown) {
    // The crowns follow the top pieces: the curler gives them the curly picture, and every other
    // restyling tool puts the plain one back.
    if (piece == RightTop)
        showImage(right_crown,
                  curlyCrown ? "up_right_back_carlhair.png" : "up_right_back_hair.png");
    if (piece == LeftTop)
        showImage(left_crown, curlyCrown ? "up_left_back_carlhair.png" : "up_left_back_hair.png");
    // Restyling must not bring short lower hair back into view, and a back piece touched on its
    // own is held to the length of that back piece here.
    if (hair_length[piece] == kShort) {
        if (piece == RightBottom || piece == RightBack) {
            pieces[RightBottom]->setVisible(false);
            pieces[RightBack]->setVisible(false);
        }
        if (piece == LeftBottom || piece == LeftBack) {
            pieces[LeftBottom]->setVisible(false);
            pieces[LeftBack]->setVisible(false);
        }
    }
    // The style has to be stored before the picture is chosen, because setPieceImage reads it from
    // hair_style.
    hair_style[piece] = style;
    setPieceImage(piece);
    // The overlay belongs to short big rolls only. cutPiece covers the other order, where the hair
    // is rolled first and cut short afterwards.
    if (bigRoller && hair_length[piece] == kShort) {
        if (piece == RightMiddle) right_roll_overlay->setVisible(true);
        if (piece == LeftMiddle) left_roll_overlay->setVisible(true);
    }
    // The same drag does not restyle it again; the markers come back with the next tool.
    park(markers[piece]);
}

// ---------------------------------------------------------------- comb

void hair_sallon::comb() {
    // There is no early exit, so one move can comb several pieces at once.
    for (int piece : kFront) {
        if (!overlap(comb_tool, markers[piece])) continue;
        const float tilt = piece == RightTop || piece == RightMiddle || piece == RightBottom ? 3.0f
                           : piece == LeftTop                                                ? -1.0f
                                              : -3.0f;
        // The angle is set, not added, so combing a piece again leaves it at the same tilt. The
        // dryer clears it when put back.
        pieces[piece]->setRotation(tilt);
        park(markers[piece]);
    }
}

// ---------------------------------------------------------------- dryer

void hair_sallon::dry() {
    // The air lands up and to the left of the finger: with both scales at 1, a touch at (500, 400)
    // puts the probe at (350, 470).
    spray_probe->setPosition(touch_point.x - 150 * sx_, touch_point.y + 70 * sy_);
    // The order must match kFront, since index i picks the piece, its callback and its key
    // together.
    void (hair_sallon::*wiggles[6])(float) = {&hair_sallon::dryer_anim1, &hair_sallon::dryer_anim2,
                                              &hair_sallon::dryer_anim3, &hair_sallon::dryer_anim4,
                                              &hair_sallon::dryer_anim5, &hair_sallon::dryer_anim6};
    for (int i = 0; i < 6; ++i) {
        engine::Sprite* piece = pieces[kFront[i]];
        if (overlap(spray_probe, markers[kFront[i]])) {
            // Under the air it keeps fluttering; asking again does not restart the clock.
            if (!isScheduled(wiggleKey(i)))
                schedule([this, wiggle = wiggles[i]](float dt) { (this->*wiggle)(dt); },
                         wiggleKey(i), kWiggleEvery);
        } else {
            // Out of the air the flutter stops at once, perhaps halfway through a step, so the
            // scale is set back by hand. The rotation is not reset until the dryer is put down.
            piece->stopAllActions();
            unschedule(wiggleKey(i));
            piece->setScale(sx_, sy_);
        }
    }
}

void hair_sallon::wiggleScale(int piece) {
    // ScaleTo gets one value for both axes, so the piece rests at the average scale while
    // fluttering; the separate sx_ and sy_ return when the air leaves it.
    const float s = (sx_ + sy_) / 2;
    pieces[piece]->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kWiggleSeconds, 0.99f * s),
                                  engine::ScaleTo::create(kWiggleSeconds, s)}));
}

// The turns are relative and cancel out, so a combed piece at 3 degrees goes to 2 and back to 3.
void hair_sallon::wiggleTurn(int piece) {
    pieces[piece]->runAction(
        engine::Sequence::create({engine::RotateBy::create(kWiggleSeconds, -1),
                                  engine::RotateBy::create(kWiggleSeconds, 1)}));
}

// The six callbacks differ only in piece and motion: the two top pieces shrink and grow, the other
// four turn. The elapsed time is not used.
void hair_sallon::dryer_anim1(float) {
    wiggleScale(RightTop);
}
void hair_sallon::dryer_anim2(float) {
    wiggleTurn(RightMiddle);
}
void hair_sallon::dryer_anim3(float) {
    wiggleTurn(RightBottom);
}
void hair_sallon::dryer_anim4(float) {
    wiggleScale(LeftTop);
}
void hair_sallon::dryer_anim5(float) {
    wiggleTurn(LeftMiddle);
}
void hair_sallon::dryer_anim6(float) {
    wiggleTurn(LeftBottom);
}

// The hair settles: no wiggle left running, no tilt left over from the comb.
void hair_sallon::dryerPutBack() {
    for (int i = 0; i < 6; ++i) {
        unschedule(wiggleKey(i));
        // Every piece, not only the first: a turn still running would bring its tilt back.
        pieces[kFront[i]]->stopAllActions();
        // Stopping an action leaves the piece wherever it was, so scale and rotation are set
        // outright after the stop.
        pieces[kFront[i]]->setScale(sx_, sy_);
        pieces[kFront[i]]->setRotation(0);
    }
    placeMarkers({{RightTop, 222, 751},
                  {RightMiddle, 200, 539},
                  {RightBottom, 175, 325},
                  {LeftTop, 535, 786},
                  {LeftMiddle, 548, 519},
                  {LeftBottom, 585, 312}});
    park(spray_probe);
}

// ---------------------------------------------------------------- braids

void hair_sallon::showTooShort() {
    too_short_label->setPosition(at(384, 512));
}

// Ends a braid in the middle of a drag. With the flag at 0, later moves of the same touch no
// longer carry the tool, and the release finds no braid to put back.
void hair_sallon::dropBraidTool(int& flag, engine::Sprite* tool, engine::MenuItemImage* button) {
    park(tool);
    setShelfScrolling(true);
    button->setVisible(true);
    setToolButtonsEnabled(true);
    flag = 0;
}

void hair_sallon::doubleBraid() {
    placeMarkers({{RightTop, 222, 751}, {LeftTop, 535, 786}});
    // Reaching the right top marker is the test for both braids; the left marker is not consulted.
    const bool onTop = overlap(double_braid_tool, markers[RightTop]);
    const int right = hair_length[RightBottom];
    // Length is checked before position, so short hair drops the tool on its first move, wherever
    // it is.
    if (right == kShort) {
        showTooShort();
        dropBraidTool(double_braid_held, double_braid_tool, double_braid_button);
        return;
    }
    if (onTop) {
        // Both crowns sit 20 units lower under a braid than crownsBack places them, 834 against
        // 854 on this side.
        right_crown->setPosition(at(290, 834));
        for (int piece : {RightTop, RightMiddle, RightBottom, RightBack})
            pieces[piece]->setVisible(false);
        // Medium hair still braids, with a shorter picture: long on the right and medium on the
        // left give choti_right_1.png and choti_left2_ipad.png.
        showImage(right_braid, right == kLong ? "choti_right_1.png" : "choti_right_2.png");
        right_braid->setVisible(true);
    }
    const int left = hair_length[LeftBottom];
    // The right side is already done by now. If only the left is too short, a tool on the marker
    // leaves the right braided and the left loose.
    if (left == kShort) {
        showTooShort();
        dropBraidTool(double_braid_held, double_braid_tool, double_braid_button);
        return;
    }
    if (onTop) {
        left_crown->setPosition(at(446, 850));
        for (int piece : {LeftTop, LeftMiddle, LeftBottom, LeftBack})
            pieces[piece]->setVisible(false);
        showImage(left_braid, left == kLong ? "choti_left1_ipad.png" : "choti_left2_ipad.png");
        left_braid->setVisible(true);
    }
}

void hair_sallon::singleBraid() {
    // Stricter than the double braid: both lower pieces must still be long, so one cut on either
    // side rules it out.
    if (hair_length[RightBottom] != kLong || hair_length[LeftBottom] != kLong) {
        showTooShort();
        dropBraidTool(single_braid_held, single_braid_tool, single_braid_button);
        return;
    }
    if (!overlap(single_braid_tool, markers[RightTop])) return;
    right_crown->setPosition(at(290, 834));
    left_crown->setPosition(at(446, 850));
    // All the pieces go, and the two braid sprites together form the single braid. restorePieces
    // undoes this when another tool is taken.
    for (engine::Sprite* piece : pieces) piece->setVisible(false);
    showImage(right_braid, "single_choti_right.png");
    showImage(left_braid, "single_choti_left.png");
    right_braid->setVisible(true);
    left_braid->setVisible(true);
}
