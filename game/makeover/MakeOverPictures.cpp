// The pictures the makeover's build reads, for the loading screen to decode ahead of it.
#include "frame/PictureList.h"
#include "makeover/MakeOver.h"

std::vector<std::string> MakeOver::pictures() {
    PictureList list;
    // The room, the princess and what there is to clean off her face.
    list.add({"makeover_bg1.JPG", "makeover_CHARACTER.png", "eye_witheyeball.png",
              "make_over_eyebro.png", "makeover_lips.png", "lips_dark.png", "left_dark.png",
              "right_drak.png", "dark_mask.png", "pimple_Full.png", "pimple_Smallsize.png",
              "piple.png", "red_piple.png", "nose_dot.png", "MakeOver_cap.png", "mask1_ipad.png",
              "plastic.png", "waterdrop11_ipad.png"})
        .range("dust_%d.png", 1, 2)
        .range("drop_%d.png", 1, 5)
        .range("leftsideeyebro%d_ipad.png", 1, 7)
        .range("rightsideeyebro%d_ipad.png", 1, 6);
    // The tools on the shelf and what they carry.
    list.add({"shelf.png",
              "close_btn.png",
              "pre.png",
              "next.png",
              "Icon-Small.png",
              "Eye-Plucer1.png",
              "Eye-Plucer2.png",
              "blackheadremovernose.png",
              "iroll.png",
              "kakdi.png",
              "plate1_ipad.png",
              "dark_remove_mask.png",
              "plastic_blower.png",
              "shower.png",
              "steam.png",
              "towel.png",
              "clock.png",
              "clock_second.png",
              "Mask1_bottle.png",
              "Mask2_bottle.png",
              "Mask3_bottle.png"})
        .range("maske_brush%d.png", 1, kMasks);
    // The corner menu.
    list.add({"defaultbtn.png", "home.png", "menu.png", soundImage(), "hair-salon.png",
              "makeup.png", "dressup.png"});
    return list.take();
}
