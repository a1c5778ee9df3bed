// The hair salon's washing station: pouring bottles, brushing in foam, rinsing, towelling dry.
#include <string>

#include "engine/actions/Actions.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"
#include "hairsalon/hair_sallon.h"

namespace {

// Compares upright rectangles, so the empty corners of a picture count as contact. Opacity plays
// no part: a patch at opacity 0 can still be hit.
bool overlap(const engine::Node* a, const engine::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

struct Pour {
    float restX, restY;  // where the bottle rests on the head
    const char* frames;  // printf pattern of the pour animation
    int frameCount;
    float delay;
};
constexpr Pour kPours[hair_sallon::kProducts] = {
    {330, 930, "shempooa%d_ipad.png", 15, 0.1f},
    {330, 950, "conditioner%d_ipad.png", 9, 0.3f},
    {480, 950, "tonicanim_ipad (%d).png", 16, 0.1f},
};

// How each product foams under the brush and rinses under the shower.
struct Foam {
    int adds;     // per brush move
    // Tested before the addition, so the last step may pass it. Shampoo climbs 0, 2, ... 250 and
    // the other two 0, 5, ... 255, which still fits the byte given to setOpacity. A change to adds
    // means working out that last step again.
    int ceiling;  // a counter above this takes no more
    int floor;    // the shower takes 2 a move while a counter is above this
    // A product is gone when all its levels are under this. Going down by 2 from 255 ends at 1,
    // not 0, hence the limit of 2 for the products that add 5.
    int rinsedBelow;
};
constexpr Foam kFoams[hair_sallon::kProducts] = {
    {2, 249, 0, 1},
    {5, 254, 1, 2},
    {5, 254, 1, 2},
};
constexpr int kRinseStep = 2;

engine::Animation* framesOf(const char* pattern, int count, float delay, unsigned loops = 1) {
    engine::Animation* animation = engine::Animation::create();
    for (int i = 1; i <= count; ++i) animation->addSpriteFrameWithFileName(printed(pattern, i));
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return animation;
}

}  // namespace

void hair_sallon::parkLathers() {
    for (engine::Sprite* lather : lathers) park(lather);
}

// ---------------------------------------------------------------- bottles

void hair_sallon::pickUpBottle(int product) {
    // The three products share one set of counters, so each pick-up starts the foaming from zero.
    foam_level.fill(0);
    // State 0 makes brushMoved and showerMoved skip the shampoo, and keeps stop_anim from taking a
    // conditioner pour for a shampoo one.
    if (product == Conditioner) shampoo_state = 0;
    const int state = product == Shampoo       ? shampoo_state
                      : product == Conditioner ? conditioner_state
                                               : tonic_state;
    // State 1 means bottleMoved has already set the bottle on the head. In state 0 or 2 the bottle
    // is picked up without pouring.
    if (!(overlap(bottles[product], head_target) && state == 1)) return;
    // The pour: nothing may interrupt it.
    closeEyes();
    // The callback that ends the sequence turns touches on again, through stop_anim or
    // remove_drop_method. Any new ending has to do the same.
    stopTakingTouches();
    const Pour& pour = kPours[product];
    engine::Sprite* bottle = bottles[product];
    bottle->runAction(engine::Sequence::create({
        engine::Animate::create(framesOf(pour.frames, pour.frameCount, pour.delay)),
        engine::CallFunc::create([this, product] {
            if (product == Tonic)
                remove_drop_method();
            else
                stop_anim();
        }),
    }));
}

void hair_sallon::bottleMoved(int product) {
    if (!overlap(bottles[product], head_target)) return;
    int& state = product == Shampoo       ? shampoo_state
                 : product == Conditioner ? conditioner_state
                                          : tonic_state;
    // Overwrites 2 as well as 0: a bottle brought back to the head has to pour again before brush
    // and shower work on its foam.
    state = 1;
    bottles[product]->setPosition(at(kPours[product].restX, kPours[product].restY));
}

// Ends the pour for shampoo and conditioner. It isn't told which bottle poured, so it looks for
// the state that is still 1 and moves it to 2, the state in which brush and shower act.
void hair_sallon::stop_anim() {
    setTouchEnabled(true);
    if (shampoo_state == 1) {
        shampoo_state = 2;
        bottles[Shampoo]->stopAllActions();
        bottles[Shampoo]->setPosition(at(370, 150));
        shampoo_button->setVisible(true);
        shampoo_button->setEnabled(true);
        setShelfScrolling(true);
        lathers[Shampoo]->setPosition(at(410, 910));
        shampoo_held = 0;
        openEyes();
    }
    if (conditioner_state == 1) {
        conditioner_state = 2;
        bottles[Conditioner]->stopAllActions();
        bottles[Conditioner]->setPosition(at(370, 150));
        setShelfScrolling(true);
        lathers[Conditioner]->setPosition(at(445, 797));
        conditioner_held = 0;
        openEyes();
    }
}

void hair_sallon::remove_drop_method() {
    setTouchEnabled(true);
    openEyes();
    bottles[Tonic]->setRotation(0);
    tonic_state = 2;
    tonic_held = 0;
    lathers[Tonic]->setPosition(at(374, 880));
    bottles[Tonic]->setPosition(at(370, 150));
}

// ---------------------------------------------------------------- brush

void hair_sallon::brushTouched() {
    // Only the picture fades; foam_level keeps its count. A shampoo patch at 40 vanishes here and
    // comes back at 42 on the next brush move over it.
    for (engine::Sprite* patch : shampoo_foam) patch->setOpacity(0);
    for (engine::Sprite* patch : conditioner_foam) patch->setOpacity(0);
}

void hair_sallon::brushMoved() {
    // Patches 2 and 3 lie on the lower hair; short lower hair has none.
    const bool reachable[kPatches] = {true, hair_length[RightBottom] != kShort,
                                      hair_length[LeftBottom] != kShort};
    auto work = [&](int product, std::array<engine::Sprite*, kPatches>& patches) {
        const Foam& foam = kFoams[product];
        for (int i = 0; i < kPatches; ++i) {
            if (!reachable[i] || !overlap(brush, patches[i])) continue;
            // The shampoo lather goes at the first contact with a reachable patch, even a full
            // one. The other lathers go only when the patch still takes foam.
            if (product == Shampoo) park(lathers[Shampoo]);
            if (foam_level[i] > foam.ceiling) continue;
            if (product != Shampoo) park(lathers[product]);
            foam_level[i] += foam.adds;
            patches[i]->setOpacity(static_cast<std::uint8_t>(foam_level[i]));
        }
    };
    if (shampoo_state == 2) work(Shampoo, shampoo_foam);
    if (tonic_state == 2) {
        work(Tonic, tonic_cream);
        bool full = true;
        for (const engine::Sprite* cream : tonic_cream) full = full && cream->getOpacity() == 255;
        if (full) {
            // The counter stays at 255, above the ceiling of 254, so more brushing can't lift this
            // opacity back to 255 and start the steam again.
            tonic_cream[0]->setOpacity(254);  // so the steam comes once
            brush->setPosition(at(547, 85));
            take_steam();
            stopTakingTouches();
        }
    }
    if (conditioner_state == 2) work(Conditioner, conditioner_foam);
}

// ---------------------------------------------------------------- shower

void hair_sallon::showerMoved() {
    for (engine::Sprite* drop : water_drops) drop->setOpacity(255);
    short_hair_rule();
    closeEyes();
    // Above this height the shower stays where it was, but the loop below still rinses at its last
    // spray position.
    if (touch_point.y < 876 * sy_) {
        parkLathers();
        shower->setPosition(touch_point.x + 200 * sx_, touch_point.y + 150 * sy_);
        // Rinsing is tested against this probe, not against the shower picture, which sits up and
        // to the right of the finger.
        spray_probe->setPosition(touch_point.x - 100 * sx_, touch_point.y + 10 * sy_);
        shower_water->setPosition(touch_point.x - 100 * sx_, touch_point.y + 50 * sy_);
    }
    std::array<engine::Sprite*, kPatches>* patchesOf[kProducts] = {&shampoo_foam, &conditioner_foam,
                                                                   &tonic_cream};
    int* states[kProducts] = {&shampoo_state, &conditioner_state, &tonic_state};
    for (int product : {Shampoo, Conditioner, Tonic}) {
        if (*states[product] != 2) continue;
        for (engine::Sprite* drop : water_drops) drop->setOpacity(255);
        const Foam& foam = kFoams[product];
        for (int i = 0; i < kPatches; ++i) {
            engine::Sprite* patch = (*patchesOf[product])[i];
            if (!overlap(spray_probe, patch)) continue;
            // Conditioner falls 255, 253, ... 3, 1 and stops, since 1 is not above its floor. The
            // next move sets the opacity to 0 and leaves the counter at 1. With no floor the
            // counter would drop below zero and the cast would make the patch opaque.
            if (foam_level[i] > foam.floor) {
                foam_level[i] -= kRinseStep;
                patch->setOpacity(static_cast<std::uint8_t>(foam_level[i]));
            } else {
                patch->setOpacity(0);
            }
        }
        // All counters have to be low, not just those under the spray. Patches never brushed sit
        // at 0 and don't hold it up.
        bool rinsed = true;
        for (int level : foam_level) rinsed = rinsed && level < foam.rinsedBelow;
        if (!rinsed) continue;
        *states[product] = 0;
        if (product == Conditioner)
            for (engine::Sprite* s : shine) s->setVisible(true);
    }
}

void hair_sallon::showerPutBack() {
    shower->setPosition(at(868, 280));
    shower_water->setPosition(at(384, 51200));
    const float settled[kDrops][2] = {{222, 723}, {198, 476}, {547, 759}, {571, 508}};
    for (int i = 0; i < kDrops; ++i) water_drops[i]->setPosition(at(settled[i][0], settled[i][1]));
}

// ---------------------------------------------------------------- towel

void hair_sallon::towelTouched() {
    for (auto* group : {&shampoo_foam, &conditioner_foam, &tonic_cream})
        for (engine::Sprite* patch : *group) patch->setOpacity(0);
}

void hair_sallon::towelMoved() {
    short_hair_rule();
    parkLathers();
    towel->setPosition(touch_point.x + 100 * sx_, touch_point.y + 300 * sy_);
    closeEyes();
    // A wiped drop stays clear until showerMoved sets it back to 255.
    for (engine::Sprite* drop : water_drops)
        if (overlap(towel, drop)) drop->setOpacity(0);
}

// ---------------------------------------------------------------- steam

void hair_sallon::take_steam() {
    brush->setPosition(at(547, 85));
    struct Puff {
        const char* image;
        float x, y;
        int z;
    };
    const Puff puffs[4] = {{"steam_ipad.png", 363, 854, 15},
                           {"steamleft_ipad.png", 375, 860, -1},
                           {"steamright_ipad.png", 365, 854, -1},
                           {"steam1_ipad.png", 363, 815, 14}};
    for (int i = 0; i < 4; ++i) {
        steam[i] = addSprite(puffs[i].image, puffs[i].x, puffs[i].y, puffs[i].z);
        steam[i]->setName("steam_" + std::to_string(i + 1));
    }
    // Five frames of 0.1 second, 15 times over, give 7.5 seconds of steam. Only then does
    // release_steam hand touches back.
    steam[3]->runAction(engine::Sequence::create({
        engine::Animate::create(framesOf("steam%d_ipad.png", 5, 0.1f, 15)),
        engine::CallFunc::create([this] { release_steam(); }),
    }));
    stopTakingTouches();
}

void hair_sallon::release_steam() {
    setTouchEnabled(true);
    steam[3]->stopAllActions();
    for (engine::Sprite* puff : steam) park(puff);
    openEyes();
}
