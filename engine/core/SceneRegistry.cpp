// SceneRegistry: adding factories, creating a scene by name, and listing the names.
#include "engine/core/SceneRegistry.h"

namespace engine {

SceneRegistry& SceneRegistry::getInstance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory) {
    for (auto& [known, existing] : factories_) {
        if (known == name) {
            existing = std::move(factory);
            return;
        }
    }
    factories_.emplace_back(name, std::move(factory));
}

Scene* SceneRegistry::create(const std::string& name) const {
    for (const auto& [known, factory] : factories_)
        if (known == name) return factory();
    return nullptr;
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& entry : factories_) out.push_back(entry.first);
    return out;
}

}  // namespace engine
