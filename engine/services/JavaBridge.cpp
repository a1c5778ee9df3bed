// JavaBridge: the installed backend and Java VM, and each static call handed to it.
#include "engine/services/JavaBridge.h"

#include "engine/base/Log.h"
#include "engine/services/JavaBridgeRecorder.h"

namespace engine {

namespace {

// Packs a class, method and signature given as C strings into a HostCall and passes it to one
// backend shared by the whole process. Both public entry points go through call() and differ only
// in the HostReturn they pass. The backend and the VM pointer sit in function-local statics, so
// each is set up on first use, even when that comes during another file's static initialisation.
std::unique_ptr<JavaBridgeBackend>& installed() {
    static std::unique_ptr<JavaBridgeBackend> backend = std::make_unique<JavaBridgeRecorder>();
    return backend;
}

void*& storedVM() {
    static void* vm = nullptr;
    return vm;
}

}  // namespace

bool JavaBridge::callStaticVoidMethod(const char* className, const char* methodName,
                                      const char* signature) {
    return call(className, methodName, signature, HostReturn::Void);
}

bool JavaBridge::callStaticObjectMethod(const char* className, const char* methodName,
                                        const char* signature) {
    return call(className, methodName, signature, HostReturn::Object);
}

bool JavaBridge::call(const char* className, const char* methodName, const char* signature,
                      HostReturn returns) {
    // A null argument becomes an empty string, because a std::string must not be built from a null
    // pointer.
    const HostCall hostCall{className ? className : "", methodName ? methodName : "",
                            signature ? signature : ""};
    if (backend().callStatic(hostCall, returns)) return true;
    engine::log("JavaBridge: static method %s.%s%s not found", hostCall.className.c_str(),
                hostCall.methodName.c_str(), hostCall.signature.c_str());
    return false;
}

void JavaBridge::setBackend(std::unique_ptr<JavaBridgeBackend> backend) {
    // Null installs a fresh recorder, so backend() can dereference without a check. The old
    // backend is destroyed here, which ends any reference backend() gave out earlier.
    installed() = backend ? std::move(backend) : std::make_unique<JavaBridgeRecorder>();
}

JavaBridgeBackend& JavaBridge::backend() {
    return *installed();
}

void JavaBridge::setJavaVM(void* vm) {
    storedVM() = vm;
}

void* JavaBridge::javaVM() {
    return storedVM();
}

}  // namespace engine
