// NotificationCenter: adding and removing observers; posting to a copy of the matching ones.
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* owner, const std::string& name,
                                     Callback callback) {
    observers_.push_back({owner, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    std::erase_if(observers_,
                  [&](const Observer& o) { return o.owner == owner && o.name == name; });
}

void NotificationCenter::removeAllObservers(const void* owner) {
    std::erase_if(observers_, [&](const Observer& o) { return o.owner == owner; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Copy first: an observer may add or remove observers while being notified.
    std::vector<Callback> matching;
    for (const Observer& o : observers_)
        if (o.name == name) matching.push_back(o.callback);
    for (const Callback& callback : matching) callback(object);
}

}  // namespace engine
