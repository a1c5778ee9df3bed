// HttpClient: sending requests to the worker, and dispatching answers in the order they finished.
#include "engine/services/HttpClient.h"

#include "engine/services/HttpTransferWorker.h"

namespace engine {

namespace {

// Pairs each request with the worker's result for it. send() files the request in pending_ under a
// fresh id and submits a job with the same id; dispatchResponses() collects finished results,
// finds each request by id and runs its callback. The worker sees only jobs and results, so the
// counted references stay on the client's side. pending_ has no lock, so sending and dispatching
// belong on one thread.
std::unique_ptr<HttpClient>& sharedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>();
    return client.get();
}

void HttpClient::destroyInstance() {
    sharedClient().reset();
}

HttpClient::HttpClient() = default;

// Requests still pending are released here without their callbacks being run.
HttpClient::~HttpClient() {
    shutdown();
}

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    sentUrls_.push(request->getUrl());
    const std::uint64_t id = nextId_++;
    pending_.emplace(id, request);
    // Made on the first send, so a client that sends nothing starts no thread.
    if (!worker_) worker_ = std::make_unique<HttpTransferWorker>();
    if (shutDown_) worker_->stop();  // a stopped worker fails each job without a network call
    HttpTransferJob job;
    job.id = id;
    job.type = request->getRequestType();
    job.url = request->getUrl();
    job.data = request->getRequestData();
    job.headers = request->getHeaders();
    job.connectTimeout = connectTimeout_;
    job.totalTimeout = totalTimeout_;
    worker_->submit(std::move(job));
}

void HttpClient::dispatchResponses() {
    if (!worker_) return;
    // The finished list is taken whole, so a request sent from a callback is answered by a later
    // dispatch, not in this loop.
    for (HttpTransferResult& result : worker_->takeFinished()) {
        const auto it = pending_.find(result.id);
        if (it == pending_.end()) continue;
        RefPtr<HttpRequest> request = std::move(it->second);
        // Erased before the callback runs, so pendingCount() no longer counts this request and the
        // callback can send others; the local RefPtr keeps it alive meanwhile.
        pending_.erase(it);
        RefPtr<HttpResponse> response = HttpResponse::create(request);
        response->setSucceed(result.succeed);
        response->setResponseCode(result.code);
        response->setErrorBuffer(std::move(result.error));
        response->setResponseData(std::move(result.body));
        response->setResponseHeader(std::move(result.header));
        // Keep the callback alive while it runs, even if it resets the request's callback.
        const HttpRequest::Callback callback = request->getCallback();
        if (callback) callback(this, response.get());
        request->clearResponseCallback();
    }
}

void HttpClient::shutdown() {
    shutDown_ = true;
    if (worker_) worker_->stop();
}

}  // namespace engine
