// The table from the routine names a manifest line uses to the functions that draw them.
#include "Routines.h"

#include <map>

#include "Dressup.h"
#include "FaceLayers.h"
#include "Figure.h"
#include "Makeup.h"
#include "Salon.h"
#include "Sky.h"
#include "Tools.h"
#include "Ui.h"

namespace assetgen::draw {

// Turns the name of a drawing routine, as a manifest line gives it, into the function that draws
// the asset. The names and functions sit in one table that is built on the first call and only
// read afterwards, so a lookup costs no rebuilding. The caller gets a plain function pointer and
// calls it with the canvas and the asset's spec; nothing is drawn here. A name that is not in the
// table gives null, so the caller has to test the result before calling it.
Routine findRoutine(const std::string& name) {
    // To add a routine, declare it with the Routine signature in one of the headers above and give
    // it a row here; a function of another signature does not compile. Keys must be unique: a
    // repeated key is no compile error, the map just keeps a single row for it. A key need not
    // resemble the function's name, as "clock" leads to clockFace and "room_bg" to roomBackground,
    // so renaming a function leaves manifests valid while renaming a key does not.
    static const std::map<std::string, Routine> routines = {
        // interface
        {"round_button", roundButton},
        {"pill_button", pillButton},
        {"level_button", levelButton},
        {"category_button", categoryButton},
        {"swatch_none", swatchNone},
        {"app_icon", appIcon},
        {"spark", spark},
        {"star_particle", starParticle},
        {"shelf", shelf},
        // skies and title pictures
        {"night_sky", nightSky},
        {"star_overlay", starOverlay},
        {"moon", moon},
        {"cloud", cloud},
        {"day_sky", daySky},
        {"splash", splash},
        {"loading", loading},
        // the princess
        {"menu_princess", menuPrincess},
        {"face", faceCharacter},
        {"brows", browsLayer},
        {"eye_shadow", eyeShadowLayer},
        {"eyeliner", eyelinerLayer},
        {"lashes", lashesLayer},
        {"lash_piece", lashPiece},
        {"eye_whites", eyeWhitesLayer},
        {"irises", irisesLayer},
        {"lips", lipsLayer},
        {"lips_natural", naturalLips},
        {"blush", blushLayer},
        // make-up studio
        {"earrings_face", earringsOnFace},
        {"makeup_hair", makeupHair},
        {"makeup_crown", makeupCrown},
        {"blush_swatch", blushSwatch},
        {"blush_brush", blushBrush},
        {"lipstick", lipstick},
        {"shadow_swatch", shadowSwatch},
        {"shadow_pen", shadowPen},
        {"brow_swatch", browSwatch},
        {"brow_brush", browBrush},
        {"liner_pen", linerPen},
        {"eye_swatch", eyeSwatch},
        {"hair_swatch", hairSwatch},
        {"hair_lock", hairLock},
        {"mascara", mascara},
        {"earring_thumb", earringThumb},
        {"crown_thumb", crownThumb},
        // dress-up room
        {"dressing_room", dressingRoom},
        {"body", body},
        {"wings", wings},
        {"bracelet", bracelet},
        {"shoes", shoes},
        {"dress", dress},
        {"necklace", necklace},
        {"dress_earrings", dressEarrings},
        {"dress_crown", dressCrown},
        {"dress_hair", dressHair},
        {"side_panel", sidePanel},
        {"dress_thumb", dressThumb},
        {"necklace_thumb", necklaceThumb},
        {"bracelet_thumb", braceletThumb},
        {"shoes_thumb", shoesThumb},
        {"wings_thumb", wingsThumb},
        {"hair_thumb", hairThumb},
        // hair salon
        {"salon_room", salonRoom},
        {"salon_princess", salonPrincess},
        {"salon_eyes", salonEyes},
        {"hair_piece", hairPiece},
        {"hair_crown", hairCrown},
        {"braid", braid},
        {"cut_hair", cutHair},
        {"bottle", bottle},
        {"bottle_pour", bottlePour},
        {"comb", comb},
        {"dryer", dryer},
        {"scissors", scissors},
        {"straightener", straightener},
        {"curler", curler},
        {"roller", roller},
        {"braid_tool", braidTool},
        {"hairbrush", hairbrush},
        {"salon_shower", salonShower},
        {"water_stream", waterStream},
        {"foam", foam},
        {"lather", lather},
        {"shine", shine},
        {"steam_puff", steamPuff},
        // makeover
        {"room_bg", roomBackground},
        {"face_mask", faceMask},
        {"dust", dust},
        {"nose_dots", noseDots},
        {"shower_cap", showerCap},
        {"dark_circle", darkCircle},
        {"pimple", pimple},
        {"stray_hair", strayHair},
        {"dark_lips", darkLips},
        {"lip_mask", lipMask},
        {"plastic_film", plasticFilm},
        // tools
        {"blackhead_tool", blackheadTool},
        {"tweezers", tweezers},
        {"steamer", steamer},
        {"pimple_tool", pimpleTool},
        {"pimple_tool_small", pimpleToolSmall},
        {"iron_roll", ironRoll},
        {"plate", plate},
        {"film_blower", filmBlower},
        {"lip_mask_tube", lipMaskTube},
        {"mask_bottle", maskBottle},
        {"mask_brush", maskBrush},
        {"towel", towel},
        {"hand_shower", handShower},
        {"cucumber", cucumber},
        {"clock", clockFace},
        {"clock_hand", clockHand},
        {"water_drop", waterDrop},
    };
    // The match is exact, with case and underscores counted: "hair_piece" finds hairPiece, while
    // "hairPiece" finds nothing. The map is const, so find is used; operator[] would need to
    // insert a null row for an unknown name.
    auto it = routines.find(name);
    // An unknown name is reported only by this null; calling through it would be undefined
    // behaviour.
    return it == routines.end() ? nullptr : it->second;
}

}  // namespace assetgen::draw
