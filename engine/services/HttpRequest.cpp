// HttpRequest and HttpResponse: creating them and setting or clearing the response callback.
#include "engine/services/HttpRequest.h"

#include "engine/services/HttpResponse.h"

namespace engine {

HttpRequest* HttpRequest::create() {
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setResponseCallback(Ref* target, Callback callback) {
    target_ = target;
    callback_ = std::move(callback);
}

void HttpRequest::clearResponseCallback() {
    callback_ = nullptr;
    target_.reset();
}

HttpResponse* HttpResponse::create(HttpRequest* request) {
    return createAutoreleased<HttpResponse>([request](HttpResponse& response) {
        response.request_ = request;
        return true;
    });
}

}  // namespace engine
