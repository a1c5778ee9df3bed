#include "frame/demoClass.h"

#include "engine/services/JavaBridge.h"

namespace {
constexpr const char* kReturnsActivity = "()Ljava/lang/Object;";

void callActivity(const char* method) {
    engine::JavaBridge::callStaticObjectMethod(demoClass::kActivityClass, method, kReturnsActivity);
}
}  // namespace

void demoClass::KelvPromotion_ShowHomeScreenPopup(bool onMainMenu) {
    callActivity(onMainMenu ? "mainScreenTrue" : "mainScreenFalse");
}

void demoClass::KelvPromotion_ShowMoreButton() {
    callActivity("showMore");
}

void demoClass::KelvPromotion_HideMoreButton() {
    callActivity("hideMore");
}

void demoClass::getInstance() {
    callActivity("getInstance");
}

void demoClass::ShowFullScreenAd() {
    engine::JavaBridge::callStaticVoidMethod(kActivityBaseClass, "showInterstitialAd", "()V");
}
