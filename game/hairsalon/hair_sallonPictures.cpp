// The pictures the hair salon's build reads, for a loading screen to decode ahead of it.
#include "frame/PictureList.h"
#include "hairsalon/hair_sallon.h"

// Gathers the file names of the salon's pictures into one list and returns it, without loading
// anything itself. For the hair it names the long, plain picture of each piece, the short big-roll
// pictures of the two middle pieces and the long double braids. The other styles and lengths are
// not listed; the cutting and styling code asks the texture cache for those when a piece changes.
// Numbered series are added as a pattern with its bounds.
std::vector<std::string> hair_sallon::pictures() {
    // Each name has to match its file letter for letter, so odd spellings such as toniccccc.png
    // must stay. A picture added to the build needs its name here too if it is to be decoded
    // ahead.
    PictureList list;
    // The salon, the princess and her hair pieces.
    list.add({"haisalon_bg1.png",
              "hairsalon_bg2.png",
              "hairsalon_cloud.png",
              "hair_sallon_character_ipad.png",
              "hair_sallon_eye_ipad.png",
              "hair_sallon_eye_close_ipad.png",
              "up_left_back_hair.png",
              "up_right_back_hair.png",
              "left_hairstyleback1_ipad.png",
              "right_hairstyleback1_ipad.png",
              "left_hairstyle3_ipad.png",
              "left_hairstyle010_ipad.png",
              "left_hairstyle11_ipad.png",
              "left_bigrollhair11_ipad.png",
              "bigrollhair4_ipad.png",
              "hairstyle3_ipad.png",
              "hairstyle6_ipad.png",
              "hairstyle13_ipad.png",
              "choti_left1_ipad.png",
              "choti_right_1.png"})
        .range("shinehair%d_ipad.png", 1, 4);
    // Foam, creams and water.
    list.add({"bubble3_ipad.png", "bubble4_ipad.png", "bubble5_ipad.png", "shenpooa16_ipad.png",
              "conditioner10_ipad.png", "colorecream1_ipad.png", "condisnr_bbl_ipad.png",
              "water5.png", "Hairwash_waterdrop.png"})
        .range("tonic_cream%d_ipad.png", 1, 3);
    // The tools on the shelf, the colour swatches and what the tools carry.
    list.add({"shelf.png",
              "close_btn.png",
              "Icon-Small.png",
              "Icon@2x.png",
              "Hairwash_Shampoo.png",
              "Hairwash_comb.png",
              "Hairwash_conditionor.png",
              "Hairwash_curl.png",
              "Hairwash_dryer.png",
              "Hairwash_hairbrush.png",
              "Hairwash_sciccer.png",
              "Hairwash_shower.png",
              "Hairwash_strigtner.png",
              "Hairwash_tonic.png",
              "Hairwash_towel.png",
              "bigroller.png",
              "smallroller.png",
              "single.png",
              "double.png",
              "shempooooo.png",
              "conditionarrrrrr.png",
              "toniccccc.png"})
        .range("%d.png", 1, 23);
    // The corner menu.
    list.add({"defaultbtn.png", "home.png", "menu.png", soundImage(), "reset.png", "makover.png",
              "makeup.png", "dressup.png"});
    // The collected names leave the local list here, so nothing may be added after this.
    return list.take();
}
