#include "core/launch/BrowserMgr.h"

namespace Qolibs {

BrowserMgr* BrowserMgr::Instance() {
    static BrowserMgr instance;
    return &instance;
}

engine::GameObject* BrowserMgr::OpenView(const std::string&, engine::GameObject*, float, float, float, float) {
    return nullptr;
}
void BrowserMgr::CloseView(const std::string&) {}
void BrowserMgr::ClearAll() {}
engine::GameObject* BrowserMgr::GetGo(const std::string&) { return nullptr; }

}  // namespace Qolibs
