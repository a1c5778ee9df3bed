// The globals the scenes share for the process's life: routing, sound, shelves, the carried look.
#pragma once

// The game state: plain globals that the scenes hand to each other for as long as the process
// lives. Initialised when the library is loaded, never saved, never reset. They live in namespace
// `state`, so that a scene's own `tag` or `temp` can never be mistaken for one of them; their
// names, unqualified, are outward (the dump, the driver's `set`), so they keep their spelling.

namespace engine {
class Action;
class Animation;
class ParticleSystem;
class RefString;
}  // namespace engine
class SlidingLayer;

namespace state {

// Sound and routing.
extern int Sound_int;  // sound on (1) or off (0); launch sets it to 1
extern int one_h;      // hair salon chosen (only the salon's own reset button sets it)
extern int two_mk;     // make-up studio chosen
extern int three_mo;   // makeover chosen
extern int four_d;     // dress-up chosen

// View scale and shelves.
extern float ScalePixels;  // the host's last view-scale number, minus 1
extern int temp;           // 2 while a sliding shelf is touched or dragged, else 1

// The look carried between the make-up studio and the dress-up room; a colour counts as set
// only when all three components are greater than 0.
extern int hair_r, hair_g, hair_b;
extern int lip_r, lip_g, lip_b;
extern int blush_r, blush_g, blush_b;
extern int eyeshedow_r, eyeshedow_g, eyeshedow_b;
extern int eyeliner_r, eyeliner_g, eyeliner_b;
extern int eyelesh_r, eyelesh_g, eyelesh_b;
extern int eyebrow_r, eyebrow_g, eyebrow_b;
extern int eye_r, eye_g, eye_b;
extern int var_lip;        // 0 untouched, 1 "none" picked, 2 a colour picked
extern int var_blush;      // the same for blush
extern int var_eyeshedow;  // 1 once any eye-shadow swatch was picked
extern int var_hair;       // hair style worn
extern int var_crown;      // crown (hair band) worn
extern int var_earing;     // earrings worn
extern int enter_makeup;   // 1 when the hair style was last chosen in make-up
extern int enter_dressup;  // 1 when the hair style was last chosen in dress-up

// Dress-up wardrobe.
extern int var_dress;
extern int var_wing;
extern int var_breslet;
extern int var_shoues;
extern int var_neckless;
extern int var_hair_color;
extern int chk_turn;                      // open item panel: 1 dress … 9 hair colour; 0 none
extern engine::RefString* wing1;          // image file of the worn wings
extern engine::Animation* anim_fly;       // the wings' flapping animation
extern engine::Action* hair_animate_fly;  // the running action built from anim_fly

// Hair salon.
extern SlidingLayer* slidingLayer_hairsallon;
extern SlidingLayer* slidingLayer_color;
extern engine::ParticleSystem* shower_partical_1;
extern int tag;  // hair colour picked on the colour shelf, 1 … 23; 0 none

}  // namespace state

// Makes every global above known by its name to the engine's directory of globals (the
// driver's dump and its `set` command). Idempotent.
void registerGameState();
