// The browser keeps the whole key-value store as one text; what goes in must come back with
// its types, and a text that was cut off or altered must be refused, never half read.
#include "engine/services/StoreText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Spans the value types the store must keep apart, with entries chosen to break a careless text
// format: an empty string, a line break, a zero byte and bytes outside ASCII.
store_text::Values sample() {
    store_text::Values v;
    v["Sound"] = 1;
    v["Music on"] = true;
    v["Scale_Ratio"] = 0.75f;
    v["precise"] = 0.1;
    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would have a wider type.
    v["negative"] = -2147483647 - 1;
    // The length is needed because of the zero byte inside: 8 + 1 + 8 + 1 + 4 = 22. Without it the
    // string would end after 17 characters.
    v["name"] = std::string("line one\nline two\0zero", 22);
    v["bytes \xff\x01"] = std::string("\xc3\xa9\xff\x80 end");
    v["empty"] = std::string();
    return v;
}

TEST(StoreText, EveryValueComesBackWithItsType) {
    const store_text::Values in = sample();
    store_text::Values out;
    std::string problem;
    ASSERT_TRUE(store_text::decode(store_text::encode(in), out, problem)) << problem;
    EXPECT_EQ(out, in);
    EXPECT_TRUE(std::holds_alternative<float>(out.at("Scale_Ratio")));
    EXPECT_TRUE(std::holds_alternative<bool>(out.at("Music on")));
    EXPECT_EQ(std::get<double>(out.at("precise")), 0.1);
}

TEST(StoreText, AnEmptyStoreIsAStoreToo) {
    // Starts full, so an empty result shows that decoding replaces old values instead of merging
    // into them.
    store_text::Values out = sample();
    std::string problem;
    ASSERT_TRUE(store_text::decode(store_text::encode({}), out, problem)) << problem;
    EXPECT_TRUE(out.empty());
}

TEST(StoreText, DamagedTextIsRefusedAndLeavesTheValuesAlone) {
    const std::string good = store_text::encode(sample());
    std::string flipped = good;
    // Flips one bit and keeps the length, so a size check alone would not notice.
    flipped[good.size() / 2] ^= 0x20;
    std::string retyped = good;
    // The searched text must occur in the encoding: otherwise find gives npos and replace throws
    // std::out_of_range.
    retyped.replace(retyped.find("\n1 5 "), 5, "\n9 5 ");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"nothing", ""},
        {"another program's text", "{\"Sound\": 1}"},
        {"cut short", good.substr(0, good.size() - 20)},
        {"cut at the end marker", good.substr(0, good.size() - 3)},
        {"a byte changed", flipped},
        {"an unknown type", retyped},
        {"bytes after the end", good + "x"},
    };
    for (const auto& c : cases) {
        store_text::Values out{{"kept", 7}};
        std::string problem;
        EXPECT_FALSE(store_text::decode(c.text, out, problem)) << c.what;
        EXPECT_FALSE(problem.empty()) << c.what;
        EXPECT_EQ(out, (store_text::Values{{"kept", 7}})) << c.what;
    }
}

}  // namespace
}  // namespace engine
