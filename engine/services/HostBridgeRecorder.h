// HostBridgeRecorder: the bridge backend for hosts without a JVM, keeping the recent calls made.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/RecentItems.h"
#include "engine/services/HostBridge.h"

namespace engine {

// Bridge backend for hosts without a JVM: every call that finds its method is kept, in order
// (the driver's dump shows them as host_calls). By default every method exists; after the first
// addMethod() only the methods added do, so a failed look-up can be staged. A game left running
// calls the host for as long as it runs, so only the recent calls and look-ups are kept, as the
// log keeps its recent lines; the older ones are counted.
class HostBridgeRecorder : public HostBridgeBackend {
  public:
    // Calls kept, and as many failed look-ups.
    static constexpr std::size_t kCapacity = 2000;

    bool callStatic(const HostCall& call, HostReturn returns) override;

    void addMethod(const std::string& className, const std::string& methodName,
                   const std::string& signature);

    // The most recent calls, oldest first: never more than the capacity.
    const std::vector<HostCall>& calls() const { return calls_.items(); }
    // Calls made since the last clear() that are no longer kept.
    std::size_t droppedCalls() const { return calls_.dropped(); }
    // Look-ups that found nothing, in order, as bounded as the calls.
    const std::vector<HostCall>& failedLookups() const { return failed_.items(); }
    std::size_t droppedFailedLookups() const { return failed_.dropped(); }
    void clear();

  private:
    bool knows(const HostCall& call) const;

    std::set<std::tuple<std::string, std::string, std::string>> methods_;
    RecentItems<HostCall> calls_{kCapacity};
    RecentItems<HostCall> failed_{kCapacity};
};

}  // namespace engine
