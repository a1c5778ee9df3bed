// JniHostBridge: the bridge's backend in a JVM, finding and calling static methods by real JNI.
#pragma once

#include "engine/services/HostBridge.h"

namespace engine {

// The bridge's backend in a JVM: looks the static method up by class, name and signature with
// real JNI calls and calls it on the calling thread. A class or method that is missing leaves
// no Java exception pending and reports false, so the game logs one line and goes on.
class JniHostBridge : public HostBridgeBackend {
  public:
    bool callStatic(const HostCall& call, HostReturn returns) override;
};

}  // namespace engine
