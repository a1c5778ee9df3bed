// KeypadDispatcher: delegates added and removed, and each key handed to a snapshot of them.
#include "engine/core/KeypadDispatcher.h"

#include <algorithm>

#include "engine/core/GameThread.h"

namespace engine {

// Keeps the delegates in registration order, each with a reference to the object behind it, and
// passes the back and menu keys along that list. Both key methods go through dispatch(), which
// walks a copy and asks isRegistered() before each call, so a callback may change the list freely.
// Null and duplicate delegates are ignored when added.
void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    if (!delegate || isRegistered(delegate)) return;
    delegates_.push_back({delegate, delegate->keypadDelegateRef()});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    auto it = std::find_if(delegates_.begin(), delegates_.end(),
                           [&](const Entry& e) { return e.delegate == delegate; });
    if (it == delegates_.end()) return;
    RefPtr<Ref> keep = std::move(it->keep);  // released after the list is consistent again
    delegates_.erase(it);
}

void KeypadDispatcher::removeAllDelegates() {
    std::vector<Entry> gone;
    // The member is empty before gone releases its references, so a destructor that calls back in
    // here finds nothing registered.
    gone.swap(delegates_);
}

bool KeypadDispatcher::isRegistered(const KeypadDelegate* delegate) const {
    return std::any_of(delegates_.begin(), delegates_.end(),
                       [&](const Entry& e) { return e.delegate == delegate; });
}

template <class Call>
void KeypadDispatcher::dispatch(Call call) {
    if (!GameThread::check("KeypadDispatcher")) return;
    // The copied keep references hold each object until the loop ends, even if it unregisters
    // itself in its own callback.
    const std::vector<Entry> snapshot = delegates_;
    for (const Entry& entry : snapshot)
        if (isRegistered(entry.delegate)) call(*entry.delegate);
}

void KeypadDispatcher::dispatchBackClicked() {
    dispatch([](KeypadDelegate& d) { d.keyBackClicked(); });
}

void KeypadDispatcher::dispatchMenuClicked() {
    dispatch([](KeypadDelegate& d) { d.keyMenuClicked(); });
}

}  // namespace engine
