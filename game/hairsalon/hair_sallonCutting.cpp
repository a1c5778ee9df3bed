// The hair salon's scissors: each piece's images by style and length, snipping and falling locks.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/assets/TextureCache.h"
#include "hairsalon/hair_sallon.h"

namespace {

// Works the scissors: a drag records the snip point and lays out the markers, and a snip shortens
// the pieces it reaches by one step and drops two tinted locks. A cut changes hair_length first
// and then picks the new picture from a table by piece, style and length, so the styling tools
// share the same lookup. The marker says which piece the scissors are over, while the piece's own
// box must also hold the touch point before it is cut. The falling locks read the snip point and
// the tint, so both have to be set before they are made.
constexpr float kFallSeconds = 1;
constexpr float kFallDepth = 1050;
constexpr float kSecondLockAbove = 50;

bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Per piece, by style value (plain, curly, straight, big rolls, small rolls), long, medium and
// short.
const char* const kImages[hair_sallon::kPieces][5][3] = {
    // right_top
    {{"hairstyle3_ipad.png", "hairstyle2_ipad.png", "hairstyle1_ipad.png"},
     {"curlyhair3_ipad.png", "curlyhair2_ipad.png", "curlyhair1_ipad.png"},
     {"statehair3_ipad.png", "statehair2_ipad.png", "statehair1_ipad.png"},
     {"bigrollhair3_ipad.png", "bigrollhair2_ipad.png", "bigrollhair1_ipad.png"},
     {"smallhair3_ipad.png", "smallhair2_ipad.png", "smallhair1_ipad.png"}},
    // right_middle
    {{"hairstyle6_ipad.png", "hairstyle7_ipad.png", "hairstyle4_ipad.png"},
     {"curlyhair7_ipad.png", "curlyhair6_ipad.png", "curlyhair4_ipad.png"},
     {"statehair4_ipad.png", "stetehair6_ipad.png", "stetehair5_ipad.png"},
     {"bigrollhair6_ipad.png", "bigrollhair5_ipad.png", "bigrollhair4_ipad.png"},
     {"smallhair6_ipad.png", "smallhair5_ipad.png", "smallhair4_ipad.png"}},
    // right_bottom
    {{"hairstyle13_ipad.png", "hairstyle11_ipad.png", "hairstyle10_ipad.png"},
     {"curlyhair10_ipad.png", "curlyhair11_ipad.png", "curlyhair9_ipad.png"},
     {"stathair13_ipad.png", "stathair9_ipad.png", "stathair14_ipad.png"},
     {"bigrollhair10_ipad.png", "bigrollhair11_ipad.png", "bigrollhair9_ipad.png"},
     {"smallrollhair12_ipad.png", "smallrollhair11_ipad.png", "smallrollhair13_ipad.png"}},
    // right_back
    {{"right_hairstyleback1_ipad.png", "right_hairstyleback2_ipad.png",
      "right_hairstyleback3_ipad.png"},
     {"right_curlyback1_ipad.png", "right_curlyback2_ipad.png", "right_curlyback3_ipad.png"},
     {"right_statback1_ipad.png", "right_statback2_ipad.png", "right_statback3_ipad.png"},
     {"right_bigrollback1_ipad.png", "right_bigrollback2_ipad.png", "right_bigrollback3_ipad.png"},
     {"right_smallrollback1_ipad.png", "right_smallrollback2_ipad.png",
      "right_smallrollback3_ipad.png"}},
    // left_top
    {{"left_hairstyle3_ipad.png", "left_hairstyle2_ipad.png", "left_hairstyle1_ipad.png"},
     {"left_curlyhair3_ipad.png", "left_curlyhair2_ipad.png", "left_curlyhair1_ipad.png"},
     {"left_stathair3_ipad.png", "left_stathair2_ipad.png", "left_stathair1_ipad.png"},
     {"left_bigrollhair3_ipad.png", "left_bigrollhair2_ipad.png", "left_bigrollhair1_ipad.png"},
     {"left_smallrollhair3_ipad.png", "left_smallrollhair2_ipad.png",
      "left_smallrollhair1_ipad.png"}},
    // left_middle
    {{"left_hairstyle010_ipad.png", "left_hairstyle07_ipad.png", "left_hairstyle08_ipad.png"},
     {"left_curlyhair11_ipad.png", "left_curlyhair13_ipad.png", "left_curlyhair12_ipad.png"},
     {"left_statehair09_ipad.png", "left_statehair010_ipad.png", "left_statehair08_ipad.png"},
     {"left_bigrollhair13_ipad.png", "left_bigrollhair12_ipad.png", "left_bigrollhair11_ipad.png"},
     {"left_smallrollhair6_ipad.png", "left_smallrollhair5_ipad.png",
      "left_smallrollhair4_ipad.png"}},
    // left_bottom
    {{"left_hairstyle11_ipad.png", "left_hairstyle12_ipad.png", "left_hairstyle10_ipad.png"},
     {"left_curlyhair014_ipad.png", "left_curlyhair015_ipad.png", "left_curlyhair013_ipad.png"},
     {"left_statehair15_ipad.png", "left_statehair13_ipad.png", "left_statehair14_ipad.png"},
     {"left_bigrollhair15_ipad.png", "left_bigrollhair16_ipad.png", "left_bigrollhair14_ipad.png"},
     {"left_smallrollhair14_ipad.png", "left_smallrollhair13_ipad.png",
      "left_smallrollhair15_ipad.png"}},
    // left_back
    {{"left_hairstyleback1_ipad.png", "left_hairstyleback2_ipad.png",
      "left_hairstyleback3_ipad.png"},
     {"left_curlyback1_ipad.png", "left_curlyback2_ipad.png", "left_curlyback3_ipad.png"},
     {"left_statback1_ipad.png", "left_statback2_ipad.png", "left_statback3_ipad.png"},
     {"left_bigrollback1_ipad.png", "left_bigrollback2_ipad.png", "left_bigrollback3_ipad.png"},
     {"left_smallrollback1_ipad.png", "left_smallrollback2_ipad.png",
      "left_smallrollback3_ipad.png"}},
};

}  // namespace

// Returns null for any index outside the table, which callers take as no picture. Columns run from
// long to short, the reverse of the length values, so kLong reads column 0 and a length one below
// it reads column 1. The table's outer order has to follow the piece numbers.
const char* hair_sallon::pieceImage(int piece, int style, int length) {
    if (piece < 0 || piece >= kPieces || style < 0 || style > kSmallRolls || length < kShort ||
        length > kLong)
        return nullptr;
    return kImages[piece][style][kLong - length];
}

// Only the picture changes: place, scale, turn, tint and visibility stay.
void hair_sallon::setPieceImage(int piece) {
    const char* image = pieceImage(piece, hair_style[piece], hair_length[piece]);
    // Without a picture the piece keeps the one it has.
    if (!image) return;
    pieces[piece]->setTexture(engine::TextureCache::getInstance()->addImage(image));
}

// ---------------------------------------------------------------- scissors

void hair_sallon::scissorsMoved() {
    // Truncation drops the fraction, so a touch at (312.7, 640.2) snips at (312, 640).
    snip_point = {std::trunc(touch_point.x), std::trunc(touch_point.y)};
    // All eight markers are set again on each move, which also brings back those cutPiece parked.
    // After a cut, the scissors must therefore move before most pieces can be cut again.
    placeMarkers({{RightTop, 222, 751},
                  {RightMiddle, 205, 539},
                  {LeftTop, 535, 786},
                  {LeftMiddle, 548, 519},
                  {RightBottom, 175, 325},
                  {LeftBottom, 585, 312},
                  {RightBack, 300, 386},
                  {LeftBack, 465, 390}});
    backMarkersCovering();
}

// Called when the snipping animation ends, so it tests the scissors and touch_point as they are
// then, not as they were when the finger came down.
void hair_sallon::haircut() {
    closeEyes();
    // At most one piece of the right front, and one more of the rest.
    const int sides[2][5] = {{RightTop, RightMiddle, RightBottom, -1, -1},
                             {LeftTop, LeftMiddle, LeftBottom, LeftBack, RightBack}};
    for (const auto& side : sides) {
        for (int piece : side) {
            // The -1 entries only pad the shorter row.
            if (piece < 0) break;
            if (!overlap(markers[piece], scissors)) continue;
            if (pieces[piece]->getBoundingBox().containsPoint(touch_point)) cutPiece(piece);
            // The first marker under the scissors settles its group even when the touch point
            // misses the piece. With the scissors over both RightTop and RightMiddle, only
            // RightTop is considered.
            break;
        }
    }
}

void hair_sallon::cutPiece(int piece) {
    // Taken before the length check, so the tint is refreshed even when the piece is too short to
    // cut.
    cut_tint = pieces[piece]->getColor();
    if (hair_length[piece] <= kShort) return;
    // The old length is kept because the marker rule below asks what the piece was before this
    // cut.
    const int from = hair_length[piece];
    --hair_length[piece];
    setPieceImage(piece);
    // The back pieces are shortened without falling locks.
    const bool front = piece != RightBack && piece != LeftBack;
    if (front) hair_particals();
    // The marker is put away so the same spot is not cut twice without a move. RightTop going from
    // medium to short is the exception and keeps its marker in place.
    if (!(piece == RightTop && from == kMedium)) park(markers[piece]);
    // Reaching short has side effects. A lower piece disappears together with the back hair of its
    // side, the same state short_hair_rule enforces later, and a middle piece in big rolls gains
    // its overlay. A RightBottom at medium, for example, becomes short, gets the short picture and
    // is then hidden along with RightBack.
    if (hair_length[piece] == kShort) {
        if (piece == RightBottom) {
            pieces[RightBottom]->setVisible(false);
            pieces[RightBack]->setVisible(false);
        }
        if (piece == LeftBottom) {
            pieces[LeftBottom]->setVisible(false);
            pieces[LeftBack]->setVisible(false);
        }
        if (hair_style[piece] == kBigRolls && piece == RightMiddle)
            right_roll_overlay->setVisible(true);
        if (hair_style[piece] == kBigRolls && piece == LeftMiddle)
            left_roll_overlay->setVisible(true);
    }
}

void hair_sallon::hair_particals() {
    // Both locks share one end point. With sy_ 1 and a snip at y 600 they start at 600 and 650 and
    // both reach -450 after one second, so the upper one falls slightly faster.
    const engine::Vec2 fallTo{snip_point.x, snip_point.y - kFallDepth * sy_};
    for (float above : {0.0f, kSecondLockAbove * sy_}) {
        engine::Sprite* lock = engine::Sprite::create("cuthair1_ipad.png");
        lock->setColor(cut_tint);
        lock->setScale(sx_, sy_);
        lock->setPosition(snip_point.x, snip_point.y + above);
        // cut_count rises with each lock and is never lowered here, so names run on from cut to
        // cut: the first snip makes cut_hair_1 and cut_hair_2, the next one starts at 3.
        lock->setName("cut_hair_" + std::to_string(cut_count + 1));
        addChild(lock, 50);
        lock->runAction(engine::MoveTo::create(kFallSeconds, fallTo));
        cut_hair.push_back(lock);
        ++cut_count;
    }
}
