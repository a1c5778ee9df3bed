// SceneRegistry: scene factories by class name, so a tool can open any scene directly.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Scene factories by class name, so that a tool can open any scene directly.
class SceneRegistry {
  public:
    using Factory = std::function<Scene*()>;
    // The picture files a scene's build reads, as the game stands now.
    using Pictures = std::function<std::vector<std::string>()>;

    static SceneRegistry& getInstance();

    void add(const std::string& name, Factory factory, Pictures pictures = {});
    // Null when no scene of that name is registered.
    Scene* create(const std::string& name) const;
    // What the scene's build would read now; empty for a scene that names none.
    std::vector<std::string> pictures(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    struct Entry {
        std::string name;
        Factory factory;
        Pictures pictures;
    };
    const Entry* find(const std::string& name) const;

    std::vector<Entry> entries_;
};

}  // namespace engine
