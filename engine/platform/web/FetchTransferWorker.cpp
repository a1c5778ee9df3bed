// The HTTP client's worker in the browser: each job is one fetch() of the page. The browser does
// the waiting; a finished fetch lands in the finished list at once, and the HTTP client hands it
// to its callback in the next frame, as on the desktop. Body and header are capped as natively;
// a bigger answer is stopped there and fails, saying so.
#include <algorithm>
#include <string>

#include "engine/services/HttpResponse.h"
#include "engine/services/HttpTransferWorker.h"

extern "C" {
void pelindra_fetch_start(void* worker, double id, const char* method, const char* url,
                          const char* body, int bodyLength, const char* headers, double timeoutMs,
                          double bodyCap, double headerCap);
void pelindra_fetch_stop(void* worker);
}

namespace engine {

namespace {

const char* methodName(HttpRequest::Type type) {
    switch (type) {
        case HttpRequest::Type::POST:
            return "POST";
        case HttpRequest::Type::PUT:
            return "PUT";
        case HttpRequest::Type::DELETE:
            return "DELETE";
        case HttpRequest::Type::GET:
            break;
    }
    return "GET";
}

HttpTransferResult failed(std::uint64_t id, std::string why) {
    HttpTransferResult r;
    r.id = id;
    r.error = std::move(why);
    return r;
}

}  // namespace

HttpTransferWorker::HttpTransferWorker() = default;

HttpTransferWorker::~HttpTransferWorker() {
    pelindra_fetch_stop(this);
}

void HttpTransferWorker::submit(HttpTransferJob job) {
    if (stopping_) {
        finished_.push_back(failed(job.id, "the HTTP client is shut down"));
        return;
    }
    std::string headers;
    for (const std::string& line : job.headers) headers += line + "\n";
    const double timeout = static_cast<double>(std::max(job.totalTimeout.count(), 1LL));
    pelindra_fetch_start(this, static_cast<double>(job.id), methodName(job.type), job.url.c_str(),
                         job.data.data(), static_cast<int>(job.data.size()), headers.c_str(),
                         timeout, static_cast<double>(HttpResponse::kMaxBodyBytes),
                         static_cast<double>(HttpResponse::kMaxHeaderBytes));
    incoming_.push_back(std::move(job));  // in flight until it finishes
}

std::vector<HttpTransferResult> HttpTransferWorker::takeFinished() {
    std::vector<HttpTransferResult> out;
    out.swap(finished_);
    return out;
}

void HttpTransferWorker::stop() {
    if (stopping_) return;
    stopping_ = true;
    pelindra_fetch_stop(this);
    for (const HttpTransferJob& job : incoming_) finished_.push_back(failed(job.id, "stopped"));
    incoming_.clear();
}

void HttpTransferWorker::finishTransfer(HttpTransferResult result) {
    const auto job = std::find_if(incoming_.begin(), incoming_.end(),
                                  [&](const HttpTransferJob& j) { return j.id == result.id; });
    if (job == incoming_.end()) return;  // failed already when the worker stopped
    incoming_.erase(job);
    finished_.push_back(std::move(result));
}

// No thread and no libcurl handle here: the page's fetch does the waiting.
void HttpTransferWorker::run() {
    multi_ = nullptr;
}

}  // namespace engine

extern "C" {

// Called by the page when a fetch of this worker has finished.
void pelindra_fetch_finished(engine::HttpTransferWorker* worker, double id, int ok, int code,
                             const char* data, int length, const char* header, const char* error) {
    engine::HttpTransferResult result;
    result.id = static_cast<std::uint64_t>(id);
    result.succeed = ok != 0;
    result.code = code;
    result.body.assign(data, data + std::max(length, 0));
    result.header.assign(header, header + std::char_traits<char>::length(header));
    result.error = error;
    worker->finishTransfer(std::move(result));
}
}
