// AnimationCache: animations kept by name, in a shared cache that purging releases.
#pragma once

#include <map>
#include <string>

#include "engine/actions/Animation.h"
#include "engine/base/Ref.h"

namespace engine {

// Animations kept by name. Purging releases the shared cache itself; the next
// getInstance() makes a new, empty one. Animations still run by an Animate stay alive.
class AnimationCache : public Ref {
  public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    void addAnimation(Animation* animation, const std::string& name);
    // Null when there is none by that name.
    Animation* animationByName(const std::string& name) const;
    void removeAnimationByName(const std::string& name);
    std::size_t animationCount() const { return animations_.size(); }

    bool init() { return true; }

  private:
    std::map<std::string, RefPtr<Animation>> animations_;
};

}  // namespace engine
