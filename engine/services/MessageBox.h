// MessageBox: where a message box appears, its backends and a recorder of the recent ones.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RecentItems.h"

namespace engine {

// Where a message box appears: a notice in the desktop window, the host's dialog on the phone,
// a recorder in the headless driver. Showing never blocks the caller.
class MessageBoxBackend {
  public:
    virtual ~MessageBoxBackend() = default;
    virtual void show(const std::string& title, const std::string& text) = 0;
};

// Keeps the boxes shown, in order (the driver's dump shows them as message_boxes). A game left
// running may show a box after every advertisement, so only the most recent are kept.
class MessageBoxRecorder : public MessageBoxBackend {
  public:
    static constexpr std::size_t kCapacity = 2000;

    struct Shown {
        std::string title;
        std::string text;
        bool operator==(const Shown&) const = default;
    };

    void show(const std::string& title, const std::string& text) override;
    // The most recent boxes, oldest first: never more than the capacity.
    const std::vector<Shown>& shown() const { return shown_.items(); }
    void clear() { shown_.clear(); }

  private:
    RecentItems<Shown> shown_{kCapacity};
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
