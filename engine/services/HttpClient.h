// HttpClient: HTTP over libcurl on a worker thread, answers handed back on the GL thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RecentItems.h"
#include "engine/base/Ref.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace engine {

class HttpTransferWorker;

// HTTP over libcurl. The network work happens on a worker thread of the client's own; answers
// are handed to their callbacks only by dispatchResponses(), which the director calls once a
// frame on the GL thread, in the order the transfers finished. A request (and so its target)
// is held from send() until its callback has run.
class HttpClient {
  public:
    static HttpClient* getInstance();
    // Shuts the shared client down and drops it; the next getInstance() makes a new one.
    static void destroyInstance();

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void send(HttpRequest* request);
    void dispatchResponses();

    // Stops the worker at once; transfers still running and requests sent from now on complete
    // as failed, delivered by dispatchResponses() as usual.
    void shutdown();

    // Limits for requests sent from now on: reaching the server, and the whole transfer.
    void setConnectTimeout(std::chrono::milliseconds timeout) { connectTimeout_ = timeout; }
    void setTotalTimeout(std::chrono::milliseconds timeout) { totalTimeout_ = timeout; }
    std::chrono::milliseconds connectTimeout() const { return connectTimeout_; }
    std::chrono::milliseconds totalTimeout() const { return totalTimeout_; }

    // URLs kept of those handed to send(): a game left running sends a usage report at every
    // scene, so only the most recent ones are kept, oldest first, as the log keeps its lines.
    static constexpr std::size_t kUrlsKept = 2000;

    // The most recent URLs handed to send(), in order: never more than kUrlsKept.
    const std::vector<std::string>& sentUrls() const { return sentUrls_.items(); }
    // Requests sent whose callbacks have not run yet.
    std::size_t pendingCount() const { return pending_.size(); }

  private:
    std::unique_ptr<HttpTransferWorker> worker_;
    std::map<std::uint64_t, RefPtr<HttpRequest>> pending_;
    RecentItems<std::string> sentUrls_{kUrlsKept};
    std::uint64_t nextId_ = 1;
    bool shutDown_ = false;
    std::chrono::milliseconds connectTimeout_{5000};
    std::chrono::milliseconds totalTimeout_{10000};
};

}  // namespace engine
