#include "engine/assets/Texture2D.h"

namespace engine {

namespace {
Texture2D::Observer* g_observer = nullptr;
std::uint64_t g_nextId = 1;
}  // namespace

Texture2D* Texture2D::createWithRGBA(int width, int height, std::vector<std::uint8_t> rgba,
                                     bool premultiplied) {
    return createAutoreleased<Texture2D>(
        [&](Texture2D& t) { return t.init(width, height, std::move(rgba), premultiplied); });
}

bool Texture2D::init(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    premultiplied_ = premultiplied;
    id_ = g_nextId++;
    rgba_ = std::move(rgba);
    return true;
}

Texture2D::~Texture2D() {
    if (g_observer && id_ != 0) g_observer->textureDestroyed(*this);
}

void Texture2D::setObserver(Observer* observer) {
    g_observer = observer;
}

}  // namespace engine
