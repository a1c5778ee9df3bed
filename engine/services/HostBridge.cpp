// HostBridge: the installed backend and Java VM, and each static call handed to it.
#include "engine/services/HostBridge.h"

#include "engine/base/Log.h"
#include "engine/services/HostBridgeRecorder.h"

namespace engine {

namespace {

std::unique_ptr<HostBridgeBackend>& installed() {
    static std::unique_ptr<HostBridgeBackend> backend = std::make_unique<HostBridgeRecorder>();
    return backend;
}

void*& storedVM() {
    static void* vm = nullptr;
    return vm;
}

}  // namespace

bool HostBridge::callStaticVoidMethod(const char* className, const char* methodName,
                                      const char* signature) {
    return call(className, methodName, signature, HostReturn::Void);
}

bool HostBridge::callStaticObjectMethod(const char* className, const char* methodName,
                                        const char* signature) {
    return call(className, methodName, signature, HostReturn::Object);
}

bool HostBridge::call(const char* className, const char* methodName, const char* signature,
                      HostReturn returns) {
    const HostCall hostCall{className ? className : "", methodName ? methodName : "",
                            signature ? signature : ""};
    if (backend().callStatic(hostCall, returns)) return true;
    engine::log("JavaBridge: static method %s.%s%s not found", hostCall.className.c_str(),
                hostCall.methodName.c_str(), hostCall.signature.c_str());
    return false;
}

void HostBridge::setBackend(std::unique_ptr<HostBridgeBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<HostBridgeRecorder>();
}

HostBridgeBackend& HostBridge::backend() {
    return *installed();
}

void HostBridge::setJavaVM(void* vm) {
    storedVM() = vm;
}

void* HostBridge::javaVM() {
    return storedVM();
}

}  // namespace engine
