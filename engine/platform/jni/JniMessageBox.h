// JniMessageBox: message boxes shown by the host's kShowMessageBox, or only logged without it.
#pragma once

#include "engine/services/MessageBox.h"

namespace engine {

// Message boxes shown by the host: kShowMessageBox (JniHostMethods.h), taking (String title,
// String text) and returning at once. When the host lacks it the box is only logged.
class JniMessageBox : public MessageBoxBackend {
  public:
    void show(const std::string& title, const std::string& text) override;
};

}  // namespace engine
