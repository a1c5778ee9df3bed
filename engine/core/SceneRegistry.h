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

    static SceneRegistry& getInstance();

    void add(const std::string& name, Factory factory);
    // Null when no scene of that name is registered.
    Scene* create(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    std::vector<std::pair<std::string, Factory>> factories_;
};

}  // namespace engine
