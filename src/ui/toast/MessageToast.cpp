/*
 * Passes the core runtime's toast requests on to MessageUtil through one static instance.
 */
#include "ui/toast/MessageToast.h"

#include "ui/toast/MessageUtil.h"

namespace Qolibs {

void MessageToast::ShowToast(const std::string& text, bool flag) { MessageUtil::Show(text, flag); }

void MessageToast::InstallForCore() {
    static MessageToast toast;
    IToast::Install(&toast);
}

}  // namespace Qolibs
