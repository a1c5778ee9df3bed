// HttpRequest: one request for the HTTP client, keeping its target alive until the callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

// One request for the HttpClient. The request keeps its target alive until its callback has
// run, so a node that sends and is then removed still hears the answer.
class HttpRequest : public Ref {
  public:
    enum class Type { GET, POST, PUT, DELETE };
    using Callback = std::function<void(HttpClient*, HttpResponse*)>;

    static HttpRequest* create();
    bool init() { return true; }

    void setRequestType(Type type) { type_ = type; }
    Type getRequestType() const { return type_; }
    void setUrl(std::string url) { url_ = std::move(url); }
    const std::string& getUrl() const { return url_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& getTag() const { return tag_; }
    void setRequestData(const char* data, std::size_t size) { data_.assign(data, data + size); }
    const std::vector<char>& getRequestData() const { return data_; }
    // Whole header lines, "Name: value".
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    const std::vector<std::string>& getHeaders() const { return headers_; }

    // The callback runs on the GL thread, from HttpClient::dispatchResponses().
    void setResponseCallback(Ref* target, Callback callback);
    void setResponseCallback(Callback callback) {
        setResponseCallback(nullptr, std::move(callback));
    }
    Ref* getTarget() const { return target_.get(); }
    const Callback& getCallback() const { return callback_; }
    // Lets go of the target and the callback once the answer has been delivered.
    void clearResponseCallback();

  private:
    Type type_ = Type::GET;
    std::string url_;
    std::string tag_;
    std::vector<char> data_;
    std::vector<std::string> headers_;
    RefPtr<Ref> target_;
    Callback callback_;
};

}  // namespace engine
