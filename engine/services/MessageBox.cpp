// MessageBox: the installed backend, the recorder, and showMessageBox handing a box to it.
#include "engine/services/MessageBox.h"

namespace engine {

namespace {

std::unique_ptr<MessageBoxBackend>& installed() {
    static std::unique_ptr<MessageBoxBackend> backend = std::make_unique<MessageBoxRecorder>();
    return backend;
}

}  // namespace

void MessageBoxRecorder::show(const std::string& title, const std::string& text) {
    shown_.push({title, text});
}

void MessageBox::setBackend(std::unique_ptr<MessageBoxBackend> backend) {
    installed() = backend ? std::move(backend) : std::make_unique<MessageBoxRecorder>();
}

MessageBoxBackend& MessageBox::backend() {
    return *installed();
}

void showMessageBox(const char* text, const char* title) {
    MessageBox::backend().show(title ? title : "", text ? text : "");
}

}  // namespace engine
