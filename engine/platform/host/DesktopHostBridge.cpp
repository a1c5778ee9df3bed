// The desktop's stand-ins for the phone host's static methods: each call logged and handled.
#include "engine/platform/host/DesktopHostBridge.h"

#include "engine/base/Log.h"

namespace engine {

bool DesktopHostBridge::callStatic(const HostCall& call, HostReturn) {
    log("desktop host: %s.%s%s (no such host here; nothing shown)", call.className.c_str(),
        call.methodName.c_str(), call.signature.c_str());
    return true;
}

}  // namespace engine
