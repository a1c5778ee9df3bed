// The usage report: builds one screen-view hit, sends it when a tracking id is set, logs the reply.
#include "frame/UsageReport.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/base/OneLine.h"
#include "engine/core/Director.h"
#include "engine/services/HttpClient.h"
#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

namespace {
// As much of a response body as the completion logs: escaped, it stays within one log line.
constexpr std::size_t kDumpedBodyBytes = 256;

struct Settings {
    std::string endpoint = "http://www.google-analytics.com";
    // Empty unless whoever ships the game configured a property of their own.
    std::string trackingId = PELINDRA_ANALYTICS_TID;
};
Settings& settings() {
    static Settings s;
    return s;
}
}  // namespace

UsageReport* UsageReport::create() {
    return engine::createAutoreleased<UsageReport>();
}

void UsageReport::setEndpoint(std::string endpoint) {
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    settings().endpoint = std::move(endpoint);
}
const std::string& UsageReport::endpoint() {
    return settings().endpoint;
}
void UsageReport::setTrackingId(std::string id) {
    settings().trackingId = std::move(id);
}
const std::string& UsageReport::trackingId() {
    return settings().trackingId;
}
bool UsageReport::validTrackingId(const std::string& id) {
    // It goes into the query as it is, so it may hold nothing a URL would read differently.
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

std::string UsageReport::hitUrl(int w, int h, const std::string& screenName) {
    const std::string& tid = trackingId();
    // Values go in as they are, without percent-encoding.
    return endpoint() + "/collect" + "?v=1&ul=en-us&t=appview&sr=" + std::to_string(w) + "x" +
           std::to_string(h) + "&an=" + kAppName + "&a=448166238&tid=" + tid + "&aid=" + kAppId +
           "&cid=" + kAppName + tid + "&_u=.sB&av=" + kAppVersion + "&_v=ma1b3&cd=" + screenName +
           "&qt=2500&z=185";
}

void UsageReport::call_google_analytics(const char* screenName) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const std::string screen = screenName ? screenName : "";
    const std::string url =
        hitUrl(static_cast<int>(win.width), static_cast<int>(win.height), screen);
    if (trackingId().empty()) {
        // Nothing leaves the machine until the game is set up with a property of its own.
        engine::log("usage report for %s: %s", screen.c_str(), url.c_str());
        engine::log("usage report not sent: no tracking id");
        return;
    }
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag("POST test1");
    request->setResponseCallback(
        this, [this](engine::HttpClient* client, engine::HttpResponse* response) {
            onHttpRequestCompleted(client, response);
        });
    engine::HttpClient::getInstance()->send(request);
}

void UsageReport::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!response) return;
    const engine::HttpRequest* request = response->getHttpRequest();
    const std::string tag = request ? request->getTag() : std::string();
    if (!tag.empty()) engine::log("%s completed", tag.c_str());

    const int code = static_cast<int>(response->getResponseCode());
    char status[64];
    std::snprintf(status, sizeof status, "HTTP Status Code: %d, tag = %s", code, tag.c_str());
    engine::log("response code: %d", code);
    engine::log("response code: %s", status);
    if (code == 200) engine::log("Success. Thank You");

    if (!response->isSucceed()) {
        engine::log("response failed");
        engine::log("error buffer: %s", response->getErrorBuffer().c_str());
        return;
    }
    // Whatever the server sent stays on this one log line, escaped and cut short, so it can
    // neither hold a frame up nor pass for another line; standard output is left to the dump.
    const std::vector<char>& body = response->getResponseData();
    engine::log("Http Test, dump data: %s",
                engine::oneLine(body.data(), body.size(), kDumpedBodyBytes).c_str());
}
