// SceneRegistry: adding factories, creating a scene by name, its pictures, and listing the names.
#include "engine/core/SceneRegistry.h"

#include <algorithm>

namespace engine {

// Keeps scene factories by name in one instance built on first use, each with an optional callback
// that lists picture files. After add() has stored them, create() and pictures() look the name up
// through find() and run the stored callable on each call, so no result is cached here. An unknown
// name gives null or an empty list.
SceneRegistry& SceneRegistry::getInstance() {
    static SceneRegistry registry;
    return registry;
}

void SceneRegistry::add(const std::string& name, Factory factory, Pictures pictures) {
    Entry entry{name, std::move(factory), std::move(pictures)};
    auto known = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.name == name; });
    // A known name is replaced in place, so names() keeps its position and shows no duplicate.
    if (known != entries_.end())
        *known = std::move(entry);
    else
        entries_.push_back(std::move(entry));
}

const SceneRegistry::Entry* SceneRegistry::find(const std::string& name) const {
    auto known = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.name == name; });
    // This points into entries_, so it must not be kept across an add(), which may reallocate the
    // vector.
    return known == entries_.end() ? nullptr : &*known;
}

Scene* SceneRegistry::create(const std::string& name) const {
    const Entry* entry = find(name);
    return entry ? entry->factory() : nullptr;
}

std::vector<std::string> SceneRegistry::pictures(const std::string& name) const {
    const Entry* entry = find(name);
    // Calling an empty std::function throws, so an entry added without pictures is tested first.
    return entry && entry->pictures ? entry->pictures() : std::vector<std::string>{};
}

std::vector<std::string> SceneRegistry::names() const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_) out.push_back(entry.name);
    return out;
}

}  // namespace engine
