/*
 * Runs an HttpClient against small servers on the loopback interface and checks each answer as its
 * callback saw it. A request built by the fixture copies its answer into a list when its callback
 * runs; send() starts the transfer, and pumpUntil() plays the part of the game's frames by
 * dispatching until enough answers have come. Callbacks run inside dispatch on the test's own
 * thread, so the list needs no lock. Transfers go on meanwhile, so waits have deadlines, and a
 * lost answer shows up as a wrong count rather than a hang.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "HostileHttpServer.h"
#include "LoopbackHttpServer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/services/HttpClient.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::LoopbackHttpServer;
using ::testing::StartsWith;

// What a callback saw, copied out while the response was alive.
struct Delivered {
    std::string tag;
    // Starts at -1 because 0 is a real outcome: it is the code a failed transfer reports.
    long code = -1;
    bool succeed = false;
    std::string error;
    std::string body;
    bool onTestThread = false;
    bool insideDispatch = false;
};

// Owns the client and the list its callbacks write to. Callbacks made by request() capture the
// fixture itself, so they must not run after it is gone.
class HttpClientTest : public ::testing::Test {
  protected:
    // The client is stopped while the other members still exist, since members are destroyed in
    // reverse order and delivered would go before client. Draining the pool then frees
    // autoreleased objects before the next test.
    void TearDown() override {
        client.shutdown();
        AutoreleasePool::getInstance().drain();
    }

    // Gives a GET request with the recording callback in place. Tests may still change its type,
    // headers or callback before sending it.
    HttpRequest* request(const std::string& url, const std::string& tag = "POST test1") {
        HttpRequest* r = HttpRequest::create();
        r->setRequestType(HttpRequest::Type::GET);
        r->setUrl(url);
        r->setTag(tag);
        r->setResponseCallback([this](HttpClient* c, HttpResponse* response) {
            EXPECT_EQ(c, &client);
            // The body is copied as a range of bytes, so a zero byte inside it would not cut it
            // short.
            delivered.push_back({response->getHttpRequest()->getTag(), response->getResponseCode(),
                                 response->isSucceed(), response->getErrorBuffer(),
                                 std::string(response->getResponseData().begin(),
                                             response->getResponseData().end()),
                                 std::this_thread::get_id() == testThread, insideDispatch});
        });
        return r;
    }

    // Runs frames until `count` answers have arrived or a generous deadline passes.
    void pumpUntil(std::size_t count, std::chrono::milliseconds deadline = 5s) {
        // Running out of time is not reported here: the loop just ends, and the caller has to
        // check delivered.size(). One dispatch may deliver several answers, so the list can also
        // end up longer than count.
        const auto until = std::chrono::steady_clock::now() + deadline;
        while (delivered.size() < count && std::chrono::steady_clock::now() < until) {
            // The flag is up for the length of the dispatch alone, which lets a callback record
            // whether it was called from there.
            insideDispatch = true;
            client.dispatchResponses();
            insideDispatch = false;
            std::this_thread::sleep_for(5ms);
        }
    }

    HttpClient client;
    std::vector<Delivered> delivered;
    bool insideDispatch = false;
    // Set while the fixture is built, which happens on the thread that runs the test body.
    const std::thread::id testThread = std::this_thread::get_id();
};

TEST_F(HttpClientTest, GetReachesTheServerWithTheExactPathAndQuery) {
    LoopbackHttpServer server({200, "thanks"});
    const std::string query = "/collect?v=1&ul=en-us&t=appview&sr=768x1024&an=Pelindra&cd=MakeUp";
    client.send(request(server.url(query)));
    pumpUntil(1);

    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].code, 200);
    EXPECT_TRUE(delivered[0].succeed);
    EXPECT_EQ(delivered[0].body, "thanks");
    EXPECT_EQ(delivered[0].tag, "POST test1");
    ASSERT_EQ(server.requests().size(), 1u);
    // The raw request line is compared, including the HTTP version after the query, so a
    // re-encoded, reordered or cut query would fail.
    EXPECT_THAT(server.requests()[0], StartsWith("GET " + query + " HTTP/1.1\r\n"));
    EXPECT_THAT(client.sentUrls(), ElementsAre(server.url(query)));
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, PostCarriesItsBodyAndHeaders) {
    LoopbackHttpServer server({201, ""});
    HttpRequest* r = request(server.url("/upload"));
    r->setRequestType(HttpRequest::Type::POST);
    const std::string payload = "name=princess&wings=3";
    // The length is passed along with the pointer, so the data needs no terminating zero.
    r->setRequestData(payload.data(), payload.size());
    r->setHeaders({"X-Pelindra: yes"});
    client.send(r);
    pumpUntil(1);

    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].code, 201);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string received = server.requests()[0];
    EXPECT_THAT(received, StartsWith("POST /upload HTTP/1.1\r\n"));
    EXPECT_THAT(received, HasSubstr("\r\nX-Pelindra: yes\r\n"));
    // The body comes last in a raw request, so the final 21 characters must equal the payload.
    EXPECT_EQ(received.substr(received.size() - payload.size()), payload);
}

// An answer of any status is a completed transfer; only a transfer that broke is failed.
TEST_F(HttpClientTest, OutcomesOfStatusRefusalAndSilence) {
    // Both limits lie far below the 5 seconds pumpUntil waits, so the silent server's failure
    // arrives as an answer before the pump gives up.
    client.setConnectTimeout(300ms);
    client.setTotalTimeout(400ms);
    LoopbackHttpServer ok({200, "fine"});
    LoopbackHttpServer broken({500, "oops"});
    // The last value makes this server take the request and never reply.
    LoopbackHttpServer silent({0, "", 0ms, true});
    struct Case {
        std::string url;
        long code;
        bool succeed;
        std::string body;
    };
    // A 500 counts as succeeded because a whole answer came back. The closed port and the silent
    // server both give code 0 and an empty body.
    const Case cases[] = {
        {ok.url("/a"), 200, true, "fine"},
        {broken.url("/b"), 500, true, "oops"},
        {"http://127.0.0.1:" + std::to_string(testing::closedLoopbackPort()) + "/c", 0, false, ""},
        {silent.url("/d"), 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        delivered.clear();
        client.send(request(c.url));
        pumpUntil(1);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].code, c.code);
        EXPECT_EQ(delivered[0].succeed, c.succeed);
        EXPECT_EQ(delivered[0].body, c.body);
        // The error text is empty exactly when the transfer succeeded; streaming it shows the
        // unexpected text if this fails.
        EXPECT_EQ(delivered[0].error.empty(), c.succeed) << delivered[0].error;
    }
    // Shows that the last case did reach its server, so it failed by running out of time and not
    // by being refused.
    EXPECT_EQ(silent.requests().size(), 1u);
}

// The cap is exact: a body of kMaxBodyBytes comes whole, one byte more fails with what was
// kept.
TEST_F(HttpClientTest, ABodyUpToTheCapIsKeptWholeAndOneByteMoreFails) {
    const std::string atCap(HttpResponse::kMaxBodyBytes, 'a');
    LoopbackHttpServer fits({200, atCap});
    LoopbackHttpServer over({200, atCap + "b"});
    // The second request waits for the first answer, which fixes the order of the two entries in
    // delivered.
    client.send(request(fits.url("/fits")));
    pumpUntil(1);
    client.send(request(over.url("/over")));
    pumpUntil(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_TRUE(delivered[0].succeed);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two bodies of 8192 bytes; the
    // size is printed instead.
    EXPECT_TRUE(delivered[0].body == atCap) << delivered[0].body.size() << " bytes";
    EXPECT_FALSE(delivered[1].succeed);
    // The server did answer 200, but a transfer stopped at the cap reports 0 like other failures,
    // while the 8192 bytes already read stay available.
    EXPECT_EQ(delivered[1].code, 0);
    EXPECT_TRUE(delivered[1].body == atCap) << delivered[1].body.size() << " bytes";
    EXPECT_EQ(delivered[1].error,
              "the response's body went past 8192 bytes; the transfer was stopped there");
}

// On Linux ru_maxrss is in kilobytes and is a high-water mark for the whole process. It never
// falls, so a difference between two readings shows growth beyond the earlier peak.
long peakResidentKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Whatever a server sends, the client keeps no more than the caps and stops reading: the server
// gets only as far as the sockets' buffers, and the process's peak memory hardly moves.
TEST_F(HttpClientTest, HostileServersAreCutOffAtTheCapAndMemoryStaysFlat) {
    using Kind = testing::HostileHttpServer::Kind;
    // 256 MiB, well above both limits checked below, so a client that read everything would break
    // them.
    constexpr std::size_t kOffered = 256u << 20;
    const struct {
        Kind kind;
        const char* what;
        std::string error;
    } cases[] = {
        {Kind::HugeAnnouncedBody, "huge announced body",
         "the response's body went past 8192 bytes; the transfer was stopped there"},
        {Kind::SlowEndlessBody, "slow endless body",
         "the response's body went past 8192 bytes; the transfer was stopped there"},
        {Kind::EndlessHeader, "endless header",
         "the response's header went past 16384 bytes; the transfer was stopped there"},
    };
    const long before = peakResidentKb();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::HostileHttpServer server(c.kind, kOffered);
        delivered.clear();
        client.send(request(server.url()));
        // The slow server needs time to send enough to reach the cap, hence 15 seconds instead of
        // the default 5.
        pumpUntil(1, 15s);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_FALSE(delivered[0].succeed);
        EXPECT_EQ(delivered[0].error, c.error);
        EXPECT_LE(delivered[0].body.size(), HttpResponse::kMaxBodyBytes);
        // The bound of 32 MiB is far above the client's caps because the sockets' buffers take in
        // data that the client never reads.
        EXPECT_LT(server.bytesSent(), 32u << 20) << "the client read on past its cap";
    }
    // 64 * 1024 kB is 64 MiB, a quarter of what one server offers. The servers run in this
    // process, so their memory counts too.
    EXPECT_LT(peakResidentKb() - before, 64 * 1024) << "kB more at the peak";
}

TEST_F(HttpClientTest, CallbacksRunOnlyInsideDispatchOnTheCallingThread) {
    LoopbackHttpServer server({200, "x"});
    client.send(request(server.url("/one")));
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (server.requests().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(200ms);  // the answer is in; nobody has dispatched yet
    EXPECT_TRUE(delivered.empty());
    // An answer that has arrived but has not been dispatched still counts as pending.
    EXPECT_EQ(client.pendingCount(), 1u);

    pumpUntil(1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(delivered[0].onTestThread);
    EXPECT_TRUE(delivered[0].insideDispatch);
}

TEST_F(HttpClientTest, AnswersArriveInTheOrderTheyFinish) {
    // The 300 ms delay lets the second request overtake the first. Answers then come in finishing
    // order, while sentUrls() keeps the order of sending.
    LoopbackHttpServer slow({200, "slow", 300ms});
    LoopbackHttpServer quick({200, "quick"});
    client.send(request(slow.url("/slow"), "first"));
    client.send(request(quick.url("/quick"), "second"));
    pumpUntil(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].tag, "second");
    EXPECT_EQ(delivered[1].tag, "first");
    EXPECT_THAT(client.sentUrls(), ElementsAre(slow.url("/slow"), quick.url("/quick")));
}

// Counts its living instances, so a test can tell whether something still holds one without
// touching an object that may be gone.
struct Listener : Ref {
    static inline int alive = 0;
    Listener() { ++alive; }
    ~Listener() override { --alive; }
    bool init() { return true; }
};

TEST_F(HttpClientTest, TargetLivesUntilItsAnswerIsDelivered) {
    LoopbackHttpServer server({200, "", 100ms});
    Listener* target = createAutoreleased<Listener>();
    HttpRequest* r = request(server.url("/keep"));
    bool targetAliveInCallback = false;
    // This replaces the recording callback. It captures locals by reference, so the answer has to
    // be delivered before the test returns.
    r->setResponseCallback(target, [&](HttpClient*, HttpResponse*) {
        targetAliveInCallback = Listener::alive == 1;
        // An empty entry is enough, since pumpUntil only looks at the length of the list.
        delivered.push_back({});
    });
    client.send(r);
    AutoreleasePool::getInstance()
        .drain();  // the frame ends: only the request holds the target now
    EXPECT_EQ(Listener::alive, 1);

    pumpUntil(1);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_TRUE(targetAliveInCallback);
    // After delivery the request no longer needs its target. Once the pool has let go of what it
    // still held, the count must reach zero, or something kept a reference.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Listener::alive, 0);
}

// A game left running sends a usage report at every scene: the client keeps the recent URLs.
TEST_F(HttpClientTest, AFloodKeepsTheRecentUrlsInOrder) {
    client.shutdown();  // every request fails at once, with no network call
    // More than three times what is kept, and not a whole multiple of it.
    constexpr std::size_t kFlood = HttpClient::kUrlsKept * 3 + 5;
    for (std::size_t i = 0; i < kFlood; ++i)
        client.send(request("http://127.0.0.1:9/" + std::to_string(i)));
    // URLs are recorded even though the client is already shut down and the requests fail.
    const std::vector<std::string>& kept = client.sentUrls();
    EXPECT_LE(kept.size(), HttpClient::kUrlsKept);
    EXPECT_GE(kept.size(), HttpClient::kUrlsKept * 3 / 4);
    // The last ones, in order, none missing.
    const std::size_t first = kFlood - kept.size();
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i], "http://127.0.0.1:9/" + std::to_string(first + i)) << i;
    // Failing at once does not skip the callback: each request still gets its answer through
    // dispatch.
    pumpUntil(kFlood);
    EXPECT_EQ(delivered.size(), kFlood);
}

TEST_F(HttpClientTest, ShutdownDuringAPendingRequestReturnsPromptly) {
    // Both limits are much longer than the 3 seconds allowed for shutdown below, so a timeout
    // cannot be what ends the transfer.
    client.setConnectTimeout(30s);
    client.setTotalTimeout(60s);
    LoopbackHttpServer silent({0, "", 0ms, true});
    client.send(request(silent.url("/never"), "pending"));
    const auto until = std::chrono::steady_clock::now() + 5s;
    // Wait until the server holds the request, so that shutdown meets a transfer in progress and
    // not one that has yet to start.
    while (silent.requests().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(silent.requests().size(), 1u);

    // A client that waited on the network would sit here for a minute.
    auto stopped = std::async(std::launch::async, [this] { client.shutdown(); });
    // Running shutdown on another thread lets the test put a limit on the wait. A future from
    // std::async waits for its task when destroyed, so the thread never outlives the test.
    ASSERT_EQ(stopped.wait_for(3s), std::future_status::ready);

    // A client that has been shut down still accepts a request and answers it with a failure,
    // after the one that was interrupted.
    client.send(request(silent.url("/late"), "late"));
    pumpUntil(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].tag, "pending");
    EXPECT_EQ(delivered[1].tag, "late");
    for (const Delivered& d : delivered) {
        EXPECT_FALSE(d.succeed);
        EXPECT_FALSE(d.error.empty());
    }
    EXPECT_EQ(silent.connections(), 1);  // the late request never went out
}

}  // namespace
}  // namespace engine
