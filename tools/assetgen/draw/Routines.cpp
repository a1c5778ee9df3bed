#include "Routines.h"

#include <map>

#include "Figure.h"
#include "Placeholder.h"
#include "Sky.h"
#include "Ui.h"

namespace assetgen::draw {

Routine findRoutine(const std::string& name) {
    static const std::map<std::string, Routine> routines = {
        {"plain", plain},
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
    };
    auto it = routines.find(name);
    return it == routines.end() ? nullptr : it->second;
}

}  // namespace assetgen::draw
