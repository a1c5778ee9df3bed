// JavaBridgeRecorder: the bridge backend for hosts without a JVM, keeping every call made.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/services/JavaBridge.h"

namespace engine {

// Bridge backend for hosts without a JVM: every call that finds its method is kept, in order
// (the driver's dump shows them as host_calls). By default every method exists; after the first
// addMethod() only the methods added do, so a failed look-up can be staged.
class JavaBridgeRecorder : public JavaBridgeBackend {
  public:
    bool callStatic(const HostCall& call, HostReturn returns) override;

    void addMethod(const std::string& className, const std::string& methodName,
                   const std::string& signature);

    const std::vector<HostCall>& calls() const { return calls_; }
    // Look-ups that found nothing, in order.
    const std::vector<HostCall>& failedLookups() const { return failed_; }
    void clear();

  private:
    bool knows(const HostCall& call) const;

    std::set<std::tuple<std::string, std::string, std::string>> methods_;
    std::vector<HostCall> calls_;
    std::vector<HostCall> failed_;
};

}  // namespace engine
