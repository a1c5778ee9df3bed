// DesktopHostBridge: the host bridge where no Java host runs, logging what the game asks.
#pragma once

#include "engine/services/HostBridge.h"

namespace engine {

// The desktop has no Java host, no promotions and no advertisements: each call is logged and
// counts as handled, so the game goes on as it would on a phone.
class DesktopHostBridge : public HostBridgeBackend {
  public:
    bool callStatic(const HostCall& call, HostReturn returns) override;
};

}  // namespace engine
