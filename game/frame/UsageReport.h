// The usage report a scene adds once: one anonymous screen view, its endpoint and tracking id.
#pragma once

#include <string>

#include "Version.h"
#include "engine/nodes/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// Sends one anonymous screen view in the form of the Measurement Protocol and logs the outcome.
// A scene adds one as a child and calls call_google_analytics once; nothing waits for it.
class UsageReport : public engine::Layer {
  public:
    static UsageReport* create();
    const char* typeName() const override { return "GoogleAnalytics"; }

    void call_google_analytics(const char* screenName);
    void onHttpRequestCompleted(engine::HttpClient* sender, engine::HttpResponse* response);

    // The hit's URL for a window of w × h points: the endpoint's "/collect" and the query.
    static std::string hitUrl(int w, int h, const std::string& screenName);

    // Settings of the build: where the hits go and the property they count for. With no
    // tracking id the hit is built and logged, and nothing is sent.
    static void setEndpoint(std::string endpoint);
    static const std::string& endpoint();
    static void setTrackingId(std::string trackingId);
    static const std::string& trackingId();
    // Letters, digits, '-', '_' and '.' only: the id goes into the query as it is.
    static bool validTrackingId(const std::string& trackingId);

    static constexpr const char* kAppName = "Pelindra";
    static constexpr const char* kAppId = "com.kelvarion.pelindra";
    static constexpr const char* kAppVersion = kPelindraVersion;
};
