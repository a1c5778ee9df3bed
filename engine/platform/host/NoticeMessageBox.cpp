// The notice message box: the log line and the host's hook, never a blocking dialog.
#include "engine/platform/host/NoticeMessageBox.h"

#include "engine/base/Log.h"

namespace engine {

std::string NoticeMessageBox::noticeText(const std::string& title, const std::string& text) {
    if (title.empty()) return text;
    if (text.empty()) return title;
    return title + ": " + text;
}

void NoticeMessageBox::show(const std::string& title, const std::string& text) {
    const std::string notice = noticeText(title, text);
    log("notice: %s", notice.c_str());
    if (hook_) hook_(notice);
}

}  // namespace engine
