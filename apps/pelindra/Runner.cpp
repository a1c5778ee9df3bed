// Carries out each script command on the driver, writes dumps, reads scripts whole or streaming.
#include "Runner.h"

#include <fstream>

namespace driver {

namespace {
// Turns each parsed Command into driver calls. runAll and runStreaming both end in run(), but the
// first parses all its input before anything plays, while the second parses and plays in turn, so
// commands ahead of a bad line have already taken effect. A failing step leaves its reason in a
// string, run() joins it to the command's line number, and either reader stops there. Coordinates
// are expected in c.points as x and y in turn, the way the parser stores them; no index is checked
// here.
engine::Vec2 point(const Command& c, std::size_t i) {
    return {c.points[i], c.points[i + 1]};
}
}  // namespace

bool Runner::writeDump(const std::string& path, std::string& why) {
    // Store values, file names and log lines are bytes from outside: one that is no UTF-8
    // shows as U+FFFD rather than stopping the writer.
    const std::string text =
        driver_.dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (path == "-") {
        // The JSON has no line breaks of its own, so each dump is exactly one line, and the flush
        // lets a program at the other end read it before sending its next command.
        out_ << text << '\n' << std::flush;
        return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text << '\n';
    // A failed open leaves the stream failed and turns the write into nothing, so this one check
    // covers that case too.
    if (!file) {
        why = "cannot write the dump to " + path;
        return false;
    }
    return true;
}

std::optional<ScriptError> Runner::run(const Command& c) {
    using Op = Command::Op;
    std::string why;
    switch (c.op) {
        case Op::Frames:
            driver_.frames(c.count);
            break;
        case Op::Wait:
            driver_.wait(c.seconds);
            break;
        case Op::Down:
            driver_.down(point(c, 0));
            break;
        case Op::Move:
            driver_.move(point(c, 0));
            break;
        case Op::Up:
            driver_.up(point(c, 0));
            break;
        case Op::Tap:
            driver_.tap(point(c, 0), c.jitter);
            break;
        case Op::Drag:
            driver_.drag(point(c, 0), point(c, 2), c.count);
            break;
        case Op::Glide:
            driver_.glide(point(c, 0), point(c, 2), c.count);
            break;
        case Op::Rub:
            driver_.rub(point(c, 0), point(c, 2), c.count);
            break;
        case Op::Back:
            driver_.back();
            break;
        case Op::Background:
            driver_.background();
            break;
        case Op::Foreground:
            driver_.foreground();
            break;
        case Op::Surface:
            driver_.surface();
            break;
        case Op::Host:
            if (!driver_.hostCallback(c.text, c.argument))
                why = "unknown host callback '" + c.text + "'";
            break;
        case Op::Scene:
            if (!driver_.openScene(c.text)) why = "scene: no scene named '" + c.text + "'";
            break;
        case Op::Set:
            if (driver_.setGlobal(c.text, c.argument, why)) why.clear();
            break;
        case Op::Shot:
            if (driver_.shot(c.text, why)) why.clear();
            break;
        case Op::Dump:
            if (writeDump(c.text, why)) why.clear();
            break;
    }
    if (why.empty()) return std::nullopt;
    return ScriptError{c.line, why};
}

std::optional<ScriptError> Runner::runAll(std::istream& in) {
    auto parsed = parseScript(in);
    if (auto* e = std::get_if<ScriptError>(&parsed)) return *e;
    for (const Command& c : std::get<std::vector<Command>>(parsed))
        if (auto e = run(c)) return e;
    return std::nullopt;
}

std::optional<ScriptError> Runner::runStreaming(std::istream& in) {
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        // Blank and comment lines give no command but still raise the number, so an error names
        // the line as the sender counts it.
        ParsedLine parsed = parseLine(text, ++lineNumber);
        if (auto* e = std::get_if<ScriptError>(&parsed)) return *e;
        if (const auto& c = std::get<std::optional<Command>>(parsed))
            if (auto e = run(*c)) return e;
    }
    return std::nullopt;
}

}  // namespace driver
