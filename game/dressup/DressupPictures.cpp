// The pictures the dress-up room's build reads, for the loading screen to decode ahead of it.
#include "dressup/Dressup.h"
#include "frame/GameState.h"
#include "frame/PictureList.h"

std::vector<std::string> Dressup::pictures() {
    PictureList list;
    // The room, the princess and what she wears now.
    list.add({"dressup_bg1.png", "hairsalon_bg2.jpg", "hairsalon_cloud.png",
              "Bridle_princess_bodyfull_ipad.png"})
        .one("Bridel_makeover_full_wings%d_ipad.png", state::var_wing)
        .one("Bridel_makeover_bracelate%d_ipad.png", state::var_breslet)
        .one("Bridle_princess_shoes%d_ipad.png", state::var_shoues)
        .one("Bridle_princess_clothes%d_ipad.png", state::var_dress)
        .one("Bridle_princess_nacklaces%d_ipad.png", state::var_neckless)
        .one("Bridle_princess_earring%d_ipad.png", state::var_earing)
        .one("Bridle_princess_fullcrown%d_ipad.png", state::var_crown)
        .one("Bridle_princess_hair%d_ipad0.png.png", state::var_hair);
    // Her face, carried over from the make-up studio.
    list.add({"dressup_eye1_ipad.png", "kiki.png", "dressup_eyeshade.png", "dressup_eyelesh.png",
              "dressup_eyeliner.png", "dressup_eyebro.png", "dressup_newblush.png",
              "dressup_lips.png.png"});
    // The wardrobe's furniture, its categories and its side panels' sheets.
    list.add({"penal.png", "close_btn.png", "pre.png", "next.png"})
        .add({"dress.png", "neckles.png", "earrings.png", "braclet.png", "shoes.png", "wings.png",
              "crown.png", "hair.png", "colorbotle.png"})
        .add({"side_dress.png", "side_neckless.png", "side_earing.png", "side_breselet.png",
              "side_shoues.png", "side_wing.png", "side_crown.png", "side_hair.png"})
        .range("hair_color_%d.png", 1, kHairColours);
    // The corner menu.
    list.add({"defaultbtn.png", "home.png", "menu.png", soundImage(), "hair-salon.png",
              "makover.png", "makeup.png"});
    return list.take();
}
