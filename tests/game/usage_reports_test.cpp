#include <algorithm>
#include <chrono>
#include <thread>

#include "../engine/LoopbackHttpServer.h"
#include "GameFixture.h"
#include "frame/UsageReport.h"

namespace pelindra::testing {
namespace {

using engine::testing::LoopbackHttpServer;

// A property of the test's own; the build has none.
constexpr const char* kTid = "UA-48166238-9";

// The tracking id appears twice, as tid and again at the end of cid. The screen name goes in as
// given, with no escaping, so callers pass plain letters.
std::string expectedQuery(const std::string& screen) {
    return "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Pelindra&a=448166238&tid=UA-48166238-9"
           "&aid=com.kelvarion.pelindra&cid=PelindraUA-48166238-9&_u=.sB&av=63.1.1&_v=ma1b3&cd=" +
           screen + "&qt=2500&z=185";
}

class UsageReports : public GameFixture {
  protected:
    // Runs frames until the log has the line, for at most a few seconds of real time.
    bool waitForLog(const std::string& line) {
        // At most 300 rounds with a 10 ms sleep, so about 3 seconds plus the frames' own time; a
        // line that is already there ends the wait at once.
        for (int i = 0; i < 300 && !logged(line); ++i) {
            game().frames(1);
            // Frames alone would run through in far less real time than a request may take.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Looks once more, so the answer is also right when the loop ran out of rounds.
        return logged(line);
    }
};

TEST_F(UsageReports, TheHitIsBuiltByteForByte) {
    UsageReport::setTrackingId(kTid);
    EXPECT_EQ(UsageReport::hitUrl(768, 1024, "MakeUp"),
              UsageReport::endpoint() + expectedQuery("MakeUp"));
}

TEST_F(UsageReports, EachSceneBuildSendsOneGetWithItsScreenName) {
    LoopbackHttpServer server({200, "ok"});
    auto o = options();
    o.analyticsUrl = server.url("");
    o.analyticsTid = kTid;
    boot(o);
    game().frames(2);
    EXPECT_TRUE(dump()["analytics"].empty());  // the splash sends nothing
    game().openScene("Level_selection");
    game().frames(1);
    ASSERT_TRUE(waitForLog("Success. Thank You"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Compares the request line alone, up to the first line break; the headers are left open. The
    // scene opens as "Level_selection" but reports itself without the underscore.
    EXPECT_EQ(requests[0].substr(0, requests[0].find("\r\n")),
              "GET " + expectedQuery("Levelselection") + " HTTP/1.1");
    EXPECT_TRUE(logged("POST test1 completed"));
    EXPECT_TRUE(logged("response code: 200"));
    EXPECT_TRUE(logged("response code: HTTP Status Code: 200, tag = POST test1"));
    EXPECT_EQ(dump()["analytics"],
              (nlohmann::json::array({server.url(expectedQuery("Levelselection"))})));
}

TEST_F(UsageReports, WithoutATrackingIdEachSceneBuildsItsHitAndNothingLeaves) {
    LoopbackHttpServer server({200, "ok"});
    auto o = options();
    o.analyticsUrl = server.url("");
    boot(o);
    ASSERT_EQ(UsageReport::trackingId(), "") << "the test build must carry no tracking id";
    for (const char* scene : {"Level_selection", "HelloWorld"}) {
        game().openScene(scene);
        game().frames(2);
    }
    // Long enough for a request to have reached the server, had one been made.
    for (int i = 0; i < 20; ++i) {
        game().frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(dump()["analytics"].empty());
    const std::string unsent = "usage report not sent: no tracking id";
    const auto& lines = engine::Log::getInstance().lines();
    std::vector<std::string> reports;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i + 1] == unsent) reports.push_back(lines[i]);
    const std::string base = server.url(
        "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Pelindra"
        "&a=448166238&tid=&aid=com.kelvarion.pelindra&cid=Pelindra"
        "&_u=.sB&av=63.1.1&_v=ma1b3&cd=");
    EXPECT_EQ(reports,
              (std::vector<std::string>{
                  "usage report for Levelselection: " + base + "Levelselection&qt=2500&z=185",
                  "usage report for HelloWorld: " + base + "HelloWorld&qt=2500&z=185"}));
    EXPECT_FALSE(logged("POST test1 completed"));
}

TEST_F(UsageReports, AFailingEndpointChangesNothingButTheLog) {
    LoopbackHttpServer server({500, "oops"});
    struct Case {
        std::string url;
        const char* line;
    };
    // The first case gets an answer with an error status, the second no answer at all; it relies
    // on nothing listening on port 9 of this machine.
    const Case cases[] = {{server.url(""), "response code: 500"},
                          {"http://127.0.0.1:9", "response failed"}};
    for (const Case& c : cases) {
        auto o = options();
        o.analyticsUrl = c.url;
        o.analyticsTid = kTid;
        boot(o);
        game().openScene("HelloWorld");
        game().frames(1);
        EXPECT_TRUE(waitForLog(c.line)) << c.url;
        EXPECT_EQ(dump()["scene"], "HelloWorld");
        EXPECT_FALSE(logged("Success. Thank You"));
        game_.reset();
        // Cleared after the game is gone, so lines logged during its teardown do not reach the
        // next case either.
        engine::Log::getInstance().clear();
    }
}

// The body goes to the log on one line, escaped and cut short, and never to standard output,
// where a dump asked for with "-" goes: a server can neither forge a line nor flood the frame.
TEST_F(UsageReports, TheCompletionLogsTheBodyOnOneEscapedBoundedLine) {
    const std::string forged = "ok\n{\"scene\":\"FAKE\"}\r\n\x1b[2J\\";
    const std::string longBody(6000, 'w');
    const struct {
        std::string body, logged;
    } cases[] = {
        {forged, "Http Test, dump data: ok\\n{\"scene\":\"FAKE\"}\\r\\n\\x1b[2J\\\\"},
        {longBody, "Http Test, dump data: " + std::string(256, 'w') + " ... (6000 bytes)"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server({200, c.body});
        auto o = options();
        o.analyticsUrl = server.url("");
        o.analyticsTid = kTid;
        boot(o);
        ::testing::internal::CaptureStdout();
        game().openScene("HelloWorld");
        game().frames(1);
        const bool completed = waitForLog("Success. Thank You");
        const std::string out = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(completed);
        EXPECT_EQ(out, "");
        const auto lines = dump()["log"];
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << c.logged;
        game_.reset();
        engine::Log::getInstance().clear();
    }
}

}  // namespace
}  // namespace pelindra::testing
