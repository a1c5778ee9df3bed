// SpriteFrameCache: loading sheets and their textures, finding frames, and dropping unused ones.
#include "engine/assets/SpriteFrameCache.h"

#include <algorithm>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/SpriteSheet.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Loads sprite sheets into a map from name to frame, and drops frames by name, by sheet or by use.
// load checks the file, the sheet and the texture in turn, and touches the maps only after those
// checks have passed. namesBySheet_ records the names a sheet added, and stampBySheet_ the stamp
// current at its last load. Dropping by use rests on reference counts: the cache counts its own
// entries for a frame, and a count beyond those means that something else holds it.
std::unique_ptr<SpriteFrameCache>& sharedInstance() {
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// The slash is kept so that a name can be appended directly: "ui/menu.plist" gives "ui/", and a
// bare file name gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& plist) {
    const auto dot = plist.rfind('.');
    const auto slash = plist.rfind('/');
    // A dot counts only after the last slash, so "v1.2/menu" becomes "v1.2/menu.png" and
    // "ui/menu.plist" becomes "ui/menu.png".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

// The texture's name for the texture cache. A name from the metadata is relative to the sheet;
// the sheet's own directory, as named, is kept so that the texture shares its key with a plain
// addImage of the same file. Only when the search paths would find a different file of that
// name is the texture named by its full path beside the sheet.
std::string textureNameBesideSheet(const std::string& plist, const std::string& texture) {
    if (FileUtils::isAbsolutePath(texture)) return texture;
    FileUtils* fu = FileUtils::getInstance();
    std::string named = directoryOf(plist) + texture;
    std::string beside = directoryOf(fu->fullPathForFilename(plist)) + texture;
    // The plain name is also kept when nothing exists beside the sheet, so the full path is
    // returned only for a file that is there.
    if (!fu->isFileExist(beside) || fu->fullPathForFilename(named) == beside) return named;
    return beside;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    auto& instance = sharedInstance();
    if (!instance) instance = std::make_unique<SpriteFrameCache>();
    return instance.get();
}

void SpriteFrameCache::destroyInstance() {
    sharedInstance().reset();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, &textureFile);
}

// textureFile is null when the caller named no texture. A given name goes to the texture cache as
// it is, not taken relative to the sheet.
bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    auto fail = [&](const std::string& why) {
        logWarning("SpriteFrameCache: cannot load \"%s\": %s", plist.c_str(), why.c_str());
        return false;
    };
    const auto bytes = FileUtils::getInstance()->getFileData(plist);
    if (!bytes) return fail("no such file");
    std::string error;
    const auto root = plist::parse(bytes->data(), bytes->size(), error);
    if (!root) return fail(error);
    const auto sheet = readSpriteSheet(*root, error);
    if (!sheet) return fail(error);

    std::string textureName;
    if (textureFile)
        textureName = *textureFile;
    else if (!sheet->textureFileName.empty())
        textureName = textureNameBesideSheet(plist, sheet->textureFileName);
    else
        textureName = withPngExtension(plist);
    // Asked for only once the sheet has been read in full, so a malformed sheet costs no texture
    // load.
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) return fail("texture \"" + textureName + "\" cannot be loaded");

    const Size extent = texture->contentSize();
    for (const auto& f : sheet->frames) {
        // Only the right and bottom edges need checking, because readSpriteSheet refuses negative
        // origins. On a texture 256 wide, a rotated 100 x 40 frame at x 220 covers 40 across and
        // reaches 260, so the whole sheet is refused; at x 216 it ends exactly at 256 and passes.
        const Size covered = f.extentInTexture();
        if (f.rect.origin.x + covered.width > extent.width ||
            f.rect.origin.y + covered.height > extent.height) {
            return fail("frame \"" + f.name + "\" lies outside the " +
                        std::to_string(texture->pixelsWide()) + " x " +
                        std::to_string(texture->pixelsHigh()) + " texture");
        }
    }

    // Loading a sheet again refreshes its stamp, so it counts as added in the current scene.
    stampBySheet_[plist] = stamp_;
    std::vector<std::string>& names = namesBySheet_[plist];
    names.clear();
    for (const auto& f : sheet->frames) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        frame->setName(f.name);
        frames_[f.name] = frame;
        names.push_back(f.name);
        for (const auto& alias : f.aliases) {
            // Aliases share the one frame object, so a frame with two aliases has three entries
            // here. The frame's own name stays the main one.
            frames_[alias] = frame;
            names.push_back(alias);
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame that already has a name keeps it, even when cached under another.
    if (frame->name().empty()) frame->setName(name);
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed. A caller that needs the frame after the cache drops it must hold
    // its own reference.
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesBySheet_.find(plist);
    if (it == namesBySheet_.end()) return;
    // Names that have already gone from frames_ are passed over without harm.
    for (const auto& name : it->second) frames_.erase(name);
    namesBySheet_.erase(it);
    stampBySheet_.erase(plist);
}

void SpriteFrameCache::dropSheetsOfEarlierScenes() {
    std::vector<std::string> idle;
    for (const auto& [plist, stamp] : stampBySheet_) {
        // A sheet added since the last call is kept whether or not anything shows it. One added
        // under stamp 0 passes the first call here and is first considered at the second, when
        // stamp_ is 1.
        if (stamp == stamp_) continue;
        // Shown somewhere when a frame of it is held beyond the cache's entries for it.
        std::map<const SpriteFrame*, unsigned> cacheRefs;
        for (const auto& name : namesBySheet_[plist]) {
            auto found = frames_.find(name);
            if (found != frames_.end()) ++cacheRefs[found->second.get()];
        }
        const bool shown = std::any_of(cacheRefs.begin(), cacheRefs.end(), [](const auto& c) {
            // For a frame with one alias the cache holds 2 references, so a count of 3 means it is
            // in use. One such frame keeps its whole sheet.
            return c.first->referenceCount() != c.second;
        });
        if (!shown) idle.push_back(plist);
    }
    // Removal erases from stampBySheet_, so it has to wait until the walk over that map is done.
    for (const auto& plist : idle) removeSpriteFramesFromFile(plist);
    ++stamp_;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame under several names (aliases) is held once per name; it is unused when only
    // those entries hold it.
    std::map<const SpriteFrame*, unsigned> cacheRefs;
    for (const auto& entry : frames_) ++cacheRefs[entry.second.get()];
    // Frames held elsewhere are struck out, leaving the ones to drop. All counts are compared
    // before any entry goes, because erasing entries changes them.
    std::erase_if(cacheRefs, [](const auto& c) { return c.first->referenceCount() != c.second; });
    // Compares addresses only and never looks inside a frame, since a frame may be destroyed when
    // its last entry is erased.
    std::erase_if(frames_,
                  [&](const auto& entry) { return cacheRefs.contains(entry.second.get()); });
}

std::vector<std::string> SpriteFrameCache::spriteFrameNames() const {
    std::vector<std::string> names;
    names.reserve(frames_.size());
    for (const auto& entry : frames_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
