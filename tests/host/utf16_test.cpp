// Java's strings reach the library as UTF-8 proper, not as Java's modified UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "Utf16.h"

namespace pelindra::testing {
namespace {

TEST(Utf16, EachCharacterBecomesItsUtf8) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {u"", ""},
        {u"/data/pelindra", "/data/pelindra"},
        {u"caf\u00e9", "caf\xc3\xa9"},
        {u"\u20ac", "\xe2\x82\xac"},
        // Outside the BMP: one four-byte character, not two encoded surrogates
        // ("\xed\xa0\xbd\xed\xb8\x80" in modified UTF-8).
        {u"/sdcard/\U0001F600", "/sdcard/\xf0\x9f\x98\x80"},
        {u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
        {std::u16string(u"a\0b", 3), std::string("a\0b", 3)},  // not C0 80
        // A surrogate without its partner is no character.
        {u"\xd83d" u"a", "\xef\xbf\xbd" "a"},
        {u"a\xde00", "a\xef\xbf\xbd"},
        {u"\xde00\xd83d", "\xef\xbf\xbd\xef\xbf\xbd"},
        {u"\xd83d", "\xef\xbf\xbd"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf8FromUtf16(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace pelindra::testing
