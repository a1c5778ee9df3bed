// Texture2D: creating from pixels or images, trimming, releasing and reloading pixels.
#include "engine/assets/Texture2D.h"

#include <algorithm>

#include "engine/assets/Image.h"
#include "engine/assets/PreparedPicture.h"
#include "engine/assets/TexturePieces.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// Makes textures from raw or prepared pixels, gives each an id, and keeps a running total of their
// bytes. The create functions run an init inside createAutoreleased and pass the result to
// announced, which tells the observer. An init takes an id only after its checks have passed, and
// the destructor does its accounting only for a texture with an id. Pixels can be released and
// later read again from source_; box_ is the part of the picture that rgba_ covers.
Texture2D::Observer* g_observer = nullptr;
// Starts at 1 because the destructor takes 0 to mean that no init succeeded.
std::uint64_t g_nextId = 1;
// Changed only by a successful init and the destructor. Releasing pixels leaves it as it is, so
// textures without pixels in memory still count.
std::size_t g_liveBytes = 0;

// A texture made goes to the renderer at once, if there is one.
Texture2D* announced(Texture2D* texture) {
    // An observer set later is not told of textures that already exist.
    if (texture && g_observer) g_observer->textureCreated(*texture);
    return texture;
}
}  // namespace

Texture2D* Texture2D::createWithRGBA(int width, int height, std::vector<std::uint8_t> rgba,
                                     bool premultiplied) {
    return announced(createAutoreleased<Texture2D>(
        [&](Texture2D& t) { return t.init(width, height, std::move(rgba), premultiplied); }));
}

Texture2D* Texture2D::createWithImage(Image& image, const std::string& source) {
    return announced(createAutoreleased<Texture2D>(
        [&](Texture2D& t) { return t.initWithImage(image, source); }));
}

Texture2D* Texture2D::createWithPrepared(PreparedPicture picture, const std::string& source) {
    return announced(createAutoreleased<Texture2D>(
        [&](Texture2D& t) { return t.initWithPrepared(std::move(picture), source); }));
}

Texture2D* Texture2D::createWithImageFile(const std::string& filename) {
    Image image;
    if (filename.empty() || !image.initWithImageFile(filename)) return nullptr;
    return createWithImage(image, filename);
}

bool Texture2D::init(int width, int height, std::vector<std::uint8_t> rgba, bool premultiplied) {
    // Four bytes a pixel, so 2 x 3 needs exactly 24. The sides are widened before multiplying, so
    // that large ones don't overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    box_ = {0, 0, width, height};
    premultiplied_ = premultiplied;
    opaque_ = allOpaque(rgba);
    id_ = g_nextId++;
    rgba_ = std::move(rgba);
    // The destructor takes byteSize() off again, so that value must stay the same for the
    // texture's whole life.
    g_liveBytes += byteSize();
    return true;
}

bool Texture2D::initWithImage(Image& image, const std::string& source) {
    std::optional<PreparedPicture> picture = preparePicture(image);
    return picture && initWithPrepared(std::move(*picture), source);
}

bool Texture2D::initWithPrepared(PreparedPicture&& picture, const std::string& source) {
    const PixelBox& box = picture.box;
    // All checks come before the first move, so a refused picture still has its pixels and pieces.
    if (picture.width <= 0 || picture.height <= 0 || box.width <= 0 || box.height <= 0 ||
        picture.rgba.size() != box.bytes())
        return false;
    pieces_ = std::move(picture.layout.pieces);
    opaque_ = picture.layout.opaque;
    width_ = picture.width;
    height_ = picture.height;
    box_ = box;
    premultiplied_ = true;
    id_ = g_nextId++;
    rgba_ = std::move(picture.rgba);
    source_ = source;
    g_liveBytes += byteSize();
    return true;
}

Color4B Texture2D::pixelAt(int x, int y) const {
    // x and y count from the whole picture's corner, while rgba_ holds only the box. With a box at
    // 10,4 and 20 wide, pixel 12,5 becomes 2,1 and starts at byte (1 * 20 + 2) * 4 = 88. Outside
    // the box, or with the pixels released, the answer is transparent.
    const int bx = x - box_.x;
    const int by = y - box_.y;
    if (!hasPixels() || bx < 0 || by < 0 || bx >= box_.width || by >= box_.height)
        return {0, 0, 0, 0};
    const std::uint8_t* px =
        &rgba_[(static_cast<std::size_t>(by) * static_cast<std::size_t>(box_.width) +
                static_cast<std::size_t>(bx)) *
               4];
    return {px[0], px[1], px[2], px[3]};
}

void Texture2D::releasePixels() {
    if (!canReleasePixels()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(rgba_);
}

bool Texture2D::reloadPixels() {
    if (hasPixels()) return true;
    if (!canReleasePixels()) return false;
    Image image;
    const bool read = image.initWithImageFile(source_, std::max(width_, height_));
    const int w = image.width();
    const int h = image.height();
    std::vector<std::uint8_t> rgba = image.takeRGBA();
    // The whole picture's size is compared before the cut, because box_ was measured on a picture
    // of that size.
    if (!read || w != width_ || h != height_) {
        // The file is gone or changed under us: the texture shows nothing rather than garbage.
        log("Texture2D: cannot read \"%s\" again as %d x %d; it shows transparent", source_.c_str(),
            width_, height_);
        rgba_.assign(byteSize(), 0);
        // Nothing of it is opaque any more.
        for (TexturePiece& piece : pieces_) piece.opaque = false;
        opaque_ = false;
        // Counts as success, because the texture has pixels again, though all are zero.
        return true;
    }
    // The new pixels must take the form initWithPrepared stored: premultiplied, and cut to box_,
    // by which pixelAt works out its index.
    Image::premultiplyAlpha(rgba);
    cutToBox(rgba, w, h, box_);
    rgba_ = std::move(rgba);
    return true;
}

Texture2D::~Texture2D() {
    if (id_ != 0) g_liveBytes -= byteSize();
    // Called while the members still exist, so the observer can read the texture one last time.
    if (g_observer && id_ != 0) g_observer->textureDestroyed(*this);
}

void Texture2D::setObserver(Observer* observer) {
    // The observer is not owned. It must stay alive until another, or null, is set in its place.
    g_observer = observer;
}

std::size_t Texture2D::liveBytes() {
    return g_liveBytes;
}

}  // namespace engine
