#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/engine/ScratchDir.h"

namespace {

namespace fs = std::filesystem;

// The initial status of -1 also covers a pipe that could not be opened, so a check for status 0
// catches a command that never started.
struct DriverRun {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command: its exit status (-1 when killed) and what it wrote to its stdout.
DriverRun runCommand(const std::string& command) {
    DriverRun run;
    // popen hands the text to a shell, which is why commands here may use quotes, && and
    // redirections. Only stdout reaches the pipe, so stderr is caught only where the command
    // itself redirects it.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    // Reading goes on until the writing side closes. The pipe has to be drained before pclose:
    // closing it early would lose output and could end the child with SIGPIPE. Appending by count
    // keeps any zero bytes.
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not an exit code, so it has to be unpacked. It is the shell's
    // status: a shell that waited for a command killed by a signal reports 128 plus the signal
    // number, for example 139 for SIGSEGV, which still fails a check for 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Each case plays the driver in a folder of its own (its data folder, the dumps and shots its
// scripts write, the scratch files it makes), removed with all it holds when the case ends.
class Driver : public ::testing::Test {
  protected:
    // Runs the built driver in the case's folder; a script given as text is written to a file.
    DriverRun runDriver(const std::string& arguments, const std::string& stdinText = {}) const;
    // A file or folder of the case's own.
    fs::path scratch(const std::string& name) const { return folder_.file(name); }
    // The folder the runs of this case write into.
    fs::path runFolder() const { return folder_.path(); }
    // The dump a script wrote into the run's folder.
    nlohmann::json readDump(const std::string& name) const;
    // False for a missing file as well as for one too small to be a picture, so callers need no
    // separate existence check.
    bool wroteShot(const std::string& name) const;
    void expectTheMakeoverPlayedThrough() const;
    std::map<std::string, nlohmann::json> dumpsOf(const std::string& script) const;

  private:
    engine::testing::ScratchDir folder_;
};

// The desktop player's cases, each in a folder of its own too.
class DesktopPlayer : public Driver {};

// The arguments are pasted into a shell command unquoted, so a caller must quote any value holding
// spaces or shell characters. They follow the fixed flags and are themselves followed only by
// redirections, so a flag put last really arrives without a value.
DriverRun Driver::runDriver(const std::string& arguments, const std::string& stdinText) const {
    const fs::path dir = runFolder();
    // Does nothing when the folder exists, and brings it back for cases that delete it between two
    // runs.
    fs::create_directories(dir);
    const fs::path input = dir / "stdin.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // command starts. With no text given the file is empty, and a driver reading standard input
    // meets its end at once instead of waiting on the test runner's terminal.
    std::ofstream(input) << stdinText;
    // Changing folder first makes relative names in a script's dump and shot commands land where
    // readDump and wroteShot look. The analytics address is on the local machine, so reports do
    // not go out to a real server.
    const std::string command = "cd " + dir.string() + " && " + std::string(PELINDRA_DRIVER) +
                                " --headless --analytics-url http://127.0.0.1:9 --data " +
                                (dir / "data").string() + " " + arguments + " < " + input.string() +
                                " 2>&1";
    return runCommand(command);
}

TEST_F(Driver, SmokeScriptWritesADumpWithEveryKeyOfTheContract) {
    const fs::path dump = scratch("smoke.json");
    const DriverRun run =
        runDriver("--script " PELINDRA_SCENARIOS "/smoke.txt --dump " + dump.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in);
    // Presence is checked apart from value because a key may be there and hold null, as "render"
    // does when nothing could be drawn.
    for (const char* key : {"scene", "frame", "time", "globals", "store", "host_calls", "analytics",
                            "audio", "message_boxes", "log", "view", "render", "nodes"})
        EXPECT_TRUE(d.contains(key)) << key;
    EXPECT_GT(d["frame"].get<int>(), 60);
    // Time follows from the frame count at 60 frames a second, not from the clock: frame 90 must
    // say 1.5 s. The tolerance only absorbs floating-point rounding.
    EXPECT_NEAR(d["time"].get<double>(), d["frame"].get<double>() / 60, 1e-9);
    for (const char* key :
         {"music", "playing", "loop", "music_volume", "effects_volume", "position"})
        EXPECT_TRUE(d["audio"].contains(key)) << key;
    for (const char* key :
         {"name", "type", "image", "tag", "z", "pos", "anchor", "size", "scale", "rotation",
          "opacity", "color", "visible", "bbox", "world", "enabled", "actions", "children"})
        EXPECT_TRUE(d["nodes"].contains(key)) << key;
    EXPECT_EQ(d["globals"]["Sound_int"], 1);
    EXPECT_TRUE(d["globals"]["wing1"].is_null());
}

// Every picture and sheet frame a scene asks for must exist: the caches log each one missing.
void expectNoMissingAssets(const nlohmann::json& dump, const std::string& name) {
    // Reads log entries as strings, so an entry of another type would throw and fail the case.
    for (const auto& line : dump["log"]) {
        const std::string text = line;
        // rfind with position 0 tries a match at the start alone, which makes it a "starts with"
        // test; a line that merely mentions one of these texts further on does not count.
        const bool missing = text.rfind("TextureCache: cannot load", 0) == 0 ||
                             text.rfind("SpriteFrameCache: no sprite frame", 0) == 0 ||
                             text.rfind("SpriteFrameCache: cannot load", 0) == 0;
        EXPECT_FALSE(missing) << name << ": " << text;
    }
}

// Every dump read through here is also checked for missing assets, so cases need not ask for that
// themselves. When the file is absent the failure is recorded and a null value returned; looking
// up a key in that null as a const value throws, which ends the case as failed.
nlohmann::json Driver::readDump(const std::string& name) const {
    std::ifstream in(runFolder() / name);
    if (!in) {
        ADD_FAILURE() << "no dump " << name;
        return {};
    }
    // Malformed JSON throws here and fails the case, unlike in dumpLine, which returns a value the
    // caller has to test.
    nlohmann::json dump = nlohmann::json::parse(in);
    expectNoMissingAssets(dump, name);
    return dump;
}

// The first node of that name in the running scene's layer.
const nlohmann::json& child(const nlohmann::json& dump, const std::string& name) {
    // Static because the function returns a reference: the fallback must outlive the call. A found
    // node is a reference into the dump, so the dump has to stay alive while it is used.
    static const nlohmann::json none;
    // The path is root node, its first child (the layer), then that layer's direct children in
    // order. Deeper nodes are not searched, and of two nodes with one name the earlier is
    // returned.
    for (const auto& node : dump["nodes"]["children"][0]["children"])
        if (node["name"] == name) return node;
    ADD_FAILURE() << "no " << name;
    return none;
}

TEST_F(Driver, TappingFromTheSplashToTheLoadingScreenShowsEachSceneAsLaidOut) {
    // The tracking id is needed for the report count at the end; without one no report is recorded
    // and the count would be 0.
    const DriverRun run =
        runDriver("--analytics-tid UA-1-1 --script " PELINDRA_SCENARIOS "/shell.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json splash = readDump("splash.json");
    EXPECT_EQ(splash["scene"], "SplashActivity");
    // JSON numbers compare by value across integer and floating types, so a position dumped as
    // 398.0 still equals 398 here.
    EXPECT_EQ(child(splash, "play")["pos"], nlohmann::json::array({398, 236}));
    EXPECT_EQ(child(splash, "splash")["pos"], nlohmann::json::array({384, 512}));

    const nlohmann::json menu = readDump("menu.json");
    EXPECT_EQ(menu["scene"], "HelloWorld");
    EXPECT_EQ(child(menu, "princess")["pos"], nlohmann::json::array({384, 470}));
    EXPECT_EQ(child(menu, "play_menu")["pos"], nlohmann::json::array({630, 74}));
    EXPECT_EQ(child(menu, "sound_menu")["pos"], nlohmann::json::array({350, 70}));
    EXPECT_EQ(menu["audio"]["music"], "BG.mp3");

    const nlohmann::json selection = readDump("selection.json");
    EXPECT_EQ(selection["scene"], "Level_selection");
    EXPECT_EQ(child(selection, "makeover_menu")["pos"], nlohmann::json::array({350, 720}));
    EXPECT_EQ(child(selection, "makeup_menu")["pos"], nlohmann::json::array({200, 300}));
    EXPECT_EQ(child(selection, "dressup_menu")["pos"], nlohmann::json::array({550, 300}));
    EXPECT_EQ(child(selection, "makeover_menu")["z"], 10);

    const nlohmann::json loading = readDump("loading.json");
    EXPECT_EQ(loading["scene"], "Loading_screen");
    EXPECT_EQ(loading["globals"]["two_mk"], 1);
    EXPECT_EQ(child(loading, "picture")["image"], "Default.jpg");
    // One usage report per scene built after the splash.
    EXPECT_EQ(loading["analytics"].size(), 3u);
}

TEST_F(Driver, MalformedScriptsExitWithTwoAndTheLineNumber) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {"frames 2\n\njump 3\n", "line 3: unknown command 'jump'"},
        {"frames two\n", "line 1: frames: bad number 'two'"},
        {"# fine\nscene NoSuchScene\n", "line 2: scene: no scene named 'NoSuchScene'"},
        {"set no_such_global 3\n", "line 1: set: no int or float global 'no_such_global'"},
        {"set Sound_int 99999999999999\n",
         "line 1: set: '99999999999999' is out of range for the int global 'Sound_int'\n"},
        {"set Sound_int loud\n",
         "line 1: set: 'loud' is not a number the int global 'Sound_int' takes\n"},
        {"set ScalePixels 1e99\n",
         "line 1: set: '1e99' is out of range for the float global 'ScalePixels'\n"},
        {"shot out.png\n", "line 1: shot needs --render"},
        {"frames 1\nwait 40000000\n", "line 2: wait: '40000000' is out of range"},
        {"wait 1e30\n", "line 1: wait: '1e30' is out of range"},
    };
    for (const Case& c : cases) {
        const fs::path script = scratch("bad.txt");
        std::ofstream(script) << c.script;
        // No --render is passed, which is what makes the "shot" case an error.
        const DriverRun run = runDriver("--script " + script.string());
        EXPECT_EQ(run.status, 2) << c.script;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        fs::remove(script);
    }
}

// The one-line dump a `dump -` wrote to the output, or null.
nlohmann::json dumpLine(const std::string& output) {
    // Takes the first brace followed by a quote as the start of the dump, so text printed before
    // it must not contain that pair.
    const std::size_t start = output.find("{\"");
    if (start == std::string::npos) return nullptr;
    // The piece runs up to the next newline; if there is none, the length is huge and substr stops
    // at the end of the text. The final false turns exceptions off: broken JSON gives a discarded
    // value, for which is_object() is false, so callers test that and can show the raw output.
    return nlohmann::json::parse(output.substr(start, output.find('\n', start) - start), nullptr,
                                 false);
}

TEST_F(Driver, StandardInputPlaysAsItArrivesAndDumpsOneLine) {
    // The dump stands between two frames commands on purpose. Frame 3 in it, not 4, shows that
    // commands take effect in order and that the dump is made when its line is reached. Sound_int
    // is set to 0 because the smoke script's dump has it at 1.
    const DriverRun run = runDriver("--script -", "frames 3\nset Sound_int 0\ndump -\nframes 1\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json d = dumpLine(run.output);
    ASSERT_TRUE(d.is_object()) << run.output;
    EXPECT_EQ(d["frame"], 3);
    EXPECT_EQ(d["globals"]["Sound_int"], 0);
}

// A missing asset folder is said once, first, before the game asks it for a single picture;
// the run plays on and ends with status 1, as the player does.
TEST_F(Driver, AMissingAssetFolderIsSaidOnceBeforeAnyPicture) {
    const DriverRun run = runDriver("--assets /nonexistent/assets --script -",
                                    "frames 2\nscene HelloWorld\nframes 2\n");
    ASSERT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("missing or damaged in /nonexistent/assets: the folder is missing"),
              std::string::npos)
        << run.output.substr(0, 2000);
    const std::string line =
        "FileUtils: the asset folder \"/nonexistent/assets\" does not exist; nothing can be read "
        "from it";
    const std::size_t said = run.output.find(line);
    ASSERT_NE(said, std::string::npos) << run.output.substr(0, 2000);
    EXPECT_EQ(run.output.find(line, said + 1), std::string::npos) << "said more than once";
    const std::size_t firstPicture = run.output.find("cannot load image");
    ASSERT_NE(firstPicture, std::string::npos);
    EXPECT_LT(said, firstPicture);
}

// An asset archive that cannot be opened is a warning, on the terminal without --verbose, that
// names the file and says what is wrong with it; the run ends with status 1.
TEST_F(Driver, AnAssetZipThatCannotBeOpenedIsSaidWithWhatIsWrong) {
    std::ifstream whole(PELINDRA_ASSETS ".zip", std::ios::binary);
    std::string start(100000, '\0');
    ASSERT_TRUE(whole.read(start.data(), static_cast<std::streamsize>(start.size())));
    struct Case {
        const char* file;
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"garbage.zip", "not a zip at all\n", "(Not a zip archive)"},
        {"empty.zip", "", "(the file is empty)"},
        {"cut.zip", start,
         "(it begins as a zip archive but has no directory at its end: it is cut short or "
         "damaged)"},
    };
    const fs::path dir = scratch("broken-zips");
    fs::create_directories(dir);
    for (const Case& c : cases) {
        const fs::path zip = dir / c.file;
        std::ofstream(zip, std::ios::binary) << c.bytes;
        const DriverRun run = runDriver("--assets " + zip.string() + " --script -", "frames 2\n");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("missing or damaged in " + zip.string()), std::string::npos)
            << c.file << ": " << run.output.substr(0, 2000);
        const std::string line = "AssetArchive: cannot open \"" + zip.string() + "\" " + c.why;
        EXPECT_NE(run.output.find(line + "\n"), std::string::npos)
            << c.file << ": " << run.output.substr(0, 2000);
    }
}

// A zip whose directory is whole but one of whose files is damaged inside: the run names that
// file and ends with status 1, where the whole zip plays with status 0.
TEST_F(Driver, AnAssetZipWithADamagedFileEndsTheRunWithStatusOne) {
    std::ifstream in(PELINDRA_ASSETS ".zip", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 100000u);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 16; ++i) bytes[i] ^= 0x5A;
    const fs::path zip = scratch("damaged.zip");
    std::ofstream(zip, std::ios::binary) << bytes;
    const DriverRun run = runDriver("--assets " + zip.string() + " --script -", "frames 2\n");
    EXPECT_EQ(run.status, 1) << run.output.substr(0, 2000);
    EXPECT_NE(run.output.find("missing or damaged in " + zip.string() +
                              ": the first missing or damaged file is "),
              std::string::npos)
        << run.output.substr(0, 2000);
}

// A headless run without --data makes a folder of its own in TMPDIR; stopped by SIGINT,
// SIGTERM or SIGHUP mid-script it removes the folder, then ends by that signal.
TEST_F(Driver, AStopSignalRemovesTheRunsOwnDataFolderAndEndsTheRunByIt) {
    for (const int stop : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(stop);
        const fs::path tmp = scratch("tmp-" + std::to_string(stop));
        fs::create_directories(tmp);
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        const pid_t child = fork();
        if (child == 0) {
            dup2(input[0], 0);
            close(input[1]);
            setenv("TMPDIR", tmp.c_str(), 1);
            execl(PELINDRA_DRIVER, PELINDRA_DRIVER, "--headless", "--script", "-", nullptr);
            _exit(127);
        }
        close(input[0]);
        // The game has started once its folder holds the store it writes at launch; until
        // then the run is given a frame at a time (fewer than a pipe holds).
        const auto started = [&tmp] {
            for (const auto& folder : fs::directory_iterator(tmp))
                if (folder.is_directory() && !fs::is_empty(folder.path())) return true;
            return false;
        };
        const std::string frames = "frames 1\n";
        bool made = false;
        for (int i = 0; i < 6000 && !(made = started()); ++i) {
            ASSERT_EQ(write(input[1], frames.data(), frames.size()),
                      static_cast<ssize_t>(frames.size()));
            usleep(5000);
        }
        ASSERT_TRUE(made) << "the run started no game in " << tmp;
        kill(child, stop);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(input[1]);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << status;
        EXPECT_TRUE(fs::is_empty(tmp)) << fs::directory_iterator(tmp)->path();
    }
}

// A folder named in bytes that are no UTF-8 ends up in the log, and so in the dump, which
// shows each such byte as U+FFFD and is written all the same.
TEST_F(Driver, BytesThatAreNoUtf8AreReplacedInTheDump) {
    const DriverRun run =
        runDriver("--assets '/nonexistent/\xff\xfe assets' --script -", "frames 1\ndump -\n");
    ASSERT_EQ(run.status, 1) << run.output.substr(0, 2000);
    const nlohmann::json d = dumpLine(run.output);
    ASSERT_TRUE(d.is_object()) << run.output.substr(0, 2000);
    const auto& log = d["log"];
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const nlohmann::json& line) {
        return line.get<std::string>().find("/nonexistent/\uFFFD\uFFFD assets") !=
               std::string::npos;
    })) << log.dump();
}

TEST_F(Driver, FinishedFramesReportThePixelsDrawnAndTheDecodedTextures) {
    const fs::path dump = scratch("finish.json");
    const DriverRun run = runDriver(
        "--render --finish --script " PELINDRA_SCENARIOS "/smoke.txt --dump " + dump.string());
    ASSERT_EQ(run.status, 0) << run.output;
    std::ifstream in(dump);
    const nlohmann::json d = nlohmann::json::parse(in);
    // "render" is null where no drawing context could be made. That skips the case on an ordinary
    // machine but fails it where PELINDRA_REQUIRE_GL is "1", so a machine meant to draw cannot
    // skip unnoticed. Both macros return, so nothing below reads from the null.
    if (d["render"].is_null()) {
        const char* require = std::getenv("PELINDRA_REQUIRE_GL");
        if (require && std::string(require) == "1") FAIL() << "no EGL drawing here";
        GTEST_SKIP() << "no EGL drawing on this machine";
    }
    const nlohmann::json& r = d["render"];
    // The section selection covers the window at least once, and not fifty times over.
    const auto pixels = r["pixels_drawn"].get<std::uint64_t>();
    // The bounds are 768 x 1024 = 786432 pixels for one full window and 39321600 for fifty.
    EXPECT_GE(pixels, 768u * 1024u);
    EXPECT_LT(pixels, 50u * 768u * 1024u);
    // Everything on the GPU is alive; more may be alive than was drawn.
    EXPECT_GE(r["decoded_texture_bytes"].get<std::uint64_t>(),
              r["texture_bytes"].get<std::uint64_t>());
    // Without this, zero bytes on both sides would satisfy the comparison above.
    EXPECT_GT(r["texture_bytes"].get<std::uint64_t>(), 0u);
}

// The monkey visits every scene in turn and comes back round, and says what it played and what
// memory it held.
TEST_F(Driver, TheMonkeyPlaysItsEventsAcrossTheScenesAndReportsMemory) {
    const DriverRun run = runDriver("--monkey 7 1000");
    ASSERT_EQ(run.status, 0) << run.output.substr(0, 4000);
    unsigned long long seed = 0, events = 0, visits = 0;
    std::size_t scenes = 0;
    double start = 0, end = 0, peak = 0;
    EXPECT_NE(run.output.find("monkey: playing 1000 events over "), std::string::npos);
    const std::size_t at = run.output.find("monkey: seed ");
    ASSERT_NE(at, std::string::npos) << run.output.substr(0, 4000);
    // sscanf counts the conversions it filled: 7 means the text matched up to the peak figure. The
    // words after the last number do not affect the count.
    ASSERT_EQ(std::sscanf(run.output.c_str() + at,
                          "monkey: seed %llu, %llu events over %zu scenes (%llu visits), no "
                          "crash; resident memory %lf MB at the start, %lf MB at the end, %lf MB "
                          "at the peak",
                          &seed, &events, &scenes, &visits, &start, &end, &peak),
              7)
        << run.output.substr(at, 400);
    EXPECT_EQ(seed, 7u);
    EXPECT_EQ(events, 1000u);
    // Together with the visit count this shows the round: 1000 events at 100 a visit make 10
    // visits, spread over at least 8 scenes.
    EXPECT_GE(scenes, 8u);
    EXPECT_EQ(visits, 10u) << "100 events a visit";
    EXPECT_GT(start, 0);
    EXPECT_GT(end, 0);
    EXPECT_GE(peak, std::max(start, end));
}

// A crash names the event and scene it came at and how to play up to it again.
TEST_F(Driver, AMonkeyThatCrashesSaysWhereAndHowToReplayIt) {
    // A run far too long to end by itself, stopped by a fault from outside once it has begun.
    const fs::path data = scratch("monkey-crash");
    fs::create_directories(data);
    // The driver runs in the background with its output in a file, so the loop can search that
    // file while it plays. The loop polls up to 600 times, 0.1 s apart, about a minute, for the
    // line saying play has begun, then waits another half second so that events are under way.
    // After the signal, wait lets the process finish writing its crash report before cat prints
    // the file.
    const std::string command =
        "(" + std::string(PELINDRA_DRIVER) + " --headless --data " + data.string() +
        " --monkey 3 100000000 >" + (data / "out").string() +
        " 2>&1 & pid=$!; for i in $(seq 600); do grep -q 'monkey: playing' " +
        (data / "out").string() +
        " && break; sleep 0.1; done; sleep 0.5; kill -SEGV $pid; wait $pid; "
        "cat " +
        (data / "out").string() + ")";
    DriverRun run;
    // The command sets its own data folder and redirections, so it is not passed through
    // runDriver.
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    pclose(pipe);
    const std::size_t at = run.output.find("monkey: crashed at event ");
    ASSERT_NE(at, std::string::npos) << run.output.substr(0, 4000);
    unsigned long long event = 0, seed = 0, replay = 0;
    char scene[64] = {};
    // The width 63 leaves room for the terminating zero in the 64-byte buffer. Four filled
    // conversions mean the line matched up to the replay count.
    ASSERT_EQ(
        std::sscanf(run.output.c_str() + at,
                    "monkey: crashed at event %llu in scene %63s (replay: --monkey %llu %llu)",
                    &event, scene, &seed, &replay),
        4)
        << run.output.substr(at, 400);
    EXPECT_EQ(seed, 3u);
    // The replay argument is a number of events, one more than the reported event's number, so the
    // replay includes the event that crashed: a crash at event 41 gives "--monkey 3 42".
    EXPECT_EQ(replay, event + 1);
}

TEST_F(Driver, BadArgumentsAreRefusedWithUsage) {
    // The id with an ampersand is in single quotes so that the shell passes it on whole instead of
    // splitting the command there.
    for (const char* args :
         {"--size 12", "--script", "--bogus", "--analytics-tid", "--analytics-tid 'UA-1&cid=x'",
          "--scene", "--finish --script x.txt", "--monkey 1", "--monkey one 10", "--monkey 1 -5",
          "--monkey 1 10 --script x.txt"}) {
        const DriverRun run = runDriver(args);
        // Status 2 is shared with malformed scripts, so the usage text is what tells the two
        // apart.
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.output.find("usage: pelindra"), std::string::npos) << args;
    }
}

TEST_F(Driver, HelpAndVersionAnswerAndExitZero) {
    std::ifstream versionFile(PELINDRA_VERSION_FILE);
    std::string version;
    std::getline(versionFile, version);
    // An empty version would leave an expected text that proves nothing about the number, so the
    // case stops first.
    ASSERT_FALSE(version.empty());
    struct Case {
        const char* args;
        std::string expected;
    };
    // An expected text ending in a newline stands for the whole output; the others need only occur
    // somewhere in it. None may be empty, because back() is called on it below.
    const Case cases[] = {{"--help", "usage: pelindra"},
                          {"-h", "--analytics-tid ID"},
                          {"--help", "tap X Y [jitter N]"},
                          {"--version", "Pelindra " + version + "\n"}};
    for (const Case& c : cases) {
        // Started directly, without the fixed flags of runDriver, so each option stands alone.
        // Stderr is dropped, so the answer must come on stdout.
        const DriverRun run =
            runCommand(std::string(PELINDRA_DRIVER) + " " + c.args + " 2>/dev/null");
        const std::string& output = run.output;
        EXPECT_EQ(run.status, 0) << c.args;
        if (c.expected.back() == '\n') {
            EXPECT_EQ(output, c.expected) << c.args;
        } else {
            EXPECT_NE(output.find(c.expected), std::string::npos) << c.args << ": " << output;
        }
    }
}

TEST_F(Driver, AUsageReportLeavesOnlyWithATrackingId) {
    struct Case {
        const char* args;
        std::size_t sent;
        bool notSentLogged;
    };
    // The test build has no tracking id of its own.
    const Case cases[] = {{"", 0, true}, {"--analytics-tid UA-77-1", 1, false}};
    for (const Case& c : cases) {
        const DriverRun run = runDriver(std::string(c.args) + " --script -",
                                        "scene Level_selection\nframes 2\ndump -\n");
        ASSERT_EQ(run.status, 0) << run.output;
        const nlohmann::json d = dumpLine(run.output);
        ASSERT_TRUE(d.is_object()) << run.output;
        // An assertion, because element 0 is read below and must exist.
        ASSERT_EQ(d["analytics"].size(), c.sent) << c.args;
        if (c.sent) {
            // The ampersands on both sides make the id match exactly: a longer id that begins the
            // same would not pass.
            EXPECT_NE(d["analytics"][0].get<std::string>().find("&tid=UA-77-1&"),
                      std::string::npos);
        }
        const auto& log = d["log"];
        EXPECT_EQ(
            std::find(log.begin(), log.end(), "usage report not sent: no tracking id") != log.end(),
            c.notSentLogged)
            << c.args;
        // Chatter stays off the terminal unless asked for: only the dump mentions the report.
        std::string terminal = run.output;
        // The dump carries the log, which may mention the report, so its line is cut out before
        // the rest is searched. The start is known to be found, since dumpLine located the dump by
        // the same pair of characters.
        const std::size_t start = terminal.find("{\"");
        terminal.erase(start, terminal.find('\n', start) - start);
        EXPECT_EQ(terminal.find("usage report"), std::string::npos) << terminal;
    }
}

TEST_F(Driver, TheTerminalShowsWarningsAlwaysAndChatterOnlyWhenVerbose) {
    const fs::path empty = scratch("no-assets");
    fs::create_directories(empty);
    struct Case {
        const char* args;
        bool chatter;
    };
    for (const Case& c : {Case{"", false}, Case{"--verbose", true}}) {
        const DriverRun run = runDriver(
            std::string(c.args) + " --assets " + empty.string() + " --script -", "frames 2\n");
        ASSERT_EQ(run.status, 1) << run.output;
        // A picture the splash needs is missing: a warning, whatever the flags.
        EXPECT_NE(run.output.find("TextureCache: cannot load image \"splash_"), std::string::npos)
            << c.args << ": " << run.output;
        EXPECT_EQ(run.output.find("winsize :  x = 768  y = 1024") != std::string::npos, c.chatter)
            << c.args << ": " << run.output;
    }
}

TEST_F(DesktopPlayer, AMissingOrDamagedAssetFolderEndsItWithStatusOneAndSaysWhere) {
    const fs::path folder = scratch("assets");
    const std::string png = PELINDRA_FIXTURES "/images/grey_2x1.png";
    // The manifest promises three files, two of them 2x1 pictures. Each case below breaks one
    // promise, and the message has to name the file concerned.
    const std::string manifest =
        R"({"files": [{"kind": "png", "name": "a.png", "width": 2, "height": 1},)"
        R"( {"kind": "mp3", "name": "BG.mp3"},)"
        R"( {"kind": "png", "name": "c.png", "width": 2, "height": 1}]})";
    struct Case {
        const char* what;
        std::function<void()> make;  // lays the folder out
        std::string named;           // what the message must name
    };
    // A null secondPicture leaves c.png out. copy_file throws if its target exists, so the folder
    // has to be removed before each call. The three bytes written as music are enough for the
    // folder to be accepted as whole at the end of the case.
    const auto layOut = [&](bool music, const char* secondPicture) {
        fs::create_directories(folder);
        std::ofstream(folder / "manifest.json") << manifest;
        fs::copy_file(png, folder / "a.png");
        if (music) std::ofstream(folder / "BG.mp3") << "ID3";
        if (secondPicture) fs::copy_file(secondPicture, folder / "c.png");
    };
    // The lambdas hold references to locals of this test and are run while those still exist. In
    // the size case a 3x2 picture is stored as c.png, which the manifest gives as 2x1.
    const Case cases[] = {
        {"no folder", [] {}, folder.string() + ": the folder is missing"},
        {"no manifest", [&] { fs::create_directories(folder); }, "is manifest.json (missing)"},
        {"no music", [&] { layOut(false, png.c_str()); }, "is BG.mp3 (missing)"},
        {"a picture of another size",
         [&] { layOut(true, PELINDRA_FIXTURES "/images/rgba_3x2.png"); },
         "is c.png (damaged: 3x2 instead of 2x1)"},
        {"a picture that is no PNG", [&] { layOut(true, PELINDRA_FIXTURES "/sheets/tools.plist"); },
         "is c.png (damaged: not a PNG picture)"},
    };
    for (const Case& c : cases) {
        // Each case starts from nothing; the first one lays nothing out and so tests the missing
        // folder itself.
        fs::remove_all(folder);
        c.make();
        // 5 s is a generous bound for a player that must not open a window at all.
        const std::string command = "timeout 5 " + std::string(PELINDRA_DRIVER) +
                                    " --no-dialog --data " + scratch("player-data").string() +
                                    " --assets " + folder.string() + " 2>&1 >/dev/null";
        const DriverRun run = runCommand(command);
        const std::string& output = run.output;
        EXPECT_EQ(run.status, 1) << c.what << ": " << output;
        EXPECT_NE(output.find("missing or damaged in " + folder.string()), std::string::npos)
            << c.what << ": " << output;
        EXPECT_NE(output.find(c.named), std::string::npos) << c.what << ": " << output;
    }
    // The same folder made whole is taken (no display here: the player ends with status 3).
    fs::remove_all(folder);
    layOut(true, png.c_str());
    // Both display variables are removed so that the player cannot open a window on a developer's
    // screen. The output is discarded, as status 3 alone shows that the player got past the asset
    // check that ends with 1.
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
        "timeout 5 " +
        std::string(PELINDRA_DRIVER) + " --no-dialog --data " + scratch("player-data").string() +
        " --assets " + folder.string() + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // system() returns a wait status, so the exit code may be read only after WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
}

}  // namespace

// Whether a PNG of the window was written and holds more than a header.
bool Driver::wroteShot(const std::string& name) const {
    std::error_code ec;
    const auto size = fs::file_size(runFolder() / name, ec);
    // The error has to be tested first: on failure file_size returns the largest value of its
    // type, which would pass the size check.
    return !ec && size > 1000;
}

// What every run of makeover.txt leaves behind in its folder.
void Driver::expectTheMakeoverPlayedThrough() const {
    // The ASSERT checks in here leave this function, not the test that called it; the caller goes
    // on, though the case is already marked failed.
    const nlohmann::json start = readDump("start.json");
    ASSERT_EQ(start["scene"], "MakeOver");
    EXPECT_EQ(child(start, "dust_2")["opacity"], 255);
    EXPECT_EQ(child(start, "nose_dots")["opacity"], 255);

    const nlohmann::json end = readDump("end.json");
    ASSERT_EQ(end["scene"], "MakeOver");
    const auto& log = end["log"];
    // An exact match with a whole log entry, not a search within lines.
    EXPECT_NE(std::find(log.begin(), log.end(), "Done all"), log.end());
    // Cleared blemishes stay in the tree with opacity 0. A node taken out would fail in child
    // instead.
    for (const char* cleared : {"dust_1", "dust_2", "nose_dots", "left_dark_circle",
                                "right_dark_circle", "white_pimples_1", "white_pimples_10"})
        EXPECT_EQ(child(end, cleared)["opacity"], 0) << cleared;
    EXPECT_LT(child(end, "dark_lips")["opacity"].get<int>(), 10);
    // These are put aside rather than faded: x = 1000 lies beyond the right edge of the 768-wide
    // window.
    for (const char* removed : {"red_pimples_1", "red_pimples_9", "left_hairs_6", "right_hairs_6"})
        EXPECT_EQ(child(end, removed)["pos"][0], 1000) << removed;
    EXPECT_EQ(child(end, "star_burst")["image"], "star.png");

    const nlohmann::json loading = readDump("loading.json");
    EXPECT_EQ(loading["scene"], "Loading_screen");
    EXPECT_EQ(loading["globals"]["two_mk"], 1);
    EXPECT_TRUE(wroteShot("makeover_start.png"));
    EXPECT_TRUE(wroteShot("makeover_end.png"));
}

TEST_F(Driver, TheMakeoverPlayedByHandClearsEveryBlemishAndMovesOnAfterTheStars) {
    const DriverRun run = runDriver("--render --script " PELINDRA_SCENARIOS "/makeover.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    expectTheMakeoverPlayedThrough();
}

std::vector<char> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the bytes raw, without skipping whitespace. A file that cannot
    // be opened gives an empty vector, so callers must check for that before comparing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The assets as an app's package holds them, one zip archive: the same game, the same pictures.
TEST_F(Driver, TheMakeoverPlaysTheSameFromTheAssetsZip) {
    const DriverRun folder = runDriver("--render --script " PELINDRA_SCENARIOS "/makeover.txt");
    ASSERT_EQ(folder.status, 0) << folder.output;
    // The first run's results have to be in memory before the folder is deleted below.
    const nlohmann::json folderEnd = readDump("end.json");
    const std::vector<char> folderShot = fileBytes(runFolder() / "makeover_end.png");
    ASSERT_FALSE(folderShot.empty());
    // Deleting everything ensures that the dumps and shots checked next come from the second run.
    // runDriver creates the folder again.
    fs::remove_all(runFolder());

    const DriverRun zip = runDriver("--render --assets " PELINDRA_ASSETS
                                    ".zip --script " PELINDRA_SCENARIOS "/makeover.txt");
    ASSERT_EQ(zip.status, 0) << zip.output;
    expectTheMakeoverPlayedThrough();
    const nlohmann::json zipEnd = readDump("end.json");
    // Only the node trees are compared, along with the final picture below; other parts of the
    // dumps may differ.
    EXPECT_EQ(zipEnd["nodes"], folderEnd["nodes"]);
    // A plain comparison in EXPECT_TRUE keeps a failure to the short message instead of printing
    // picture bytes.
    EXPECT_TRUE(fileBytes(runFolder() / "makeover_end.png") == folderShot)
        << "the picture differs from the one drawn from the folder";
}

// Still frames draw nothing; the pictures and dumps are those of a run that draws every frame,
// save the counts of frames drawn and skipped.
TEST_F(Driver, StillFramesDrawNothingAndChangeNoPictureOrDump) {
    struct Run {
        nlohmann::json end;
        std::vector<char> shot;
    };
    auto play = [&](const std::string& flags) {
        const DriverRun run =
            runDriver("--render " + flags + " --script " PELINDRA_SCENARIOS "/makeover.txt");
        EXPECT_EQ(run.status, 0) << run.output;
        Run r{readDump("end.json"), fileBytes(runFolder() / "makeover_end.png")};
        fs::remove_all(runFolder());
        return r;
    };
    Run still = play("");
    Run every = play("--draw-every-frame");
    if (still.end["render"].is_null()) {
        const char* require = std::getenv("PELINDRA_REQUIRE_GL");
        if (require && std::string(require) == "1") FAIL() << "no EGL drawing here";
        GTEST_SKIP() << "no EGL drawing on this machine";
    }
    const auto frames = still.end["frame"].get<std::uint64_t>();
    const auto drawn = still.end["render"]["frames_drawn"].get<std::uint64_t>();
    const auto skipped = still.end["render"]["frames_skipped"].get<std::uint64_t>();
    EXPECT_EQ(drawn + skipped, frames) << "every frame was drawn or skipped";
    EXPECT_GT(skipped, 0u) << "the makeover stands still between the strokes";
    EXPECT_GT(drawn, 10u) << "the strokes and the stars are drawn";
    EXPECT_EQ(every.end["render"]["frames_drawn"].get<std::uint64_t>(), frames);
    EXPECT_EQ(every.end["render"]["frames_skipped"].get<std::uint64_t>(), 0u);
    for (Run* r : {&still, &every}) {
        r->end["render"].erase("frames_drawn");
        r->end["render"].erase("frames_skipped");
    }
    EXPECT_EQ(still.end, every.end) << "the dumps differ beyond the frame counts";
    ASSERT_FALSE(every.shot.empty());
    EXPECT_TRUE(still.shot == every.shot) << "the picture after still frames is another";
}

TEST_F(Driver, TheHairSalonPlayedByHandRinsesCutsCurlsAndColoursAndSavesThePicture) {
    const DriverRun run = runDriver("--render --script " PELINDRA_SCENARIOS "/hair_sallon.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json start = readDump("start.json");
    ASSERT_EQ(start["scene"], "hair_sallon");
    EXPECT_EQ(child(start, "right_top")["image"], "hairstyle3_ipad.png");
    EXPECT_EQ(child(start, "left_middle")["image"], "left_hairstyle010_ipad.png");
    // The starting tint is recorded so that the 227, 34, 34 expected at the end is shown to come
    // from playing.
    EXPECT_EQ(child(start, "right_top")["color"], nlohmann::json::array({40, 40, 40}));
    EXPECT_FALSE(child(start, "shine_1")["visible"].get<bool>());

    const nlohmann::json end = readDump("end.json");
    ASSERT_EQ(end["scene"], "hair_sallon");
    EXPECT_TRUE(child(end, "shine_1")["visible"].get<bool>());
    EXPECT_EQ(child(end, "right_top")["image"], "hairstyle2_ipad.png");
    EXPECT_EQ(child(end, "right_middle")["image"], "hairstyle7_ipad.png");
    EXPECT_EQ(child(end, "left_middle")["image"], "left_curlyhair11_ipad.png");
    EXPECT_EQ(child(end, "left_back")["image"], "left_curlyback1_ipad.png");
    // Top, crown, bottom and back pieces on both sides are sampled, as the colour has to reach
    // separate nodes and not just one.
    for (const char* hair : {"right_top", "right_crown", "left_bottom", "left_back", "right_back"})
        EXPECT_EQ(child(end, hair)["color"], nlohmann::json::array({227, 34, 34})) << hair;
    EXPECT_EQ(end["globals"]["tag"], 0);

    const nlohmann::json loading = readDump("loading.json");
    EXPECT_EQ(loading["scene"], "Loading_screen");
    EXPECT_EQ(loading["globals"]["four_d"], 1);
    EXPECT_TRUE(loading["globals"]["slidingLayer_hairsallon"].is_null());
    EXPECT_TRUE(wroteShot("hair_start.png"));
    EXPECT_TRUE(wroteShot("hair_end.png"));
    std::error_code ec;
    EXPECT_GT(fs::file_size(runFolder() / "data" / "screeshot.png", ec), 1000u);
}

TEST_F(Driver, TheDressUpRoomPlayedByHandDressesThePrincessAndTakesHerHairColourToTheMakeUpStudio) {
    const DriverRun run = runDriver("--render --script " PELINDRA_SCENARIOS "/dressup.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json start = readDump("start.json");
    ASSERT_EQ(start["scene"], "Dressup");
    EXPECT_EQ(child(start, "dress")["image"], "Bridle_princess_clothes2_ipad.png");
    // The hair begins at 142, 44, 13, so the red at the end must come from a choice made in the
    // room.
    EXPECT_EQ(child(start, "hair")["color"], nlohmann::json::array({142, 44, 13}));

    const nlohmann::json end = readDump("end.json");
    ASSERT_EQ(end["scene"], "Dressup");
    // One image for each category, giving the look the script ends with; each layer is a node
    // whose picture is swapped.
    const std::pair<const char*, const char*> worn[] = {
        {"dress", "Bridle_princess_clothes4_ipad.png"},
        {"necklace", "Bridle_princess_nacklaces3_ipad.png"},
        {"earrings", "Bridle_princess_earring2_ipad.png"},
        {"bracelet", "Bridel_makeover_bracelate2_ipad.png"},
        {"shoes", "Bridle_princess_shoes6_ipad.png"},
        {"wings", "Bridel_makeover_full_wings3_ipad.png"},
        {"crown", "Bridle_princess_fullcrown4_ipad.png"},
        {"hair", "Bridle_princess_hair5_ipad0.png.png"},
    };
    for (const auto& [layer, image] : worn) EXPECT_EQ(child(end, layer)["image"], image) << layer;
    EXPECT_EQ(child(end, "hair")["color"], nlohmann::json::array({227, 34, 34}));
    EXPECT_EQ(end["globals"]["chk_turn"], 0);
    EXPECT_EQ(end["globals"]["var_hair_color"], 9);
    EXPECT_EQ(end["globals"]["enter_dressup"], 1);
    // Nothing leaves the room before the make-up button.
    EXPECT_EQ(end["globals"]["hair_r"], 0);

    const nlohmann::json loading = readDump("loading.json");
    EXPECT_EQ(loading["scene"], "Loading_screen");
    EXPECT_EQ(loading["globals"]["two_mk"], 1);
    // The hair node was already 227, 34, 34 in the end dump while hair_r was still 0. The colour
    // is passed to the globals on leaving, which is why these are read from the loading screen's
    // dump.
    EXPECT_EQ(loading["globals"]["hair_r"], 227);
    EXPECT_EQ(loading["globals"]["hair_g"], 34);
    EXPECT_EQ(loading["globals"]["hair_b"], 34);
    // A picture name now, where the smoke script's dump has null.
    EXPECT_EQ(loading["globals"]["wing1"], "Bridel_makeover_full_wings3_ipad.png");
    EXPECT_TRUE(wroteShot("dressup_start.png"));
    EXPECT_TRUE(wroteShot("dressup_end.png"));
}

TEST_F(Driver, TheMakeUpStudioPlayedByHandPaintsTheFaceAndHandsTheLookOn) {
    const DriverRun run = runDriver("--render --script " PELINDRA_SCENARIOS "/makeup.txt");
    ASSERT_EQ(run.status, 0) << run.output;

    const nlohmann::json start = readDump("start.json");
    ASSERT_EQ(start["scene"], "MakeUp");
    // The layers exist from the start but are hidden, so child finds them and it is their visible
    // flag that must be false.
    for (const char* bare : {"lips", "blush", "eye_shadow", "eyeliner", "right_lashes_15"})
        EXPECT_EQ(child(start, bare)["visible"], false) << bare;

    const nlohmann::json end = readDump("end.json");
    ASSERT_EQ(end["scene"], "MakeUp");
    // The layer and the RGB colour it must have at the end. The lashes are sampled from both eyes,
    // because each is a node of its own.
    const struct {
        const char* layer;
        std::vector<int> colour;
    } painted[] = {{"blush", {252, 157, 183}},     {"eye_ball", {189, 77, 23}},
                   {"eyebrow", {34, 21, 12}},      {"eye_shadow", {70, 162, 253}},
                   {"eyeliner", {1, 1, 1}},        {"lips", {249, 92, 156}},
                   {"hair", {98, 68, 58}},         {"right_lashes_1", {1, 1, 1}},
                   {"right_lashes_15", {1, 1, 1}}, {"left_lashes_18", {1, 1, 1}}};
    for (const auto& p : painted) {
        EXPECT_EQ(child(end, p.layer)["visible"], true) << p.layer;
        // The vector becomes a JSON array, so all three channels are compared at once.
        EXPECT_EQ(child(end, p.layer)["color"], nlohmann::json(p.colour)) << p.layer;
    }
    EXPECT_EQ(child(end, "hair")["image"], "hair_1.png");
    EXPECT_EQ(end["globals"]["var_hair"], 1);

    const nlohmann::json loading = readDump("loading.json");
    EXPECT_EQ(loading["scene"], "Loading_screen");
    // The globals are spot checks against the colours painted above: lip_r is the first channel of
    // lips (249, 92, 156), eyeshedow_b the third of eye_shadow (70, 162, 253), and hair_g the
    // second of hair (98, 68, 58).
    const auto& g = loading["globals"];
    EXPECT_EQ(g["four_d"], 1);
    EXPECT_EQ(g["lip_r"], 249);
    EXPECT_EQ(g["eyeshedow_b"], 253);
    EXPECT_EQ(g["eyelesh_r"], 1);
    EXPECT_EQ(g["hair_g"], 68);
    EXPECT_TRUE(wroteShot("makeup_start.png"));
    EXPECT_TRUE(wroteShot("makeup_end.png"));
}

namespace {

// The script with its shots left out (they need drawing) and, with a jitter, every tap made a
// wobbling one.
std::string playedBy(const std::string& script, float jitter) {
    // A scenario that cannot be opened gives an empty script, which shows up later as a run that
    // wrote no dumps.
    std::ifstream in(std::string(PELINDRA_SCENARIOS) + "/" + script);
    std::string text, line;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) == 0) continue;
        if (jitter > 0 && line.rfind("tap ", 0) == 0) {
            // A trailing comment is cut off first, or the added words would become part of it.
            // "tap 10 20 # lips" with 3 becomes "tap 10 20  jitter 3.000000"; without a "#" the
            // whole line is kept.
            const std::string command = line.substr(0, line.find('#'));
            line = command + " jitter " + std::to_string(jitter);
        }
        text += line + "\n";
    }
    return text;
}

// Every dump the script wrote, by file name, minus what says how long the run took to draw.
std::map<std::string, nlohmann::json> Driver::dumpsOf(const std::string& script) const {
    std::map<std::string, nlohmann::json> dumps;
    // Looks at the run's folder itself and not at folders inside it, so the data folder is left
    // out. The extension test skips the script and the stdin file.
    for (const auto& entry : fs::directory_iterator(runFolder())) {
        if (entry.path().extension() != ".json") continue;
        dumps[entry.path().filename().string()] = readDump(entry.path().filename().string());
    }
    // Two runs that both wrote nothing would compare as equal, so an empty result is a failure by
    // itself.
    EXPECT_FALSE(dumps.empty()) << script;
    return dumps;
}

// A child's finger wobbles a point or three between down and up. Played with every tap wobbling
// up to 3 points, each activity ends exactly as it does with still taps: the makeover to its
// finale, a make-up look into the dress-up room, every dress-up category, the salon's tools.
TEST_F(Driver, EveryActivityPlayedWithWobblingTapsEndsAsWithStillOnes) {
    for (const char* script : {"makeover.txt", "makeup.txt", "dressup.txt", "hair_sallon.txt"}) {
        SCOPED_TRACE(script);
        std::map<std::string, nlohmann::json> still;
        // The still run must come first, since it fills the map the wobbling run is compared with.
        for (const float jitter : {0.0f, 3.0f}) {
            // Dumps are gathered by listing the folder, so files left from the previous run or
            // script would be counted as this one's.
            fs::remove_all(runFolder());
            fs::create_directories(runFolder());
            std::ofstream(runFolder() / "script.txt") << playedBy(script, jitter);
            const DriverRun played = runDriver("--script " + (runFolder() / "script.txt").string());
            ASSERT_EQ(played.status, 0) << played.output;
            const std::map<std::string, nlohmann::json> dumps = dumpsOf(script);
            if (jitter == 0) {
                still = dumps;
                continue;
            }
            // Equal counts, together with at() below throwing on an unknown name, mean that both
            // runs wrote the same set of files.
            ASSERT_EQ(dumps.size(), still.size());
            for (const auto& [name, dump] : dumps) {
                // The diff is a list of changes, empty exactly when the two dumps are equal. On
                // failure it shows what changed, which is easier to read than two whole dumps.
                const nlohmann::json patch = nlohmann::json::diff(still.at(name), dump);
                EXPECT_TRUE(patch.empty()) << name << " differs: " << patch.dump().substr(0, 600);
            }
        }
    }
}

}  // namespace
