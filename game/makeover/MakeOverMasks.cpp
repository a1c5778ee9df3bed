// The facial treatment's three masks: bottles, brush, towel and shower, painting on, washing off.
#include <algorithm>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/assets/TextureCache.h"
#include "frame/GameState.h"
#include "makeover/MakeOver.h"

namespace {

// Time in seconds for a dropped utensil to glide home in maskEnded; the brush turns back to its
// resting angle over the same second.
constexpr float kReturnSeconds = 1;
// Values of mask_tool[i], naming the utensil the finger holds; 0 means none. tool_state uses 100
// and 200 for plain tools, but the two variables are separate, so the numbers don't clash.
constexpr int kBrushTool = 100;
constexpr int kTowelTool = 200;
constexpr int kShowerTool = 300;
// The shower only works over the lower part of the screen.
constexpr float kShowerCeiling = 525;

// Where each utensil waits in mask mode, and where it is parked out of sight otherwise.
constexpr engine::Vec2 kBottleHome{115, 95}, kBottlePark{115, 95250};
constexpr engine::Vec2 kBrushHome{75, 40}, kBrushPark{75, 40250};
constexpr engine::Vec2 kTowelHome{350, -80}, kTowelPark{350, -80250};
constexpr engine::Vec2 kShowerHome{677, -250}, kShowerPark{677, -250122};
constexpr engine::Vec2 kWaterPark{677, -251220};

const char* const kBottles[] = {"Mask1_bottle.png", "Mask2_bottle.png", "Mask3_bottle.png"};
const char* const kBrushes[] = {"maske_brush1.png", "maske_brush2.png", "maske_brush3.png"};
const char* const kMaskImages[] = {"mask1_ipad.png", "mask2_ipad.png", "mask3_ipad.png"};

// Compares bounding boxes and ignores opacity: a mask or drop faded to 0 still overlaps, so
// callers that care test the opacity themselves.
bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// Subtracts as int and clamps before narrowing, so 2 less 3 gives 0 and not 255. Unlike fade, it
// has no early cut-off.
void lower(engine::Node* node, int by) {
    node->setOpacity(static_cast<std::uint8_t>(std::max(0, node->getOpacity() - by)));
}

// Below 16 a fading thing is gone at once; a step bigger than what is left ends at 0 too,
// never wrapping round to a bright value.
void fade(engine::Node* node, int by) {
    const int o = node->getOpacity();
    // With a step of 3, 16 goes to 13 and then straight to 0.
    node->setOpacity(static_cast<std::uint8_t>(o < 16 ? 0 : std::max(0, o - by)));
}

}  // namespace

// Makes one full set of utensils per mask, all parked. It has to run before chooseBottle or
// parkUtensils, which use the sprites without a null check. Array indexes start at 0, but the
// names count from 1.
void MakeOver::buildMaskUtensils() {
    for (int i = 0; i < kMasks; ++i) {
        towels[i] = addSprite("towel.png", kTowelPark.x, kTowelPark.y, 20);
        towels[i]->setName(std::string("towels_") + std::to_string(i + 1));
        bottles[i] = addSprite(kBottles[i], kBottlePark.x, kBottlePark.y, 20);
        bottles[i]->setName(std::string("bottles_") + std::to_string(i + 1));
        brushes[i] = addSprite(kBrushes[i], kBrushPark.x, kBrushPark.y, 20);
        brushes[i]->setRotation(90);
        brushes[i]->setName(std::string("brushes_") + std::to_string(i + 1));
        showers[i] = addSprite("shower.png", kShowerPark.x, kShowerPark.y, 20);
        showers[i]->setName(std::string("showers_") + std::to_string(i + 1));
    }
}

int MakeOver::maskInUse() const {
    // 20 gives 2, while a plain tool's state such as 200 gives 0, so the mask handlers ignore
    // touches meant for shelf tools.
    return tool_state == 10 || tool_state == 20 || tool_state == 30 ? tool_state / 10 : 0;
}

// ---------------------------------------------------------------- bottles and close

void MakeOver::bottle_1_method(engine::Ref*) {
    chooseBottle(1);
}

void MakeOver::bottle_2_method(engine::Ref*) {
    chooseBottle(2);
}

void MakeOver::bottle_3_method(engine::Ref*) {
    chooseBottle(3);
}

void MakeOver::chooseBottle(int n) {
    if (face_done || state::temp != 1) return;
    for (engine::Sprite* drop : water_drops) drop->setOpacity(0);
    close_menu->setVisible(true);
    setPagingShown(false);
    tool_panel->setEnabled(false);
    tool_panel->setVisible(false);
    const int i = n - 1;
    bottles[i]->setPosition(at(kBottleHome.x, kBottleHome.y));
    brushes[i]->setPosition(at(kBrushHome.x, kBrushHome.y));
    towels[i]->setPosition(at(kTowelHome.x, kTowelHome.y));
    showers[i]->setPosition(at(kShowerHome.x, kShowerHome.y));
    tool_state = n * 10;
    mask_layer->setTexture(engine::TextureCache::getInstance()->addImage(kMaskImages[i]));
    mask_layer->setOpacity(0);
}

void MakeOver::close(engine::Ref*) {
    for (engine::Sprite* drop : water_drops) drop->setOpacity(0);
    close_menu->setVisible(false);
    tool_state = 0;
    parkUtensils();
    // A finished face keeps its shelf away: nothing more is taken from it.
    if (face_done) return;
    tool_panel->setEnabled(true);
    tool_panel->setVisible(true);
    setPagingShown(true);
}

void MakeOver::parkUtensils() {
    for (int i = 0; i < kMasks; ++i) {
        // A utensil still gliding home stops where it is parked.
        for (engine::Sprite* utensil : {bottles[i], brushes[i], towels[i], showers[i]})
            utensil->stopAllActions();
        brushes[i]->setRotation(90);
        bottles[i]->setPosition(at(kBottlePark.x, kBottlePark.y));
        brushes[i]->setPosition(at(kBrushPark.x, kBrushPark.y));
        towels[i]->setPosition(at(kTowelPark.x, kTowelPark.y));
        showers[i]->setPosition(at(kShowerPark.x, kShowerPark.y));
    }
}

// ---------------------------------------------------------------- mask mode touches

void MakeOver::maskBegan(engine::Vec2 p) {
    const int n = maskInUse();
    if (n == 0) return;
    const int i = n - 1;
    // Where boxes overlap, the brush wins over the towel and the towel over the shower.
    if (brushes[i]->getBoundingBox().containsPoint(p))
        mask_tool[i] = kBrushTool;
    else if (towels[i]->getBoundingBox().containsPoint(p))
        mask_tool[i] = kTowelTool;
    else if (showers[i]->getBoundingBox().containsPoint(p))
        mask_tool[i] = kShowerTool;
}

void MakeOver::maskMoved(engine::Vec2 p) {
    const int n = maskInUse();
    if (n == 0) return;
    const int i = n - 1;
    // Goes by the utensil picked up in maskBegan, not by what lies under the finger now, so
    // dragging across another utensil doesn't switch to it.
    switch (mask_tool[i]) {
        case kBrushTool:
            brushMoved(i, p);
            break;
        case kTowelTool:
            towelMoved(i, p);
            break;
        case kShowerTool:
            showerMoved(i, p);
            break;
        default:
            break;
    }
}

void MakeOver::brushMoved(int i, engine::Vec2 p) {
    engine::Sprite* brush = brushes[i];
    // The finger may catch the brush while it is still gliding home; without this the running move
    // would pull it away again.
    brush->stopAllActions();
    brush->setRotation(0);
    brush->setPosition(p);
    // Painting thickens the whole mask at once, by 3 per move event wherever the brush touches it:
    // 85 moves take it from 0 to 255.
    if (overlap(brush, mask_layer) && mask_layer->getOpacity() != 255)
        mask_layer->setOpacity(
            static_cast<std::uint8_t>(std::min(255, mask_layer->getOpacity() + 3)));
}

void MakeOver::towelMoved(int i, engine::Vec2 p) {
    engine::Sprite* towel = towels[i];
    towel->stopAllActions();
    towel->setPosition(p);
    // A drop at 255 is dry after nine moves: eight steps of 30 leave 15, and the ninth ends at 0.
    for (engine::Sprite* drop : water_drops)
        if (overlap(drop, towel)) fade(drop, 30);
}

void MakeOver::showerMoved(int i, engine::Vec2 p) {
    // At or above the ceiling the move is dropped whole: shower and water stay where they were and
    // nothing is rinsed.
    if (p.y >= kShowerCeiling * sy_) return;
    shower_water[i]->setPosition(offset(p, -85, 275));
    engine::Sprite* shower = showers[i];
    shower->stopAllActions();
    shower->setPosition(offset(p, 0, -120));
    const int n = i + 1;
    // Tested on the shower's own box, not the water's. Once the mask has reached 0 this is false,
    // so the steps that depend on it stop.
    const bool washing = overlap(shower, mask_layer) && mask_layer->getOpacity() != 0;
    switch (n) {
        case 1:
            waterRise(1);
            if (washing) {
                lower(mask_layer, 3);
                // Comes on top of the fade in waterRise(1), so the dust loses 6 per washing move:
                // 200 goes to 197, then 194.
                lower(dust_1, 3);
            }
            break;
        case 2:
            waterRise(2);
            if (washing) {
                lower(mask_layer, 3);
                // The white pimples vanish on the first washing move, while the mask itself takes
                // many.
                for (engine::Sprite* pimple : white_pimples) pimple->setOpacity(0);
            }
            break;
        default:
            // Here the water rises while washing or while the shower is off the mask's box; over a
            // mask already at 0 nothing changes.
            if (washing) {
                lower(mask_layer, 3);
                lower(dust_2, 3);
                waterRise(3);
            } else if (!overlap(shower, mask_layer)) {
                waterRise(3);
            }
            break;
    }
}

void MakeOver::waterRise(int n) {
    for (engine::Sprite* drop : water_drops) {
        const int o = drop->getOpacity();
        // Drops brighten by 1 per call, then jump: 239 goes to 240, and 240 to 255. The sum can't
        // overflow the byte.
        drop->setOpacity(static_cast<std::uint8_t>(o < 240 ? o + 1 : 255));
    }
    switch (n) {
        case 1:
            fade(dust_1, 3);
            break;
        case 2:
            fade(dust_2, 1);
            break;
        default:
            for (engine::Sprite* pimple : white_pimples) fade(pimple, 1);
            break;
    }
}

void MakeOver::maskEnded() {
    const int n = maskInUse();
    if (n == 0) return;
    const int i = n - 1;
    switch (mask_tool[i]) {
        case kBrushTool:
            brushes[i]->stopAllActions();
            // Spawn runs both actions together, so the brush moves and turns at the same time.
            brushes[i]->runAction(engine::Spawn::create({
                engine::MoveTo::create(kReturnSeconds, at(kBrushHome.x, kBrushHome.y)),
                engine::RotateTo::create(kReturnSeconds, 90),
            }));
            break;
        case kTowelTool:
            towels[i]->stopAllActions();
            towels[i]->runAction(
                engine::MoveTo::create(kReturnSeconds, at(kTowelHome.x, kTowelHome.y)));
            break;
        case kShowerTool:
            // The water goes at once, while the shower takes a second to glide back.
            shower_water[i]->setPosition(at(kWaterPark.x, kWaterPark.y));
            showers[i]->stopAllActions();
            showers[i]->runAction(
                engine::MoveTo::create(kReturnSeconds, at(kShowerHome.x, kShowerHome.y)));
            break;
        default:
            break;
    }
    // Without this, moves of a later touch that began on no utensil would still drag the old one.
    mask_tool[i] = 0;
}
