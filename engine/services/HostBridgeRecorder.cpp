// HostBridgeRecorder: keeping the recent calls whose method is known, and the methods added.
#include "engine/services/HostBridgeRecorder.h"

namespace engine {

bool HostBridgeRecorder::callStatic(const HostCall& call, HostReturn /*returns*/) {
    if (!knows(call)) {
        failed_.push(call);
        return false;
    }
    calls_.push(call);
    return true;
}

void HostBridgeRecorder::addMethod(const std::string& className, const std::string& methodName,
                                   const std::string& signature) {
    methods_.emplace(className, methodName, signature);
}

void HostBridgeRecorder::clear() {
    calls_.clear();
    failed_.clear();
}

bool HostBridgeRecorder::knows(const HostCall& call) const {
    return methods_.empty() ||
           methods_.count({call.className, call.methodName, call.signature}) != 0;
}

}  // namespace engine
