// HostCalls: the game's calls into the Java host: promotion, home pop-up, web view, full-screen ad.
#pragma once

#include <span>

#include "engine/services/HostMethod.h"

// The library's calls into the Java host: the promotion button, the home-screen pop-up, the
// web view and the full-screen advertisement. A method the host lacks is simply not called.
class HostCalls {
  public:
    static void KelvPromotion_ShowHomeScreenPopup(bool onMainMenu);
    static void KelvPromotion_ShowMoreButton();
    static void KelvPromotion_HideMoreButton();
    static void getInstance();
    static void ShowFullScreenAd();

    // The host's activity and its base class, as JNI names them.
    static constexpr const char* kActivityClass = "com/kelvarion/pelindra/PelindraActivity";
    static constexpr const char* kActivityBaseClass = "com/kelvarion/pelindra/HostActivity";

    // Every host method above, as it is looked up.
    static std::span<const engine::HostMethod> hostMethods();
};
