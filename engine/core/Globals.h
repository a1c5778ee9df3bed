// Globals: the program's named global variables, read and written by name from tools.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// A directory of the program's named global variables, so that tools (the driver's dump and
// its `set` command, tests) can read and write them by name. Owners register a pointer to each
// variable once; references are shown through a describer that returns "" for none.
class Globals {
  public:
    using Value = std::variant<int, float, std::string>;  // string: a reference's description

    static Globals& getInstance();

    void registerInt(const std::string& name, int* variable);
    void registerFloat(const std::string& name, float* variable);
    void registerReference(const std::string& name, std::function<std::string()> describe);

    // In registration order; a reference with nothing behind it has no value.
    struct Entry {
        std::string name;
        std::optional<Value> value;
    };
    std::vector<Entry> entries() const;
    std::optional<Value> get(const std::string& name) const;

    // What set() made of its text.
    enum class SetResult {
        Set,
        NoSuchNumber,  // the name is unknown or names a reference
        NotANumber,    // the text is not a whole number of the variable's type
        OutOfRange,    // a number of the right kind, too large for the variable
    };
    // Sets an int or float variable from text; nothing changes unless the answer is Set.
    SetResult set(const std::string& name, const std::string& text);

  private:
    struct Variable {
        std::string name;
        int* intValue = nullptr;
        float* floatValue = nullptr;
        std::function<std::string()> describe;
    };
    const Variable* find(const std::string& name) const;
    std::vector<Variable> variables_;
};

}  // namespace engine
