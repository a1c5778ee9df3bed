// SpriteFrameCache: sprite frames by name, mostly from property-list sprite sheets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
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

    // Null, with one log line, when there is no such frame.
    SpriteFrame* spriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }
    // Removes the frames the sheet added (by name, whatever they are now).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames() { frames_.clear(); }
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

    // Sheets are stamped with the scene change they were (last) added after. At a scene change
    // the sheets of earlier scenes that nothing shows go (the scene that comes in added its
    // own before it took over), and a new stamp starts.
    void dropSheetsOfEarlierScenes();

    std::size_t spriteFrameCount() const { return frames_.size(); }
    // In name order.
    std::vector<std::string> spriteFrameNames() const;

  private:
    bool load(const std::string& plist, const std::string* textureFile);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> namesBySheet_;
    std::map<std::string, std::uint64_t> stampBySheet_;
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
