// runDemoTour: the headless demo's screenshot of every reachable scene and its contact sheet.
#pragma once

#include <string>
#include <vector>

#include "Driver.h"

namespace driver {

// The headless demo: plays through every scene a player can reach (splash, main menu, section
// selection, loading screen and each activity), taking a screenshot of each named after the
// scene it shows, then one contact sheet of them all. Returns the pictures written (the sheet
// last); empty when nothing could be drawn (the reason is in `why`).
std::vector<std::string> runDemoTour(Options options, const std::string& folder, std::string& why);

}  // namespace driver
