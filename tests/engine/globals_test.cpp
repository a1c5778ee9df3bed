// Globals: setting int and float variables from text, and what a refused text is told apart as.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Globals.h"

namespace engine {
namespace {

using Result = Globals::SetResult;

// Registration hands Globals the addresses of the two locals, so set() writes straight into them.
// They are declared before globals and therefore outlive it.
TEST(Globals, SetTellsAnOutOfRangeNumberFromTextThatIsNoNumber) {
    int sound = 1;
    float scale = 0.5f;
    Globals globals;
    globals.registerInt("Sound_int", &sound);
    globals.registerFloat("ScalePixels", &scale);
    // A known name that holds no number: setting it must give NoSuchNumber, the same result as a
    // name that was never registered.
    globals.registerReference("target", [] { return std::string(); });

    // Whether the text is a number is settled before its range: "99999999999999" is OutOfRange,
    // but with a trailing x it is NotANumber. Refused rows expect 1 and 0.5, the values from
    // before the call.
    const struct {
        const char* name;
        const char* text;
        Result result;
        int sound;  // the variables after the call
        float scale;
    } cases[] = {
        {"Sound_int", "0", Result::Set, 0, 0.5f},
        {"Sound_int", "-2147483648", Result::Set, -2147483648, 0.5f},
        {"Sound_int", "2147483647", Result::Set, 2147483647, 0.5f},
        {"Sound_int", "2147483648", Result::OutOfRange, 1, 0.5f},
        {"Sound_int", "99999999999999", Result::OutOfRange, 1, 0.5f},
        {"Sound_int", "-99999999999999", Result::OutOfRange, 1, 0.5f},
        {"Sound_int", "99999999999999x", Result::NotANumber, 1, 0.5f},
        {"Sound_int", "1.5", Result::NotANumber, 1, 0.5f},
        {"Sound_int", "loud", Result::NotANumber, 1, 0.5f},
        {"Sound_int", "", Result::NotANumber, 1, 0.5f},
        {"ScalePixels", "0.25", Result::Set, 1, 0.25f},
        {"ScalePixels", "1e99", Result::OutOfRange, 1, 0.5f},
        {"ScalePixels", "big", Result::NotANumber, 1, 0.5f},
        {"target", "3", Result::NoSuchNumber, 1, 0.5f},
        {"no_such_global", "3", Result::NoSuchNumber, 1, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.text);
        // Undo the previous row's write; otherwise the refused "2147483648" would find 2147483647
        // instead of 1.
        sound = 1;
        scale = 0.5f;
        EXPECT_EQ(globals.set(c.name, c.text), c.result);
        EXPECT_EQ(sound, c.sound);
        // Exact comparison works because 0.5 and 0.25 have exact binary forms.
        EXPECT_EQ(scale, c.scale);
    }
}

}  // namespace
}  // namespace engine
