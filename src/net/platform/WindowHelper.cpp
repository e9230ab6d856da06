#include "net/platform/WindowHelper.h"

#include "core/launch/BrowserMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Weak.h"
#include "net/platform/SDKMsgHandler.h"

namespace Qolibs {
namespace {
engine::Weak<SDKMsgHandler> gSdkMsgHandler;
WindowHelper::NameSearch gNameSearch = nullptr;
}  // namespace

void WindowHelper::InstallNameSearch(NameSearch search) { gNameSearch = search; }

SDKMsgHandler* WindowHelper::SdkMsgHandler() {
    if (gSdkMsgHandler.get() == nullptr && gNameSearch != nullptr) {
        engine::GameObject* launch = engine::GameObject::Find("[LAUNCH]");
        engine::Transform* found = launch != nullptr ? gNameSearch(&launch->transform(), "SDKMsg") : nullptr;
        gSdkMsgHandler = engine::Weak<SDKMsgHandler>(found != nullptr ? found->gameObject()->GetComponent<SDKMsgHandler>()
                                                                       : nullptr);
    }
    return gSdkMsgHandler.get();
}

engine::GameObject* WindowHelper::OpenBrowser(const std::string& key, engine::Transform* parent, float x, float y,
                                              float width, float height) {
    return BrowserMgr::Instance()->OpenView(key, parent != nullptr ? parent->gameObject() : nullptr, x, y, width, height);
}

void WindowHelper::CloseBrowser(const std::string& key) { BrowserMgr::Instance()->CloseView(key); }

}  // namespace Qolibs
