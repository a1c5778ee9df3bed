// NoticeMessageBox: the game's message boxes as notices that do not stop the game.
#pragma once

#include <functional>
#include <string>

#include "engine/services/MessageBox.h"

namespace engine {

// A message box on the desktop: a notice in the log (the terminal) and, through the hook, in
// the window's title bar. Nothing waits for the player: the frames go on.
class NoticeMessageBox : public MessageBoxBackend {
  public:
    using Hook = std::function<void(const std::string& notice)>;
    explicit NoticeMessageBox(Hook hook = {}) : hook_(std::move(hook)) {}

    void show(const std::string& title, const std::string& text) override;

    // "Title: text", or whichever of the two is not empty.
    static std::string noticeText(const std::string& title, const std::string& text);

  private:
    Hook hook_;
};

}  // namespace engine
