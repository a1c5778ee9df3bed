// The browser's store, built natively over a stand-in for the page's storage: its one item is
// written again only when a value really changed, as the native store commits only changed rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "engine/services/UserDefault.h"

namespace {

// The page's storage: its items, and how many writes it was asked for.
std::map<std::string, std::string>& items() {
    static std::map<std::string, std::string> stored;
    return stored;
}
int& writes() {
    static int count = 0;
    return count;
}

char* copied(const std::string& text) {
    char* c = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(c, text.c_str(), text.size() + 1);
    return c;
}

}  // namespace

extern "C" char* pelindra_storage_read(const char* key, int* length) {
    const auto found = items().find(key);
    if (found == items().end()) return nullptr;
    *length = static_cast<int>(found->second.size());
    return copied(found->second);
}

extern "C" char* pelindra_storage_write(const char* key, const char* data, int length) {
    ++writes();
    items()[key] = std::string(data, static_cast<std::size_t>(length));
    return copied("");  // "" is success
}

namespace {

using engine::UserDefault;

TEST(BrowserStore, AFlushWritesTheItemOnlyWhenAValueChanged) {
    struct Case {
        const char* what;
        std::function<void(UserDefault&)> change;
        int writes;  // by the flush after it
    };
    const Case cases[] = {
        {"nothing set", [](UserDefault&) {}, 0},
        {"the value the key holds", [](UserDefault& s) { s.setIntegerForKey("level", 3); }, 0},
        {"the same again, twice",
         [](UserDefault& s) {
             s.setIntegerForKey("level", 3);
             s.setStringForKey("name", "Mira");
         },
         0},
        {"another value", [](UserDefault& s) { s.setIntegerForKey("level", 4); }, 1},
        {"the same number as another type", [](UserDefault& s) { s.setFloatForKey("level", 3); },
         1},
        {"a new key", [](UserDefault& s) { s.setBoolForKey("sound", true); }, 1},
    };
    for (const Case& c : cases) {
        items().clear();
        UserDefault store("store");
        store.setIntegerForKey("level", 3);
        store.setStringForKey("name", "Mira");
        store.flush();
        writes() = 0;
        c.change(store);
        store.flush();
        EXPECT_EQ(writes(), c.writes) << c.what;
        UserDefault reopened("store");
        EXPECT_EQ(reopened.entries(), store.entries()) << c.what << ": the item holds every value";
    }
}

}  // namespace
