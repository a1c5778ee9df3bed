#include <gtest/gtest.h>

#include <sstream>

#include "Script.h"

namespace driver {
namespace {

// Two things can be missing: get_if gives null when the line was refused, and the optional is
// empty when the line was blank. Either one records a failure that prints the line, then a default
// Command is returned so the caller's checks go on without dereferencing nothing.
Command parseOne(const std::string& line) {
    ParsedLine parsed = parseLine(line, 1);
    const auto* command = std::get_if<std::optional<Command>>(&parsed);
    EXPECT_TRUE(command && *command) << line;
    return command && *command ? **command : Command{};
}

TEST(Script, ParsesEveryCommandShape) {
    EXPECT_EQ(parseOne("frames 18").count, 18);
    EXPECT_FLOAT_EQ(parseOne("wait 1.5").seconds, 1.5f);
    EXPECT_EQ(parseOne("frames 5184000").count, kMaxFrames);
    EXPECT_FLOAT_EQ(parseOne("wait 86400").seconds, kMaxWaitSeconds);
    const Command tap = parseOne("  tap 398 236   # the play image");
    EXPECT_EQ(tap.op, Command::Op::Tap);
    EXPECT_EQ(tap.points, (std::vector<float>{398, 236}));
    EXPECT_EQ(tap.jitter, 0);
    const Command wobbly = parseOne("tap 384 600 jitter 3");
    EXPECT_EQ(wobbly.points, (std::vector<float>{384, 600}));
    EXPECT_FLOAT_EQ(wobbly.jitter, 3);
    EXPECT_FLOAT_EQ(parseOne("tap 1 2 jitter 0.5").jitter, 0.5f);
    const Command drag = parseOne("drag 10 20 30.5 -40");
    EXPECT_EQ(drag.points, (std::vector<float>{10, 20, 30.5f, -40}));
    EXPECT_EQ(drag.count, 10);
    EXPECT_EQ(parseOne("drag 1 2 3 4 25").count, 25);
    const Command glide = parseOne("glide 677 100 397 300 20");
    EXPECT_EQ(glide.op, Command::Op::Glide);
    EXPECT_EQ(glide.points, (std::vector<float>{677, 100, 397, 300}));
    EXPECT_EQ(glide.count, 20);
    const Command rub = parseOne("rub 356 870 360 870");
    EXPECT_EQ(rub.op, Command::Op::Rub);
    EXPECT_EQ(rub.count, 10);
    const Command set = parseOne("set Sound_int 0");
    EXPECT_EQ(set.text, "Sound_int");
    EXPECT_EQ(set.argument, "0");
    EXPECT_EQ(parseOne("dump -").text, "-");
    EXPECT_EQ(parseOne("scene hair_sallon").text, "hair_sallon");
    EXPECT_EQ(parseOne("back").op, Command::Op::Back);
}

TEST(Script, HostTextKeepsItsLeadingBlanks) {
    const Command c = parseOne("host ScaleMyView  92");
    EXPECT_EQ(c.text, "ScaleMyView");
    // One blank after the name is taken as the separator and the rest is kept as written, so two
    // spaces before 92 leave one in the argument.
    EXPECT_EQ(c.argument, " 92");
    EXPECT_EQ(parseOne("host ScaleMyView").argument, "");
    EXPECT_EQ(parseOne("host AdColonyVideoShown").op, Command::Op::Host);
}

TEST(Script, EveryKindOfBlankSeparatesAndEverySignIsRead) {
    // Space, tab, vertical tab, form feed and return, anywhere a blank goes.
    EXPECT_EQ(parseOne("tap\f398\v236").points, (std::vector<float>{398, 236}));
    EXPECT_EQ(parseOne("\v\fframes\f\f18\r").count, 18);
    EXPECT_FLOAT_EQ(parseOne("wait\t\f1.5\v").seconds, 1.5f);
    EXPECT_EQ(parseOne("set\fSound_int\v0").argument, "0");
    // One '+' or '-' in front of the digits.
    EXPECT_FLOAT_EQ(parseOne("wait +1.5").seconds, 1.5f);
    EXPECT_EQ(parseOne("frames +18").count, 18);
    // The fifth number, +3, is the drag's count, so it does not appear among the points.
    EXPECT_EQ(parseOne("drag +1 -2 .5 -.5 +3").points, (std::vector<float>{1, -2, 0.5f, -0.5f}));
    // Negative zero compares equal to zero, so the vectors match. A coordinate may carry a minus
    // sign, whereas wait refuses even "-0".
    EXPECT_EQ(parseOne("tap -0 +0").points, (std::vector<float>{0, 0}));
}

TEST(Script, BlankAndCommentLinesGiveNothing) {
    for (const char* line : {"", "   ", "# only a comment", "\t# indented comment\r", "\f\v"}) {
        ParsedLine parsed = parseLine(line, 1);
        ASSERT_TRUE(std::holds_alternative<std::optional<Command>>(parsed)) << line;
        // This tests whether the optional is empty, not anything inside a Command.
        EXPECT_FALSE(std::get<std::optional<Command>>(parsed)) << line;
    }
}

TEST(Script, MalformedLinesNameTheirFault) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Text that is no acceptable number is a "bad number", and one that is too large is "out of
    // range". A forbidden minus sign wins over size, so "frames -99999999999999999999" is a bad
    // number.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"frames x", "frames: bad number 'x'"},
        {"frames -1", "frames: bad number '-1'"},
        {"frames 1.5", "frames: bad number '1.5'"},
        {"frames", "frames takes one whole number"},
        {"tap 10", "tap takes X Y [jitter N]"},
        {"tap 1 2 jitter", "tap takes X Y [jitter N]"},
        {"tap 1 2 wobble 3", "tap takes X Y [jitter N]"},
        {"tap 1 2 jitter -1", "tap: bad number '-1'"},
        {"tap 1 2 jitter x", "tap: bad number 'x'"},
        {"tap 1 2 jitter 101", "tap: '101' is out of range (at most 100 points)"},
        {"down 1 2 jitter 3", "down takes X Y"},
        {"tap 10 ten", "tap: bad number 'ten'"},
        {"drag 1 2 3 4 0", "drag: bad number '0'"},
        {"wait -2", "wait: bad number '-2'"},
        // Time never runs back, whatever blank stands before the sign.
        {"wait \f\f-1", "wait: bad number '-1'"},
        {"wait\f\f-1", "wait: bad number '-1'"},
        {"wait\v-0.5", "wait: bad number '-0.5'"},
        {"wait -0", "wait: bad number '-0'"},
        {"frames\f-3", "frames: bad number '-3'"},
        {"frames +-3", "frames: bad number '+-3'"},
        {"wait ++1", "wait: bad number '++1'"},
        {"wait +-1", "wait: bad number '+-1'"},
        {"wait -+1", "wait: bad number '-+1'"},
        {"tap - 1", "tap: bad number '-'"},
        {"tap + 1", "tap: bad number '+'"},
        {"back now", "back takes no arguments"},
        {"host Jump", "unknown host callback 'Jump'"},
        {"set Sound_int", "set takes a name and a value"},
        {"wait 40000000", "wait: '40000000' is out of range (at most 86400 seconds)"},
        {"wait 1e30", "wait: '1e30' is out of range (at most 86400 seconds)"},
        {"wait 1e400", "wait: '1e400' is out of range (at most 86400 seconds)"},
        {"frames 99999999999999999999",
         "frames: '99999999999999999999' is out of range (at most 5184000)"},
        {"frames 5184001", "frames: '5184001' is out of range (at most 5184000)"},
        {"frames -99999999999999999999", "frames: bad number '-99999999999999999999'"},
        {"drag 1 2 3 4 2147483648", "drag: '2147483648' is out of range (at most 5184000)"},
        {"tap 1e30 5", "tap: '1e30' is out of range (at most 1000000)"},
    };
    for (const Case& c : cases) {
        ParsedLine parsed = parseLine(c.line, 7);
        const auto* e = std::get_if<ScriptError>(&parsed);
        // An ASSERT is needed here because e is null when the line parsed, and the next two checks
        // dereference it.
        ASSERT_TRUE(e) << c.line;
        EXPECT_EQ(e->line, 7);
        EXPECT_EQ(e->message, c.message);
    }
}

TEST(Script, WholeScriptStopsAtTheFirstErrorWithItsLineNumber) {
    std::istringstream in("frames 2\n# comment\n\ntap 1 2\nfly away\nframes 3\n");
    auto result = parseScript(in);
    const auto* e = std::get_if<ScriptError>(&result);
    ASSERT_TRUE(e);
    EXPECT_EQ(describe(*e), "line 5: unknown command 'fly'");

    std::istringstream good("frames 2\n# comment\ntap 1 2\n");
    auto ok = parseScript(good);
    ASSERT_TRUE(std::holds_alternative<std::vector<Command>>(ok));
    const auto& commands = std::get<std::vector<Command>>(ok);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[1].line, 3);
}

}  // namespace
}  // namespace driver
