// The Java host's methods the game calls, as looked up, and the calls that forward to them.
#include "frame/HostCalls.h"

#include "engine/services/HostBridge.h"

namespace {
constexpr const char* kReturnsActivity = "()Ljava/lang/Object;";

// The activity's switches hand the activity object back; the advertisement returns nothing.
enum Method { MainScreenTrue, MainScreenFalse, ShowMore, HideMore, GetInstance, InterstitialAd };
constexpr engine::HostMethod kMethods[] = {
    {HostCalls::kActivityClass, "mainScreenTrue", kReturnsActivity},
    {HostCalls::kActivityClass, "mainScreenFalse", kReturnsActivity},
    {HostCalls::kActivityClass, "showMore", kReturnsActivity},
    {HostCalls::kActivityClass, "hideMore", kReturnsActivity},
    {HostCalls::kActivityClass, "getInstance", kReturnsActivity},
    {HostCalls::kActivityBaseClass, "showInterstitialAd", "()V"},
};

void callActivity(Method which) {
    const engine::HostMethod& m = kMethods[which];
    engine::HostBridge::callStaticObjectMethod(m.className, m.name, m.signature);
}
}  // namespace

std::span<const engine::HostMethod> HostCalls::hostMethods() {
    return kMethods;
}

void HostCalls::KelvPromotion_ShowHomeScreenPopup(bool onMainMenu) {
    callActivity(onMainMenu ? MainScreenTrue : MainScreenFalse);
}

void HostCalls::KelvPromotion_ShowMoreButton() {
    callActivity(ShowMore);
}

void HostCalls::KelvPromotion_HideMoreButton() {
    callActivity(HideMore);
}

void HostCalls::getInstance() {
    callActivity(GetInstance);
}

void HostCalls::ShowFullScreenAd() {
    const engine::HostMethod& m = kMethods[InterstitialAd];
    engine::HostBridge::callStaticVoidMethod(m.className, m.name, m.signature);
}
