// SpriteFrameCache: sprite frames by name, mostly from property-list sprite sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/base/Ref.h"

namespace engine {

// Sprite frames by name, mostly from property-list sprite sheets. Like the texture cache it
// holds one reference to each frame; sprites showing a frame hold their own.
class SpriteFrameCache {
  public:
    static SpriteFrameCache* getInstance();
    // Releases the shared cache itself; the next getInstance() makes an empty one.
    static void destroyInstance();

    // Adds every frame of the sheet, its texture named by the sheet's metadata (found next to
    // the sheet) or, failing that, the sheet's name with ".png". A sheet that is malformed in
    // any part, or whose texture can't be loaded, adds nothing and logs why. Frames already
    // cached under the same names are replaced.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null, with one log line, when there is no such frame. A frame of a sheet that
    // trimIdleSheets() let go is read back with its whole sheet.
    SpriteFrame* spriteFrameByName(const std::string& name);

    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    // Removes the frames the sheet added (by name, whatever they are now).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

    // Sheets are stamped with the scene change they were (last) added after. At a scene change
    // the sheets of earlier scenes that nothing shows go (the scene that comes in added its
    // own before it took over), and a new stamp starts.
    void dropSheetsOfEarlierScenes();
    // Low memory: the sheets of this scene of which nothing shows a frame let their frames (and
    // so their textures) go, but are remembered: looking one of their frames up reads the sheet
    // again, so that the scene finds every frame it could before. Gives how many frames went.
    std::size_t trimIdleSheets();

    std::size_t spriteFrameCount() const { return frames_.size(); }
    // In name order.
    std::vector<std::string> spriteFrameNames() const;

  private:
    // A sheet trimIdleSheets() let go: what reads it again, and its frames' names.
    struct TrimmedSheet {
        std::optional<std::string> textureFile;
        std::uint64_t stamp = 0;
        std::vector<std::string> names;
    };

    bool load(const std::string& plist, const std::string* textureFile);
    // Whether a frame of the sheet is held beyond the cache's own entries for it.
    bool sheetShown(const std::string& plist);
    // Forgets a trimmed sheet, so that its names are no longer read back.
    void forgetTrimmed(const std::string& plist);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesBySheet_;
    std::map<std::string, std::uint64_t> stampBySheet_;
    std::map<std::string, std::optional<std::string>> textureFileBySheet_;
    std::map<std::string, TrimmedSheet> trimmed_;
    std::map<std::string, std::string> trimmedSheetOfFrame_;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
