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
    Texture2D* texture = TextureCache::getInstance()->addImage(textureName);
    if (!texture) return fail("texture \"" + textureName + "\" cannot be loaded");

    const Size extent = texture->contentSize();
    for (const auto& f : sheet->frames) {
        const Size covered = f.extentInTexture();
        if (f.rect.origin.x + covered.width > extent.width ||
            f.rect.origin.y + covered.height > extent.height) {
            return fail("frame \"" + f.name + "\" lies outside the " +
                        std::to_string(texture->pixelsWide()) + " x " +
                        std::to_string(texture->pixelsHigh()) + " texture");
        }
    }

    forgetTrimmed(plist);
    stampBySheet_[plist] = stamp_;
    textureFileBySheet_[plist] =
        textureFile ? std::optional<std::string>(*textureFile) : std::nullopt;
    std::vector<std::string>& names = namesBySheet_[plist];
    names.clear();
    for (const auto& f : sheet->frames) {
        SpriteFrame* frame =
            SpriteFrame::create(texture, f.rect, f.rotated, f.offset, f.originalSize);
        frame->setName(f.name);
        frames_[f.name] = frame;
        names.push_back(f.name);
        for (const auto& alias : f.aliases) {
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

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        if (auto sheet = trimmedSheetOfFrame_.find(name); sheet != trimmedSheetOfFrame_.end()) {
            const std::string plist = sheet->second;
            const std::optional<std::string> textureFile = trimmed_[plist].textureFile;
            const std::uint64_t stamp = trimmed_[plist].stamp;
            const bool read = load(plist, textureFile ? &*textureFile : nullptr);
            if (read) stampBySheet_[plist] = stamp;  // still the scene's that added it
            it = frames_.find(name);
        }
    }
    if (it == frames_.end()) {
        log("SpriteFrameCache: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    return it->second.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    forgetTrimmed(plist);
    auto it = namesBySheet_.find(plist);
    if (it == namesBySheet_.end()) return;
    for (const auto& name : it->second) frames_.erase(name);
    namesBySheet_.erase(it);
    stampBySheet_.erase(plist);
    textureFileBySheet_.erase(plist);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    trimmed_.clear();
    trimmedSheetOfFrame_.clear();
}

void SpriteFrameCache::forgetTrimmed(const std::string& plist) {
    auto it = trimmed_.find(plist);
    if (it == trimmed_.end()) return;
    for (const auto& name : it->second.names) trimmedSheetOfFrame_.erase(name);
    trimmed_.erase(it);
}

bool SpriteFrameCache::sheetShown(const std::string& plist) {
    std::map<const SpriteFrame*, unsigned> cacheRefs;
    for (const auto& name : namesBySheet_[plist]) {
        auto found = frames_.find(name);
        if (found != frames_.end()) ++cacheRefs[found->second.get()];
    }
    return std::any_of(cacheRefs.begin(), cacheRefs.end(),
                       [](const auto& c) { return c.first->referenceCount() != c.second; });
}

void SpriteFrameCache::dropSheetsOfEarlierScenes() {
    std::vector<std::string> idle;
    for (const auto& [plist, stamp] : stampBySheet_)
        if (stamp != stamp_ && !sheetShown(plist)) idle.push_back(plist);
    for (const auto& plist : idle) removeSpriteFramesFromFile(plist);
    // What earlier scenes trimmed is not read back for the scenes after them.
    std::vector<std::string> earlier;
    for (const auto& [plist, sheet] : trimmed_)
        if (sheet.stamp != stamp_) earlier.push_back(plist);
    for (const auto& plist : earlier) forgetTrimmed(plist);
    ++stamp_;
}

std::size_t SpriteFrameCache::trimIdleSheets() {
    std::vector<std::string> idle;
    for (const auto& [plist, stamp] : stampBySheet_)
        if (!sheetShown(plist)) idle.push_back(plist);
    std::size_t dropped = 0;
    for (const auto& plist : idle) {
        TrimmedSheet sheet{textureFileBySheet_[plist], stampBySheet_[plist], namesBySheet_[plist]};
        for (const auto& name : sheet.names) dropped += frames_.erase(name);
        removeSpriteFramesFromFile(plist);
        for (const auto& name : sheet.names) trimmedSheetOfFrame_[name] = plist;
        trimmed_[plist] = std::move(sheet);
    }
    return dropped;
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
