// The pictures the make-up studio's build reads, for the loading screen to decode ahead of it.
#include "frame/GameState.h"
#include "frame/PictureList.h"
#include "makeup/MakeUp.h"

std::vector<std::string> MakeUp::pictures() {
    PictureList list;
    // The studio, the princess and the layers of her face.
    list.add({"makeup_bg1.jpg", "Makeup_character.png", "eye_witheyeball.png", "eye_ball.png",
              "eyebro.png", "eye_broder_new.png", "eyeshade.png", "newblush.png", "lips.png",
              "hairben.png"})
        .one("hair_%d.png", state::var_hair)
        .one("makeup_crown%d.png", state::var_crown)
        .one("earing_full_%d.png", state::var_earing)
        .range("left_lash_%i.png", 1, kLashPieces)
        .range("right_lash_%i.png", 1, kLashPieces);
    // The brushes that follow the finger, and the sparks they leave.
    list.add({"blush_brush_1.png", "eye_bro_brush_1.png", "eye_showdow_pen_1.png", "Icon.png",
              "fire.png"});
    // The shelf, its category sliders and the swatches of every panel.
    list.add({"shelf.png", "close_btn.png", "pre.png", "next.png", "noimage.png",
              "eyecolor_slider.png", "blush_slider.png", "eyeshadow_slider.png",
              "lipstick_slider.png", "Eyebraw_slider.png", "eyeliner_slider.png",
              "Eyelesh_slider.png", "Hair_slider.png", "hair_color.png", "Earrings_slider.png",
              "side_earing.png", "side_crown.png"})
        .range("blush_brush_image_%i.png", 2, kSwatches)
        .range("eye_bro_box_%i.png", 1, 5)
        .range("eye_ball_box_%i.png", 1, kSwatches)
        .range("lash_box_%i.png", 1, kSwatches)
        .range("eyeliner%i.png", 1, kSwatches)
        .range("eye_shadow_box_pen_%i.png", 1, kSwatches)
        .range("lipstick_box_%i.png", 1, kSwatches)
        .range("hair_box_%i.png", 1, 5)
        .range("hair_color_%i.png", 1, 23);
    // The corner menu.
    list.add({"defaultbtn.png", "home.png", "menu.png", soundImage(), "hair-salon.png",
              "makover.png", "dressup.png"});
    return list.take();
}
