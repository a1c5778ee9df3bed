// HttpTransferWorker on libcurl: starting and finishing curl transfers on its thread, and stopping
// it.
#include "engine/services/HttpTransferWorker.h"

#include <curl/curl.h>

#include "engine/services/HttpResponse.h"

#include <map>
#include <memory>

namespace engine {

namespace {

// Bytes kept from the server, up to a cap; beyond it the transfer is stopped.
struct Sink {
    std::vector<char> bytes;
    std::size_t cap = 0;
    bool overflowed = false;
};

// One transfer in flight: the easy handle and everything it writes into or reads from.
struct Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    Sink body{{}, HttpResponse::kMaxBodyBytes};
    Sink header{{}, HttpResponse::kMaxHeaderBytes};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// Returning less than was handed over makes libcurl stop the transfer (a write error).
std::size_t appendTo(char* data, std::size_t size, std::size_t count, void* context) {
    auto* sink = static_cast<Sink*>(context);
    const std::size_t n = size * count;
    const std::size_t room = sink->cap - sink->bytes.size();
    if (n > room) {
        sink->bytes.insert(sink->bytes.end(), data, data + room);
        sink->overflowed = true;
        return 0;
    }
    sink->bytes.insert(sink->bytes.end(), data, data + n);
    return n;
}

void initCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

std::unique_ptr<Transfer> startTransfer(const HttpTransferJob& job) {
    auto t = std::make_unique<Transfer>();
    t->id = job.id;
    t->easy = curl_easy_init();
    if (!t->easy) return t;
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Never wait for a name look-up thread when the transfer is dropped.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(job.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(job.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, appendTo);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t->header);
    for (const std::string& line : job.headers)
        t->headers = curl_slist_append(t->headers, line.c_str());
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    switch (job.type) {
        case HttpRequest::Type::GET:
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            break;
        case HttpRequest::Type::POST:
        case HttpRequest::Type::PUT:
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(job.data.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, job.data.data());
            if (job.type == HttpRequest::Type::PUT)
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpRequest::Type::DELETE:
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
    }
    return t;
}

HttpTransferResult failed(std::uint64_t id, std::string why) {
    HttpTransferResult r;
    r.id = id;
    r.error = std::move(why);
    return r;
}

HttpTransferResult finish(Transfer& t, CURLcode code) {
    HttpTransferResult r;
    r.id = t.id;
    r.succeed = code == CURLE_OK;
    if (r.succeed) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.code);
    if (t.body.overflowed || t.header.overflowed) {
        const bool body = t.body.overflowed;
        r.error = std::string("the response's ") + (body ? "body" : "header") + " went past " +
                  std::to_string(body ? t.body.cap : t.header.cap) +
                  " bytes; the transfer was stopped there";
    } else if (!r.succeed) {
        r.error = t.error[0] ? t.error : curl_easy_strerror(code);
    }
    r.body = std::move(t.body.bytes);
    r.header = std::move(t.header.bytes);
    return r;
}

constexpr const char* kShutDown = "request cancelled: the HTTP client shut down";

}  // namespace

HttpTransferWorker::HttpTransferWorker() {
    initCurlOnce();
    multi_ = curl_multi_init();
    thread_ = std::thread([this] { run(); });
}

HttpTransferWorker::~HttpTransferWorker() {
    stop();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpTransferWorker::submit(HttpTransferJob job) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) {
            finished_.push_back(failed(job.id, kShutDown));
            return;
        }
        incoming_.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

std::vector<HttpTransferResult> HttpTransferWorker::takeFinished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpTransferWorker::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (thread_.joinable()) thread_.join();
}

void HttpTransferWorker::run() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> active;
    for (;;) {
        std::vector<HttpTransferJob> jobs;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (stopping_) {
                for (const HttpTransferJob& job : incoming_)
                    finished_.push_back(failed(job.id, kShutDown));
                incoming_.clear();
                break;
            }
            jobs.swap(incoming_);
        }
        for (const HttpTransferJob& job : jobs) {
            std::unique_ptr<Transfer> t = startTransfer(job);
            if (!t->easy || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
                std::lock_guard<std::mutex> lock(mutex_);
                finished_.push_back(failed(job.id, "cannot start the transfer"));
                continue;
            }
            CURL* easy = t->easy;
            active.emplace(easy, std::move(t));
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = active.find(msg->easy_handle);
            if (it == active.end()) continue;
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, it->first);
            HttpTransferResult result = finish(*it->second, code);
            active.erase(it);
            std::lock_guard<std::mutex> lock(mutex_);
            finished_.push_back(std::move(result));
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [easy, t] : active) {
        curl_multi_remove_handle(multi, easy);
        finished_.push_back(failed(t->id, kShutDown));
    }
}

}  // namespace engine
