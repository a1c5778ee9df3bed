// A host's log sink: lines from any thread reach the one in force, and it may call back in.
#include <atomic>
#include <latch>
#include <string>
#include <thread>

#include "HostFixture.h"

namespace pelindra::testing {
namespace {

using LogSink = HostTest;

// The worker's lines one sink took, and any handed to it with another sink's context.
struct Taken {
    char name;
    std::atomic<int> lines{0};
    std::atomic<int> strays{0};

    template <char kName>
    static void take(int, const char* line, void* context) {
        auto* taken = static_cast<Taken*>(context);
        if (std::string(line).rfind("worker ", 0) != 0) return;
        ++(taken->name == kName ? taken->lines : taken->strays);
    }
};

// A phone's network worker logs while the GL thread takes one configuration after another:
// every line reaches a sink with that sink's own context.
TEST_F(LogSink, LinesFromAnotherThreadReachTheSinkInForceWhileItIsReplaced) {
    config().draw = 0;
    pelindra_surface_created(768, 1024);
    frames(1);
    Taken a{'a'}, b{'b'};
    const auto give = [&](int i) {
        const bool first = i % 2 == 0;
        config().log_sink = first ? &Taken::take<'a'> : &Taken::take<'b'>;
        config().log_context = first ? &a : &b;
        return pelindra_configure(&config());
    };
    ASSERT_EQ(give(0), PELINDRA_APPLIED) << "on the GL thread";
    constexpr int kLines = 2000;
    std::latch start(2);
    std::thread worker([&start] {
        start.arrive_and_wait();
        for (int i = 0; i < kLines; ++i) engine::log("worker %d", i);
    });
    start.arrive_and_wait();
    for (int i = 1; i < 200; ++i) give(i);
    worker.join();
    EXPECT_EQ(a.lines + b.lines, kLines);
    EXPECT_EQ(a.strays + b.strays, 0);
    config().log_sink = nullptr;
    pelindra_configure(&config());
}

}  // namespace
}  // namespace pelindra::testing
