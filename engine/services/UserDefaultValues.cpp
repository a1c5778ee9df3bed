// What every store shares, whatever keeps it: the one shared store, typed reads with their
// conversions between types, and the typed writes.
#include "engine/services/UserDefault.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/assets/FileUtils.h"

namespace engine {

namespace {

// Keeps one process-wide store, created lazily, and answers typed reads and writes over its map of
// variants. Getters look a key up with find() and convert what they get through numberFrom() or
// textFrom(), so a value may be read as another type than it was written in. Setters all go
// through set(). The chosen directory matters only when getInstance() builds the store, which is
// why setStorePath() closes an open one first.
std::unique_ptr<UserDefault>& sharedStore() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

// Empty until the host picks a directory: the store then follows the engine's writable path.
std::string& chosenDirectory() {
    static std::string directory;
    return directory;
}

// Cross-type reads: a number reads as any other number, a bool as 0/1, a string is parsed when
// it holds nothing but the number; anything else gives the caller's default.
template <class T>
T numberFrom(const UserDefault::Value& v, T fallback) {
    // The whole string has to be the number: "12" reads as 12, while "12px" and an empty string
    // give the fallback.
    if (const auto* s = std::get_if<std::string>(&v)) {
        if (s->empty()) return fallback;
        char* end = nullptr;
        // strtod reports overflow only through errno and never clears it, so a value left by an
        // earlier call would reject a good number.
        errno = 0;
        const double parsed = std::strtod(s->c_str(), &end);
        if (errno != 0 || *end != '\0') return fallback;
        if constexpr (std::is_same_v<T, int>) {
            // "3000000000" parses as a double but does not fit an int, so it gives the fallback;
            // "3.9" passes and is cut to 3.
            if (parsed < std::numeric_limits<int>::min() ||
                parsed > std::numeric_limits<int>::max())
                return fallback;
        }
        return static_cast<T>(parsed);
    }
    return std::visit(
        [fallback](const auto& x) -> T {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                return fallback;
            } else if constexpr (std::is_same_v<T, int> && std::is_floating_point_v<X>) {
                // In double, where both ends of int's range are exact.
                const double wide = static_cast<double>(x);
                // Written as a negated range test so that NaN, which fails both comparisons, also
                // gives the fallback. The upper bound is exclusive because 2147483648 is one past
                // the largest int.
                if (!(wide >= -2147483648.0 && wide < 2147483648.0)) return fallback;
                return static_cast<T>(x);
            } else {
                return static_cast<T>(x);
            }
        },
        v);
}

// Numbers take std::to_string's format, so a double 0.5 reads as "0.500000" and digits past the
// sixth decimal are lost.
std::string textFrom(const UserDefault::Value& v) {
    return std::visit(
        [](const auto& x) -> std::string {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::string>) {
                return x;
            } else if constexpr (std::is_same_v<X, bool>) {
                return x ? "true" : "false";
            } else {
                return std::to_string(x);
            }
        },
        v);
}

}  // namespace

// The shared holder keeps ownership. The pointer is good until close() or a change of directory
// destroys the store, so callers should fetch it again rather than keep it.
UserDefault* UserDefault::getInstance() {
    auto& store = sharedStore();
    if (!store) {
        const std::string directory = storePath();
        std::error_code ec;
        // The error code overload keeps a failed creation from throwing; the store is then still
        // constructed with that path.
        std::filesystem::create_directories(directory, ec);
        store =
            std::make_unique<UserDefault>((std::filesystem::path(directory) / kFileName).string());
    }
    return store.get();
}

void UserDefault::setStorePath(const std::string& directory) {
    if (directory == chosenDirectory()) return;
    close();
    chosenDirectory() = directory;
}

std::string UserDefault::storePath() {
    return chosenDirectory().empty() ? FileUtils::getInstance()->getWritablePath()
                                     : chosenDirectory();
}

void UserDefault::close() {
    sharedStore().reset();
}

// Null for a null or unknown key, which the getters turn into the caller's default. The map's
// transparent comparator lets the lookup run without building a std::string.
const UserDefault::Value* UserDefault::find(const char* key) const {
    if (!key) return nullptr;
    const auto it = values_.find(std::string_view(key));
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) return defaultValue;
    if (const auto* s = std::get_if<std::string>(v)) {
        if (*s == "true") return true;
        if (*s == "false") return false;
    }
    // The default travels as 1 or 0, so unparsable text such as "abc" comes back as the caller's
    // default, while "0" is false and "2" is true.
    return numberFrom<double>(*v, defaultValue ? 1.0 : 0.0) != 0.0;
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue) const {
    const Value* v = find(key);
    return v ? numberFrom<int>(*v, defaultValue) : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue) const {
    const Value* v = find(key);
    return v ? numberFrom<float>(*v, defaultValue) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue) const {
    const Value* v = find(key);
    return v ? numberFrom<double>(*v, defaultValue) : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) const {
    const Value* v = find(key);
    return v ? textFrom(*v) : defaultValue;
}

UserDefault::Value* UserDefault::keep(const char* key, Value value) {
    if (!key) return nullptr;
    auto [held, added] = values_.try_emplace(key);
    // The value the key holds already changes nothing: nothing to write, so a flush after it
    // has nothing to commit (a host that repeats a callback costs no disk write each time).
    if (!added && held->second == value) return nullptr;
    held->second = std::move(value);
    return &held->second;
}

// In all five setters the parameter's type picks the variant alternative, so the stored type
// follows the method called, not the type the key held before.
void UserDefault::setBoolForKey(const char* key, bool value) {
    set(key, value);
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    set(key, value);
}
void UserDefault::setFloatForKey(const char* key, float value) {
    set(key, value);
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    set(key, value);
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    set(key, value);
}

std::vector<std::pair<std::string, UserDefault::Value>> UserDefault::entries() const {
    // A copy of the map, so later writes don't show in it; the order by key is the map's own.
    return {values_.begin(), values_.end()};
}

}  // namespace engine
