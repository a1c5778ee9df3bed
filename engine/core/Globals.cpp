// Globals: registering ints, floats and references, and getting or setting them from text.
#include "engine/core/Globals.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

// Keeps a list of named entries, each pointing at an int or a float or holding a function that
// describes something. Reading goes through the pointer to the present value, and set() writes
// only once the whole text has parsed, so a refused text leaves the variable alone. The pointers
// are borrowed: a registered variable must outlive its use here.
Globals& Globals::getInstance() {
    static Globals globals;
    return globals;
}

void Globals::registerInt(const std::string& name, int* variable) {
    variables_.push_back({name, variable, nullptr, {}});
}

void Globals::registerFloat(const std::string& name, float* variable) {
    variables_.push_back({name, nullptr, variable, {}});
}

void Globals::registerReference(const std::string& name, std::function<std::string()> describe) {
    variables_.push_back({name, nullptr, nullptr, std::move(describe)});
}

const Globals::Variable* Globals::find(const std::string& name) const {
    // Names are not checked for duplicates; the first one registered wins.
    for (const Variable& v : variables_)
        if (v.name == name) return &v;
    return nullptr;
}

std::optional<Globals::Value> Globals::get(const std::string& name) const {
    const Variable* v = find(name);
    if (!v) return std::nullopt;
    if (v->intValue) return Value{*v->intValue};
    if (v->floatValue) return Value{*v->floatValue};
    std::string description = v->describe ? v->describe() : std::string{};
    // An empty description reads the same as an unknown name: no value.
    if (description.empty()) return std::nullopt;
    return Value{std::move(description)};
}

std::vector<Globals::Entry> Globals::entries() const {
    std::vector<Entry> out;
    out.reserve(variables_.size());
    // Looked up by name, so a duplicate entry shows the first one's value.
    for (const Variable& v : variables_) out.push_back({v.name, get(v.name)});
    return out;
}

Globals::SetResult Globals::set(const std::string& name, const std::string& text) {
    const Variable* v = find(name);
    // References can be read but not set.
    if (!v || (!v->intValue && !v->floatValue)) return SetResult::NoSuchNumber;
    if (text.empty()) return SetResult::NotANumber;
    const char* first = text.data();
    const char* last = first + text.size();
    if (v->intValue) {
        int parsed = 0;
        auto [end, ec] = std::from_chars(first, last, parsed);
        // from_chars reads every digit before it says the number does not fit.
        if (end != last) return SetResult::NotANumber;
        // "99999999999" is read to its end and lands here, while "12x" stops at the x and was
        // refused above.
        if (ec == std::errc::result_out_of_range) return SetResult::OutOfRange;
        if (ec != std::errc{}) return SetResult::NotANumber;
        *v->intValue = parsed;
        return SetResult::Set;
    }
    char* end = nullptr;
    // strtof leaves errno alone on success, so an old ERANGE must be cleared first.
    errno = 0;
    const float parsed = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return SetResult::NotANumber;
    // Too large for a float reads as infinity with ERANGE; a written "inf" is taken as meant.
    if (errno == ERANGE && std::isinf(parsed)) return SetResult::OutOfRange;
    *v->floatValue = parsed;
    return SetResult::Set;
}

}  // namespace engine
