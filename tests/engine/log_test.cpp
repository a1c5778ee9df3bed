#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <latch>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/Utf8.h"
#include "engine/base/Log.h"
#include "tests/engine/Watchdog.h"

namespace engine {
namespace {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::getInstance().clear(); }
    void TearDown() override {
        Log::getInstance().clear();
        Log::getInstance().setCapacity(Log::kDefaultCapacity);
        Log::getInstance().setEcho(false);
        Log::getInstance().setVerbose(false);
        Log::getInstance().setSink(nullptr);
    }
};

// What a sink was handed, line by line.
struct SinkRecord {
    std::vector<std::pair<LogLevel, std::string>> lines;
    static void write(LogLevel level, const char* line, void* context) {
        static_cast<SinkRecord*>(context)->lines.emplace_back(level, line);
    }
};

TEST_F(LogTest, AnHourOfLinesKeepsOnlyTheRecentOnes) {
    Log& l = Log::getInstance();
    const std::size_t capacity = Log::kDefaultCapacity;
    const std::string padding(80, '.');
    const auto line = [&](int i) {
        char number[16];
        std::snprintf(number, sizeof number, "line %06d ", i);
        return number + padding;
    };
    std::size_t peakEarly = 0, peakLate = 0;
    for (int i = 0; i < 100000; ++i) {
        // Every tenth line is a long one: a server's answer pasted into the log.
        if (i % 10 == 9)
            log("line %06d %s", i, std::string(10000, 'x').c_str());
        else
            log("%s", line(i).c_str());
        // Weighed every so often: the same moments of the dropping cycle, early and late.
        if (i % 50 != 49) continue;
        std::size_t& peak = i < static_cast<int>(3 * capacity) ? peakEarly : peakLate;
        peak = std::max(peak, l.heldBytes());
    }
    const std::vector<std::string>& kept = l.lines();
    ASSERT_LE(kept.size(), capacity);
    ASSERT_GE(kept.size(), capacity * 3 / 4);
    EXPECT_EQ(kept.back(), "line 099999 " + std::string(Log::kMaxLineBytes - 18, 'x') + " [cut]");
    // The kept lines are the last ones, in order, with none missing.
    const int first = 100000 - static_cast<int>(kept.size());
    for (std::size_t k = 0; k < kept.size(); k += 10)
        EXPECT_EQ(kept[k].substr(0, 12), line(first + static_cast<int>(k)).substr(0, 12));
    EXPECT_TRUE(l.contains(line(99998)));
    EXPECT_FALSE(l.contains(line(first - 2)));
    // An hour of play holds no more than the first minutes did, and never more than the bound.
    EXPECT_LE(peakLate, peakEarly);
    EXPECT_LE(peakLate, capacity * (Log::kMaxLineBytes + 1 + 2 * sizeof(std::string)));
    EXPECT_GT(peakLate, capacity * 90);
}

TEST_F(LogTest, ALongLineIsCutToTheLimitAndSaysSo) {
    log("%s", std::string(Log::kMaxLineBytes, 'a').c_str());
    log("%s", std::string(Log::kMaxLineBytes + 1, 'b').c_str());
    ASSERT_EQ(Log::getInstance().lines().size(), 2u);
    EXPECT_EQ(Log::getInstance().lines()[0], std::string(Log::kMaxLineBytes, 'a'));
    const std::string cut = Log::getInstance().lines()[1];
    EXPECT_EQ(cut.size(), Log::kMaxLineBytes);
    EXPECT_EQ(cut.substr(cut.size() - 6), " [cut]");
    EXPECT_EQ(cut.substr(0, 10), std::string(10, 'b'));
}

TEST_F(LogTest, TheCutFallsBetweenCharacters) {
    // Characters of two, three and four bytes across the place the cut would fall.
    for (const std::string character : {"\u00e9", "\u20ac", "\U0001F600"}) {
        for (std::size_t shift = 0; shift < character.size(); ++shift) {
            std::string line(Log::kMaxLineBytes - 6 - shift, 'a');
            while (line.size() <= Log::kMaxLineBytes) line += character;
            Log::getInstance().clear();
            log("%s", line.c_str());
            const std::string cut = Log::getInstance().lines().at(0);
            EXPECT_LE(cut.size(), Log::kMaxLineBytes);
            EXPECT_EQ(cut.substr(cut.size() - 6), " [cut]");
            const std::string kept = cut.substr(0, cut.size() - 6);
            const std::vector<char32_t> decoded = decodeUtf8(kept);
            EXPECT_EQ(std::count(decoded.begin(), decoded.end(), U'\uFFFD'), 0)
                << character.size() << "-byte character, " << shift << " bytes in";
            EXPECT_EQ(kept, line.substr(0, kept.size()));
            EXPECT_GT(kept.size(), Log::kMaxLineBytes - 6 - character.size());
        }
    }
}

TEST_F(LogTest, ASmallerCapacityDropsTheOldestAtOnce) {
    for (int i = 0; i < 5; ++i) log("%d", i);
    Log::getInstance().setCapacity(2);
    EXPECT_EQ(Log::getInstance().lines(), (std::vector<std::string>{"3", "4"}));
    log("5");
    EXPECT_EQ(Log::getInstance().lines(), (std::vector<std::string>{"4", "5"}));
}

TEST_F(LogTest, TheTerminalGetsChatterOnlyWhenVerbose) {
    struct Case {
        bool echo, verbose;
        std::string expected;
    };
    const Case cases[] = {
        {true, false, "store damaged\nno window\n"},
        {true, true, "Touch Began\nstore damaged\nno window\n"},
        {false, true, ""},
    };
    for (const Case& c : cases) {
        Log::getInstance().clear();
        Log::getInstance().setEcho(c.echo);
        Log::getInstance().setVerbose(c.verbose);
        ::testing::internal::CaptureStderr();
        log("Touch Began");
        logWarning("store damaged");
        logError("no window");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.expected)
            << "echo " << c.echo << ", verbose " << c.verbose;
        // Every level is kept, whatever reaches the terminal.
        EXPECT_EQ(Log::getInstance().lines(),
                  (std::vector<std::string>{"Touch Began", "store damaged", "no window"}));
    }
}

TEST_F(LogTest, TheSinkGetsEveryLineWithItsLevelWhateverTheTerminalShows) {
    SinkRecord record;
    Log::getInstance().setSink(&SinkRecord::write, &record);
    Log::getInstance().setEcho(false);
    log("Touch Began");
    logWarning("store damaged");
    logError("no window");
    const std::string longLine(Log::kMaxLineBytes + 10, 'x');
    log("%s", longLine.c_str());
    ASSERT_EQ(record.lines.size(), 4u);
    EXPECT_EQ(record.lines[0], std::make_pair(LogLevel::Chatter, std::string("Touch Began")));
    EXPECT_EQ(record.lines[1], std::make_pair(LogLevel::Warning, std::string("store damaged")));
    EXPECT_EQ(record.lines[2], std::make_pair(LogLevel::Error, std::string("no window")));
    // The sink sees the line as it is kept, cut to the limit.
    EXPECT_EQ(record.lines[3].second, Log::getInstance().lines().back());
    EXPECT_EQ(record.lines[3].second.size(), Log::kMaxLineBytes);

    // Taken away, it hears nothing more; the lines are still kept.
    Log::getInstance().setSink(nullptr);
    log("Tested OK");
    EXPECT_EQ(record.lines.size(), 4u);
    EXPECT_TRUE(Log::getInstance().contains("Tested OK"));
}

// Lines counted as the sink gets them, from any thread.
struct SharedCount {
    std::mutex mutex;
    std::size_t lines = 0;
    static void write(LogLevel, const char*, void* context) {
        auto* count = static_cast<SharedCount*>(context);
        std::lock_guard<std::mutex> lock(count->mutex);
        ++count->lines;
    }
};

// The network worker, the UI thread and the GL thread all log: no line is lost or torn, and
// each thread's lines stay in the order it wrote them.
TEST_F(LogTest, LinesFromManyThreadsAtOnceAreAllKeptInEachThreadsOrder) {
    constexpr int kThreads = 4, kEach = 2000;
    Log::getInstance().setCapacity(kThreads * kEach);
    SharedCount sunk;
    Log::getInstance().setSink(&SharedCount::write, &sunk);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &start] {
            start.arrive_and_wait();
            for (int i = 0; i < kEach; ++i) log("thread %d line %04d", t, i);
        });
    for (std::thread& thread : threads) thread.join();
    Log::getInstance().setSink(nullptr);

    const std::vector<std::string> kept = Log::getInstance().lines();
    ASSERT_EQ(kept.size(), std::size_t{kThreads * kEach});
    EXPECT_EQ(sunk.lines, std::size_t{kThreads * kEach});
    std::vector<int> next(kThreads, 0);
    for (const std::string& line : kept) {
        int t = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "thread %d line %d", &t, &i), 2) << line;
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        EXPECT_EQ(i, next[t]++) << line;
    }
}

// A host's sink runs with nothing of the log's held: it may read the log, change the sink, or
// wait for another thread that logs meanwhile.
TEST_F(LogTest, ASinkMayReadTheLogAndWaitForAnotherThreadThatLogs) {
    struct Waiting {
        std::atomic<bool> waited{false};
        std::atomic<bool> sawItsLine{false};
        std::atomic<bool> knewItWasInTheSink{false};
        static void write(LogLevel, const char* line, void* context) {
            auto* self = static_cast<Waiting*>(context);
            if (self->waited.exchange(true)) return;
            self->sawItsLine = Log::getInstance().contains(line);
            self->knewItWasInTheSink = Log::inSink();
            std::thread([] { log("from the worker"); }).join();
            Log::getInstance().setSink(nullptr);
        }
    } sink;
    Log::getInstance().setSink(&Waiting::write, &sink);
    testing::requireFinishes([] { log("Touch Began"); }, "a line whose sink waits for a worker");
    EXPECT_TRUE(sink.sawItsLine) << "a line is kept before the sink gets it";
    EXPECT_TRUE(sink.knewItWasInTheSink);
    EXPECT_FALSE(Log::inSink());
    EXPECT_EQ(Log::getInstance().lines(),
              (std::vector<std::string>{"Touch Began", "from the worker"}));
    log("Tested OK");
    EXPECT_TRUE(sink.waited);
}

}  // namespace
}  // namespace engine
