// The key-value store in the browser: the whole store is one localStorage item, written again
// by each flush(). localStorage writes are done when setItem returns, so a flushed store
// survives a reload or a closed tab, as a committed SQLite store survives a killed process.
// A missing item is an empty store; an item that does not read back whole is kept aside under
// a name of its own ("<key>.corrupt", "<key>.corrupt.2" ...), logged, and the store starts
// fresh.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/StoreAside.h"
#include "engine/services/StoreText.h"
#include "engine/services/UserDefault.h"

extern "C" {
char* pelindra_storage_read(const char* key, int* length);
char* pelindra_storage_write(const char* key, const char* data, int length);
}

namespace engine {

namespace {

struct Freed {
    void operator()(char* p) const { std::free(p); }
};
using JsText = std::unique_ptr<char, Freed>;

// The storage's answer: "" on success, else why it failed.
std::string writeItem(const std::string& key, const std::string& bytes) {
    JsText why(pelindra_storage_write(key.c_str(), bytes.data(), static_cast<int>(bytes.size())));
    return why ? std::string(why.get()) : std::string("no answer from the page");
}

std::string itemKey(const std::string& path) {
    return "Pelindra " + path;
}

// The first name for a damaged copy that no earlier copy holds; "" when every one does.
std::string freeAsideKey(const std::string& key) {
    for (int n = 1; n <= UserDefault::kDamagedCopies; ++n) {
        const std::string aside = store_aside::copyName(key, n);
        int length = 0;
        if (!JsText(pelindra_storage_read(aside.c_str(), &length))) return aside;
    }
    return {};
}

}  // namespace

// The page's item is written whole in one call: a damaged one has no steps to stop between.
UserDefault::UserDefault(std::string filePath, SalvageStep /*onSalvageStep*/)
    : path_(std::move(filePath)) {
    openStore();
}

UserDefault::~UserDefault() {
    flush();
}

void UserDefault::openStore() {
    values_.clear();
    const std::string key = itemKey(path_);
    int length = 0;
    JsText stored(pelindra_storage_read(key.c_str(), &length));
    if (!stored) return;  // nothing kept yet: an empty store
    const std::string bytes(stored.get(), static_cast<std::size_t>(length));
    std::string problem;
    if (store_text::decode(bytes, values_, problem)) return;
    values_.clear();
    const std::string aside = freeAsideKey(key);
    const std::string why =
        aside.empty() ? store_aside::everyNameTaken(key, kDamagedCopies) : writeItem(aside, bytes);
    if (why.empty())
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); kept it as %s, starting a new store",
            key.c_str(), problem.c_str(), aside.c_str());
    else
        engine::logWarning(
            "UserDefault: store %s is damaged (%s); cannot keep it aside (%s), starting a new "
            "store",
            key.c_str(), problem.c_str(), why.c_str());
    dirty_ = true;  // the fresh store replaces the damaged one at the next flush
}

void UserDefault::set(const char* key, Value value) {
    if (keep(key, std::move(value))) dirty_ = true;  // written at the next flush
}

void UserDefault::flush() {
    if (!dirty_) return;
    const std::string why = writeItem(itemKey(path_), store_text::encode(values_));
    if (!why.empty()) {
        engine::logWarning("UserDefault: flush failed: %s", why.c_str());
        return;  // still pending: the next flush tries again
    }
    dirty_ = false;
}

}  // namespace engine
