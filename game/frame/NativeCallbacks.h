// The host's callbacks into the game, run on the GL thread: view scale and AdColony notices.
#pragma once

#include <optional>
#include <string>

// The host's callbacks into the game, run on the GL thread.

// The host asks the running scene to keep n % of the screen height (n read from text). A text
// without digits, or an n outside 1 … 100, is logged and ignored: the scene keeps its scale.
void ScaleMyView(const std::string& text);
void isAdColonyAdAvailable();
void AdColonyVideoShown();

// Reads text as a decimal integer: optional leading blanks and a sign, then digits; no digits
// gives nothing, and a number past the int range is clamped to it.
std::optional<int> parseScaleNumber(const std::string& text);

// Squeezes the running scene vertically by ScalePixels, about its top or bottom edge.
void applyViewScale();
