// NotificationCenter: named notifications posted to observers registered under an owner.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Named notifications: observers register a callback under a name and an owner key; posting a
// name calls every observer of that name in the order they registered.
class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    void addObserver(const void* owner, const std::string& name, Callback callback);
    void removeObserver(const void* owner, const std::string& name);
    void removeAllObservers(const void* owner);
    void postNotification(const std::string& name, Ref* object = nullptr);

  private:
    struct Observer {
        const void* owner;
        std::string name;
        Callback callback;
    };
    std::vector<Observer> observers_;
};

}  // namespace engine
