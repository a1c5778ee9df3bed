// KeypadDispatcher: hands the back and menu keys to every registered delegate.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/KeypadDelegate.h"

namespace engine {

// Hands the back and menu keys to every registered delegate, in the order they registered.
// Delegates added or removed while a key is being handed out take effect with the next key.
class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const KeypadDelegate* delegate) const;

    void dispatchBackClicked();
    void dispatchMenuClicked();

  private:
    struct Entry {
        KeypadDelegate* delegate;
        RefPtr<Ref> keep;
    };
    template <class Call>
    void dispatch(Call call);

    std::vector<Entry> delegates_;
};

}  // namespace engine
