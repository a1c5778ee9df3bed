// MessageBox: where a message box appears, its backends and the recorder that keeps each shown.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// Where a message box appears: a notice in the desktop window, the host's dialog on the phone,
// a recorder in the headless driver. Showing never blocks the caller.
class MessageBoxBackend {
  public:
    virtual ~MessageBoxBackend() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

// Keeps every box shown, in order (the driver's dump shows them as message_boxes).
class MessageBoxRecorder : public MessageBoxBackend {
  public:
    struct Shown {
        std::string title;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void show(const std::string& title, const std::string& text) override;
    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

  private:
    std::vector<Shown> shown_;
};

class MessageBox {
  public:
    // The host picks the backend; until it does, boxes go to a recorder.
    static void setBackend(std::unique_ptr<MessageBoxBackend> backend);
    static MessageBoxBackend& backend();
};

// Shows a message box and returns at once.
void showMessageBox(const char* text, const char* title);

}  // namespace engine
