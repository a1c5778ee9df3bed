// HostBridge: calls into the host's static Java methods, through the installed backend.
#pragma once

#include <memory>
#include <string>

namespace engine {

// One call into the host: a static method found by class, name and JNI signature.
struct HostCall {
    std::string className;  // slash-separated, as JNI spells it
    std::string methodName;
    std::string signature;  // "()V", "()Ljava/lang/Object;"
    bool operator==(const HostCall&) const = default;
};

// What a static method hands back; the game never uses the value itself.
enum class HostReturn { Void, Object };

// The host end of the bridge: real JNI on the phone and in the JVM host, a recorder elsewhere.
class HostBridgeBackend {
  public:
    virtual ~HostBridgeBackend() = default;
    // Looks the method up and, when found, calls it; false when the look-up fails.
    virtual bool callStatic(const HostCall& call, HostReturn returns) = 0;
};

// The game's way into the host's static Java methods. A failed look-up does nothing beyond one
// log line; results are dropped.
class HostBridge {
  public:
    static bool callStaticVoidMethod(const char* className, const char* methodName,
                                     const char* signature);
    static bool callStaticObjectMethod(const char* className, const char* methodName,
                                       const char* signature);

    // The host picks the backend; until it does, calls go to a recorder that knows every method.
    static void setBackend(std::unique_ptr<HostBridgeBackend> backend);
    static HostBridgeBackend& backend();

    // The Java VM handed over at library load, for a JNI backend to attach through.
    static void setJavaVM(void* vm);
    static void* javaVM();

  private:
    static bool call(const char* className, const char* methodName, const char* signature,
                     HostReturn returns);
};

}  // namespace engine
