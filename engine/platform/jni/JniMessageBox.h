#pragma once

#include "engine/services/MessageBox.h"

namespace engine {

// Message boxes shown by the host: a static method taking (String title, String text) and
// returning at once. When the host lacks it the box is only logged.
class JniMessageBox : public MessageBoxBackend {
  public:
    static constexpr const char* kClassName = "com/kelvarion/pelindra/PelindraActivity";
    static constexpr const char* kMethodName = "showMessageBox";
    static constexpr const char* kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

    void show(const std::string& title, const std::string& text) override;
};

}  // namespace engine
