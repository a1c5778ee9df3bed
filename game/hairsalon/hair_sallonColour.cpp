// The hair salon's colour shelf: swatch tints, the shelf swap and colouring the touched pieces.
#include "engine/actions/Actions.h"
#include "frame/GameState.h"
#include "hairsalon/hair_sallon.h"

namespace {

// Opens the colour shelf, remembers which swatch was picked and paints the hair under a touch. The
// steps are linked by tag: picking a swatch stores its number there, and a later touch on the hair
// turns that number into a tint. Eight markers, moved and turned when the shelf opens, decide
// which sprites a touch reaches.
constexpr float kPulseSeconds = 0.3f;

}  // namespace

// Swatch numbers count from 1, so swatch 1 reads entry 0. Outside 1 to kSwatches it returns false
// and leaves tint as it was; closeStation relies on this when it sets tag to 0.
bool hair_sallon::swatchTint(int swatch, engine::Color3B& tint) {
    if (swatch < 1 || swatch > kSwatches) return false;
    tint = hair_colours::kSalonShelf[static_cast<std::size_t>(swatch - 1)];
    return true;
}

void hair_sallon::color_method(engine::Ref*) {
    if (!shelfAtRest()) return;
    park(too_short_label);
    colour_mode = 1;
    openEyes();
    placeMarkers({{RightTop, 248, 800},
                  {RightMiddle, 200, 579},
                  {RightBottom, 200, 325},
                  {LeftTop, 433, 837},
                  {LeftMiddle, 593, 635},
                  {LeftBottom, 545, 312},
                  {RightBack, 300, 386},
                  {LeftBack, 465, 390}});
    markers[RightTop]->setRotation(20);
    markers[LeftTop]->setRotation(300);
    backMarkersCovering();
    tool_panel->setVisible(false);
    tool_panel->setEnabled(false);
    close_button->setPosition(at(662, 650));
    colour_shelf->setTouchEnabled(true);
    colour_shelf->setVisible(true);
}

void hair_sallon::more_color(engine::Ref* sender) {
    if (!shelfAtRest()) return;
    auto* chosen = dynamic_cast<engine::Node*>(sender);
    if (!chosen) return;
    state::tag = chosen->getTag();
    const float s = (sx_ + sy_) / 2;
    for (engine::MenuItemImage* swatch : swatches) {
        swatch->stopAllActions();
        if (swatch == chosen) {
            swatch->runAction(engine::RepeatForever::create(
                engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, s),
                                          engine::ScaleTo::create(kPulseSeconds, 1.2f * s)})));
        } else {
            swatch->setScale(sx_, sy_);
        }
    }
}

void hair_sallon::colourTouched() {
    engine::Color3B tint;
    if (!swatchTint(state::tag, tint)) return;
    // Markers that overlap colour every region they stand for.
    struct Region {
        int marker;
        std::array<engine::Sprite*, 3> nodes;
    };
    const Region regions[] = {
        {LeftTop, {pieces[LeftTop], left_crown, left_braid}},
        {LeftMiddle, {pieces[LeftMiddle], left_roll_overlay, left_braid}},
        {LeftBottom, {pieces[LeftBottom], left_braid, nullptr}},
        {RightTop, {pieces[RightTop], right_crown, right_braid}},
        {RightMiddle, {pieces[RightMiddle], right_roll_overlay, right_braid}},
        {RightBottom, {pieces[RightBottom], right_braid, nullptr}},
        {RightBack, {pieces[RightBack], nullptr, nullptr}},
        {LeftBack, {pieces[LeftBack], nullptr, nullptr}},
    };
    for (const Region& region : regions) {
        if (!markers[region.marker]->getBoundingBox().containsPoint(touch_point)) continue;
        for (engine::Sprite* node : region.nodes)
            if (node) node->setColor(tint);
    }
}
