// RefString: creating one, autoreleased, around its text.
#include "engine/base/RefString.h"

namespace engine {

RefString* RefString::create(std::string text) {
    return createAutoreleased<RefString>([&](RefString& s) {
        s.text_ = std::move(text);
        return true;
    });
}

}  // namespace engine
