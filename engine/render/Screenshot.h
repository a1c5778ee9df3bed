// saveFramePNG: the last frame drawn to the window, written as a PNG.
#pragma once

#include <string>

namespace engine {

class Renderer;

// Writes the last frame drawn to the window as a PNG (straight alpha); false, with a log line,
// when there is no frame or the file cannot be written.
bool saveFramePNG(Renderer& renderer, const std::string& path);

}  // namespace engine
