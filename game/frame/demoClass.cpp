// The Java host's methods the game calls, as looked up, and the calls that forward to them.
#include "frame/demoClass.h"

#include "engine/services/JavaBridge.h"

namespace {
constexpr const char* kReturnsActivity = "()Ljava/lang/Object;";

// The activity's switches hand the activity object back; the advertisement returns nothing.
enum Method { MainScreenTrue, MainScreenFalse, ShowMore, HideMore, GetInstance, InterstitialAd };
constexpr engine::HostMethod kMethods[] = {
    {demoClass::kActivityClass, "mainScreenTrue", kReturnsActivity},
    {demoClass::kActivityClass, "mainScreenFalse", kReturnsActivity},
    {demoClass::kActivityClass, "showMore", kReturnsActivity},
    {demoClass::kActivityClass, "hideMore", kReturnsActivity},
    {demoClass::kActivityClass, "getInstance", kReturnsActivity},
    {demoClass::kActivityBaseClass, "showInterstitialAd", "()V"},
};

void callActivity(Method which) {
    const engine::HostMethod& m = kMethods[which];
    engine::JavaBridge::callStaticObjectMethod(m.className, m.name, m.signature);
}
}  // namespace

std::span<const engine::HostMethod> demoClass::hostMethods() {
    return kMethods;
}

void demoClass::KelvPromotion_ShowHomeScreenPopup(bool onMainMenu) {
    callActivity(onMainMenu ? MainScreenTrue : MainScreenFalse);
}

void demoClass::KelvPromotion_ShowMoreButton() {
    callActivity(ShowMore);
}

void demoClass::KelvPromotion_HideMoreButton() {
    callActivity(HideMore);
}

void demoClass::getInstance() {
    callActivity(GetInstance);
}

void demoClass::ShowFullScreenAd() {
    const engine::HostMethod& m = kMethods[InterstitialAd];
    engine::JavaBridge::callStaticVoidMethod(m.className, m.name, m.signature);
}
