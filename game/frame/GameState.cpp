// The game state's globals, their starting values, and their registration by name with the engine.
#include "frame/GameState.h"

#include <string>

#include "engine/base/RefString.h"
#include "engine/core/Globals.h"

namespace state {

// Defines the globals through which the scenes pass on choices, and gives them to the engine's
// directory under their own names. All start from constants, so they are ready before any code
// runs. registerGameState passes addresses and reading functions rather than copies. A new integer
// needs its definition here, its extern in the header and a row in the table below to be found by
// name.
int Sound_int = 0;
int one_h = 0;
int two_mk = 0;
int three_mo = 0;
int four_d = 0;

float ScalePixels = 100.0f;
// Starts at 1 because the dress-up choice handlers ignore taps at any other value.
int temp = 1;

int hair_r = 0, hair_g = 0, hair_b = 0;
int lip_r = 0, lip_g = 0, lip_b = 0;
int blush_r = 0, blush_g = 0, blush_b = 0;
int eyeshedow_r = 0, eyeshedow_g = 0, eyeshedow_b = 0;
int eyeliner_r = 0, eyeliner_g = 0, eyeliner_b = 0;
int eyelesh_r = 0, eyelesh_g = 0, eyelesh_b = 0;
int eyebrow_r = 0, eyebrow_g = 0, eyebrow_b = 0;
int eye_r = 0, eye_g = 0, eye_b = 0;
int var_lip = 0;
int var_blush = 0;
int var_eyeshedow = 0;
// Wardrobe numbers count from 1 and go straight into file names, so the starting 2 makes
// pictures() list "Bridle_princess_hair2_ipad0.png.png".
int var_hair = 2;
int var_crown = 1;
int var_earing = 1;
int enter_makeup = 0;
int enter_dressup = 0;

int var_dress = 2;
int var_wing = 2;
int var_breslet = 1;
int var_shoues = 1;
int var_neckless = 1;
// Stays 0 until a hair colour is tapped in the dress-up room; more_color stores only numbers from
// 1 up.
int var_hair_color = 0;
int chk_turn = 0;
// Once set by the wings code, each of these three pointers owns a reference, so replace them
// through holdInGlobal rather than by plain assignment.
engine::RefString* wing1 = nullptr;
engine::Animation* anim_fly = nullptr;
engine::Action* hair_animate_fly = nullptr;

SlidingLayer* slidingLayer_hairsallon = nullptr;
SlidingLayer* slidingLayer_color = nullptr;
engine::ParticleSystem* shower_partical_1 = nullptr;
int tag = 0;

}  // namespace state

namespace {

// A reference shows as its kind, or as nothing when it is null.
template <class T>
std::function<std::string()> describeAs(T* const& reference, const char* kind) {
    // Captures the global itself, not its present value, so each call reports the pointer as it is
    // then. A copy would go on reporting the null found at registration. Pass only variables that
    // outlive the directory.
    return [&reference, kind] { return reference ? std::string(kind) : std::string(); };
}

}  // namespace

void registerGameState() {
    using namespace state;
    auto& globals = engine::Globals::getInstance();
    if (globals.get("Sound_int")) return;

    struct IntEntry {
        const char* name;
        int* variable;
    };
    const IntEntry ints[] = {
        {"Sound_int", &Sound_int},
        {"one_h", &one_h},
        {"two_mk", &two_mk},
        {"three_mo", &three_mo},
        {"four_d", &four_d},
        {"temp", &temp},
        {"hair_r", &hair_r},
        {"hair_g", &hair_g},
        {"hair_b", &hair_b},
        {"lip_r", &lip_r},
        {"lip_g", &lip_g},
        {"lip_b", &lip_b},
        {"blush_r", &blush_r},
        {"blush_g", &blush_g},
        {"blush_b", &blush_b},
        {"eyeshedow_r", &eyeshedow_r},
        {"eyeshedow_g", &eyeshedow_g},
        {"eyeshedow_b", &eyeshedow_b},
        {"eyeliner_r", &eyeliner_r},
        {"eyeliner_g", &eyeliner_g},
        {"eyeliner_b", &eyeliner_b},
        {"eyelesh_r", &eyelesh_r},
        {"eyelesh_g", &eyelesh_g},
        {"eyelesh_b", &eyelesh_b},
        {"eyebrow_r", &eyebrow_r},
        {"eyebrow_g", &eyebrow_g},
        {"eyebrow_b", &eyebrow_b},
        {"eye_r", &eye_r},
        {"eye_g", &eye_g},
        {"eye_b", &eye_b},
        {"var_lip", &var_lip},
        {"var_blush", &var_blush},
        {"var_eyeshedow", &var_eyeshedow},
        {"var_hair", &var_hair},
        {"var_crown", &var_crown},
        {"var_earing", &var_earing},
        {"enter_makeup", &enter_makeup},
        {"enter_dressup", &enter_dressup},
        {"var_dress", &var_dress},
        {"var_wing", &var_wing},
        {"var_breslet", &var_breslet},
        {"var_shoues", &var_shoues},
        {"var_neckless", &var_neckless},
        {"var_hair_color", &var_hair_color},
        {"chk_turn", &chk_turn},
        {"tag", &tag},
    };
    for (const IntEntry& e : ints) globals.registerInt(e.name, e.variable);
    globals.registerFloat("ScalePixels", &ScalePixels);
    globals.registerReference("wing1", [] { return wing1 ? wing1->text() : std::string(); });
    globals.registerReference("anim_fly", describeAs(anim_fly, "Animation"));
    globals.registerReference("hair_animate_fly", describeAs(hair_animate_fly, "Action"));
    globals.registerReference("slidingLayer_hairsallon",
                              describeAs(slidingLayer_hairsallon, "SlidingLayer"));
    globals.registerReference("slidingLayer_color", describeAs(slidingLayer_color, "SlidingLayer"));
    globals.registerReference("shower_partical_1", describeAs(shower_partical_1, "ParticleSystem"));
}
