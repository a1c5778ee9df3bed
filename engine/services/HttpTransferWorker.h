// HttpTransferWorker: the thread driving libcurl's multi interface, its jobs and results.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/HttpRequest.h"

namespace engine {

// A request copied into plain data, so the worker never touches reference counts.
struct HttpTransferJob {
    std::uint64_t id = 0;
    HttpRequest::Type type = HttpRequest::Type::GET;
    std::string url;
    std::vector<char> data;
    std::vector<std::string> headers;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
};

struct HttpTransferResult {
    std::uint64_t id = 0;
    bool succeed = false;
    long code = 0;
    std::string error;
    std::vector<char> body;
    std::vector<char> header;
};

// The HTTP client's worker: one thread driving libcurl's multi interface. Jobs go in from the
// GL thread, finished results come out in the order they finished. Stopping wakes the thread
// at once and never waits on the network; unfinished jobs come out as failed.
class HttpTransferWorker {
  public:
    HttpTransferWorker();
    ~HttpTransferWorker();
    HttpTransferWorker(const HttpTransferWorker&) = delete;
    HttpTransferWorker& operator=(const HttpTransferWorker&) = delete;

    void submit(HttpTransferJob job);
    std::vector<HttpTransferResult> takeFinished();
    void stop();
    // The browser build's fetch hands each finished transfer in here; native builds never call it.
    void finishTransfer(HttpTransferResult result);

  private:
    void run();

    std::mutex mutex_;
    std::vector<HttpTransferJob> incoming_;
    std::vector<HttpTransferResult> finished_;
    bool stopping_ = false;
    void* multi_ = nullptr;  // CURLM*
    std::thread thread_;
};

}  // namespace engine
