// Parses driver script lines: splitting words, reading bounded numbers, checking each command.
#include "Script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace driver {

namespace {

// Every blank the C library knows: space, tab, line feed, vertical tab, form feed, return. A
// word never holds one, so no number is read past a blank the line's words were split at.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// Checks script text and turns it into Commands without running anything. parseScript feeds lines
// to parseLine, which drops the comment, splits the rest into words, finds the first word in
// kCommands and lets that row's Args decide how the others are read. A line gives a command, an
// empty optional when it holds nothing, or an error. The words are views into the caller's line,
// and what a Command keeps is copied out of them. No state passes from line to line, so a
// streaming reader can call parseLine directly.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kBlanks);
    return s.substr(first, last - first + 1);
}

// The views point into s, which must outlive them. Both searches are clamped to the size, so
// running off the end stops the loop, and no empty word is ever added: callers may take front() of
// a word unchecked.
std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        i = std::min(s.find_first_not_of(kBlanks, i), s.size());
        const std::size_t j = std::min(s.find_first_of(kBlanks, i), s.size());
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// A number may carry one sign, '+' or '-', right before its digits; '+' changes nothing.
std::string_view withoutPlus(std::string_view word) {
    // "+5" becomes "5", but "+-5" and a lone "+" keep their plus, so that the number readers turn
    // them down.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-' && word[1] != '+')
        word.remove_prefix(1);
    return word;
}

// A number read from a word: none when the word is not one, or out of range when it is one
// beyond the command's limit.
template <typename T>
struct Number {
    std::optional<T> value;
    // Set only when value is empty; it decides between the "bad number" message and the one naming
    // the limit.
    bool outOfRange = false;
};

// The limit holds on both sides of zero. The word is copied into a string because strtod needs a
// terminating zero, which a view does not promise.
Number<float> toFloat(std::string_view word, float limit) {
    const std::string text(withoutPlus(word));
    // Digits or the point come first, after at most one '-': strtod would skip blanks and
    // take a sign of its own after them.
    const std::size_t at = !text.empty() && text.front() == '-' ? 1 : 0;
    // This also turns away "inf" and "nan", which strtod would accept.
    if (at >= text.size() ||
        !(std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == '.'))
        return {};
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole word must be used up: "12px" stops at the p, and a lone "." is not read at all.
    if (end != text.c_str() + text.size() || std::isnan(value)) return {};
    // A word such as "1e999" comes back from strtod as infinity, which fails this comparison and
    // is reported as out of range, not as a bad number.
    if (!(std::fabs(value) <= static_cast<double>(limit))) return {std::nullopt, true};
    return {static_cast<float>(value)};
}

Number<int> toCount(std::string_view word, int limit) {
    word = withoutPlus(word);
    long long value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars moves end past all the digits even when the number does not fit, so "12x" is a
    // bad word while twenty nines in a row count as a number that is too large.
    if (word.empty() || end != word.data() + word.size() ||
        (ec != std::errc{} && ec != std::errc::result_out_of_range))
        return {};
    // A minus sign is a bad number whatever follows, so "-0" is refused as well as "-5".
    if (word.front() == '-') return {};
    // The error code has to be tested along with the value: on overflow from_chars leaves value at
    // 0, which would pass the limit.
    if (ec != std::errc{} || value > limit) return {std::nullopt, true};
    return {static_cast<int>(value)};
}

// One row of the command table. A new command needs a row here and a case in Runner::run, and a
// new Args kind also needs a case in parseLine.
struct Syntax {
    std::string_view name;
    Command::Op op;
    // Point, Tap and Drag share one case in parseLine. WordRest takes exactly two words, so its
    // value cannot contain a blank.
    enum class Args { None, Count, Seconds, Point, Tap, Drag, Word, WordRest, Host } args;
};

constexpr Syntax kCommands[] = {
    {"frames", Command::Op::Frames, Syntax::Args::Count},
    {"wait", Command::Op::Wait, Syntax::Args::Seconds},
    {"down", Command::Op::Down, Syntax::Args::Point},
    {"move", Command::Op::Move, Syntax::Args::Point},
    {"up", Command::Op::Up, Syntax::Args::Point},
    {"tap", Command::Op::Tap, Syntax::Args::Tap},
    {"drag", Command::Op::Drag, Syntax::Args::Drag},
    {"glide", Command::Op::Glide, Syntax::Args::Drag},
    {"rub", Command::Op::Rub, Syntax::Args::Drag},
    {"back", Command::Op::Back, Syntax::Args::None},
    {"background", Command::Op::Background, Syntax::Args::None},
    {"foreground", Command::Op::Foreground, Syntax::Args::None},
    {"surface", Command::Op::Surface, Syntax::Args::None},
    {"host", Command::Op::Host, Syntax::Args::Host},
    {"scene", Command::Op::Scene, Syntax::Args::Word},
    {"set", Command::Op::Set, Syntax::Args::WordRest},
    {"shot", Command::Op::Shot, Syntax::Args::Word},
    {"dump", Command::Op::Dump, Syntax::Args::Word},
};

ScriptError error(int line, std::string message) {
    return {line, std::move(message)};
}

}  // namespace

ParsedLine parseLine(std::string_view raw, int lineNumber) {
    // A '#' starts a comment even inside a word, so no argument can contain one: "scene a#b" asks
    // for scene "a".
    std::string_view line = raw.substr(0, raw.find('#'));
    line = trim(line);
    if (line.empty()) return std::optional<Command>{};
    // The line is not empty after trimming, so there is at least one word: w[0] exists and the
    // subtraction for argc below cannot wrap.
    const std::vector<std::string_view> w = words(line);
    const Syntax* syntax = nullptr;
    // The search does not stop at a match, so names in the table must be unique or the last one
    // would win.
    for (const Syntax& s : kCommands)
        if (s.name == w[0]) syntax = &s;
    if (!syntax) return error(lineNumber, "unknown command '" + std::string(w[0]) + "'");

    Command c;
    c.op = syntax->op;
    c.line = lineNumber;
    const std::string name(syntax->name);
    const std::size_t argc = w.size() - 1;
    auto wrongCount = [&](std::string_view expected) {
        return error(lineNumber, name + " takes " + std::string(expected));
    };
    auto badNumber = [&](std::string_view word) {
        return error(lineNumber, name + ": bad number '" + std::string(word) + "'");
    };
    // Not a number, or one beyond the limit (named in the message).
    auto refused = [&](std::string_view word, bool outOfRange, const std::string& limit) {
        if (!outOfRange) return badNumber(word);
        return error(lineNumber, name + ": '" + std::string(word) + "' is out of range (at most " +
                                     limit + ")");
    };
    const std::string frameLimit = std::to_string(kMaxFrames);

    switch (syntax->args) {
        case Syntax::Args::None:
            if (argc != 0) return wrongCount("no arguments");
            break;
        case Syntax::Args::Count: {
            if (argc != 1) return wrongCount("one whole number");
            // Zero passes here, so "frames 0" is a valid command, unlike a drag of 0 steps.
            const auto n = toCount(w[1], kMaxFrames);
            if (!n.value) return refused(w[1], n.outOfRange, frameLimit);
            c.count = *n.value;
            break;
        }
        case Syntax::Args::Seconds: {
            if (argc != 1) return wrongCount("one number of seconds");
            const auto s = toFloat(w[1], kMaxWaitSeconds);
            if (!s.value)
                return refused(w[1], s.outOfRange,
                               std::to_string(static_cast<int>(kMaxWaitSeconds)) + " seconds");
            // Time runs one way: "-0" is refused with the rest.
            if (std::signbit(*s.value)) return badNumber(w[1]);
            c.seconds = *s.value;
            break;
        }
        case Syntax::Args::Point:
        case Syntax::Args::Tap:
        case Syntax::Args::Drag: {
            const bool drag = syntax->args == Syntax::Args::Drag;
            const bool tap = syntax->args == Syntax::Args::Tap;
            // "tap 10 20 jitter 3" has four arguments with the word "jitter" third. The count is
            // tested before w[3] is read, so a short line never reaches past its words.
            if (drag ? (argc != 4 && argc != 5)
                     : !(argc == 2 || (tap && argc == 4 && w[3] == "jitter")))
                return wrongCount(drag ? "X1 Y1 X2 Y2 [STEPS]" : tap ? "X Y [jitter N]" : "X Y");
            if (tap && argc == 4) {
                // A negative jitter skips the reader and gets an empty Number, which makes it a
                // bad number even when it is also beyond the limit.
                const auto j = w[4].front() == '-' ? Number<float>{} : toFloat(w[4], kMaxJitter);
                if (!j.value)
                    return refused(w[4], j.outOfRange,
                                   std::to_string(static_cast<int>(kMaxJitter)) + " points");
                c.jitter = *j.value;
            }
            // Coordinates may be negative, since toFloat limits only their size. They are stored
            // in the order written, which is the order Runner's point() reads them in.
            for (std::size_t i = 1; i <= (drag ? 4u : 2u); ++i) {
                const auto v = toFloat(w[i], kMaxCoordinate);
                if (!v.value)
                    return refused(w[i], v.outOfRange,
                                   std::to_string(static_cast<int>(kMaxCoordinate)));
                c.points.push_back(*v.value);
            }
            // The default number of drag steps. Taps and single points get it too, but Runner does
            // not use their count.
            c.count = 10;
            if (argc == 5) {
                const auto steps = toCount(w[5], kMaxFrames);
                // An empty optional is not equal to 0, so this catches only a real zero, and a
                // word that failed to parse goes on to the next check.
                if (steps.value == 0) return badNumber(w[5]);
                if (!steps.value) return refused(w[5], steps.outOfRange, frameLimit);
                c.count = *steps.value;
            }
            break;
        }
        case Syntax::Args::Word:
            if (argc != 1) return wrongCount("one name");
            // Only the number of words is checked. Whether the scene exists or the file can be
            // written shows when the command runs.
            c.text = w[1];
            break;
        case Syntax::Args::WordRest:
            if (argc != 2) return wrongCount("a name and a value");
            c.text = w[1];
            c.argument = w[2];
            break;
        case Syntax::Args::Host: {
            if (argc < 1) return wrongCount("a callback name");
            c.text = w[1];
            bool known = false;
            // An unknown callback is refused at parse time, so a script read up front fails before
            // any of it plays.
            for (std::string_view callback : kHostCallbacks) known = known || callback == c.text;
            if (!known) return error(lineNumber, "unknown host callback '" + c.text + "'");
            if (c.text == "ScaleMyView") {
                // The text is everything after the name and one separating blank, kept as it
                // is (leading blanks and all), since the game parses it itself.
                const std::size_t at =
                    static_cast<std::size_t>(w[1].data() - line.data()) + w[1].size();
                // In "host ScaleMyView  2 3" the name starts at 5 and is 11 long, so at is 16 and
                // the text from 17 is " 2 3", with the second blank kept. With nothing after the
                // name, at + 1 would lie past the end and substr would throw; the clamp gives an
                // empty argument instead.
                c.argument = std::string(line.substr(std::min(at + 1, line.size())));
            } else if (argc != 1) {
                return wrongCount("no argument after " + c.text);
            }
            break;
        }
    }
    return std::optional<Command>{std::move(c)};
}

std::variant<std::vector<Command>, ScriptError> parseScript(std::istream& in) {
    std::vector<Command> commands;
    std::string text;
    int lineNumber = 0;
    // getline removes only the line feed. A carriage return before it counts as a blank, so files
    // with Windows line ends parse the same.
    while (std::getline(in, text)) {
        ParsedLine parsed = parseLine(text, ++lineNumber);
        // The first bad line ends the parse, and the commands gathered so far are dropped with it.
        if (auto* e = std::get_if<ScriptError>(&parsed)) return *e;
        if (auto& c = std::get<std::optional<Command>>(parsed)) commands.push_back(std::move(*c));
    }
    return commands;
}

std::string describe(const ScriptError& e) {
    return "line " + std::to_string(e.line) + ": " + e.message;
}

}  // namespace driver
