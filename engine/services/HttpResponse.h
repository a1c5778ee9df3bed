// HttpResponse: the answer to one request: success, status code, body and the error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/services/HttpRequest.h"

namespace engine {

// The answer to one HttpRequest. isSucceed() tells whether the transfer completed: any HTTP
// status counts, a 500 included (its code is in getResponseCode()); a transfer that failed (no
// connection, timeout, shut-down client) is not succeeded, has code 0 and says why in
// getErrorBuffer().
//
// Whatever a server sends, a response keeps at most kMaxBodyBytes of body and kMaxHeaderBytes
// of header: a transfer that goes beyond is stopped there and fails, saying so.
class HttpResponse : public Ref {
  public:
    static constexpr std::size_t kMaxBodyBytes = 8192;
    static constexpr std::size_t kMaxHeaderBytes = 16384;

    static HttpResponse* create(HttpRequest* request);
    bool init() { return true; }

    HttpRequest* getHttpRequest() const { return request_.get(); }
    bool isSucceed() const { return succeed_; }
    long getResponseCode() const { return code_; }
    const std::string& getErrorBuffer() const { return error_; }
    const std::vector<char>& getResponseData() const { return body_; }

    void setSucceed(bool succeed) { succeed_ = succeed; }
    void setResponseCode(long code) { code_ = code; }
    void setErrorBuffer(std::string error) { error_ = std::move(error); }
    void setResponseData(std::vector<char> body) { body_ = std::move(body); }
    void setResponseHeader(std::vector<char> header) { header_ = std::move(header); }

  private:
    RefPtr<HttpRequest> request_;
    bool succeed_ = false;
    long code_ = 0;
    std::string error_;
    std::vector<char> body_;
    std::vector<char> header_;
};

}  // namespace engine
