// AnimationCache: the shared slot, and adding, finding and removing animations by name.
#include "engine/assets/AnimationCache.h"

namespace engine {

namespace {
// Keeps animations by name in one shared cache, whose slot getInstance fills when it is empty and
// destroyInstance clears, so a getInstance after that starts with no names.
RefPtr<AnimationCache>& sharedSlot() {
    static RefPtr<AnimationCache> cache;
    return cache;
}
}  // namespace

AnimationCache* AnimationCache::getInstance() {
    RefPtr<AnimationCache>& cache = sharedSlot();
    if (!cache) cache = createAutoreleased<AnimationCache>();
    return cache.get();
}

void AnimationCache::destroyInstance() {
    sharedSlot().reset();
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation is ignored and leaves an existing entry alone; a name already present gets
    // the new animation.
    if (animation) animations_[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) const {
    auto it = animations_.find(name);
    return it == animations_.end() ? nullptr : it->second.get();
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    animations_.erase(name);
}

}  // namespace engine
