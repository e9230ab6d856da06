#pragma once
// Helpers of the desktop implementation: the message handler it answers through, and the
// browser views, which the desktop does not show.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Qolibs {

class SDKMsgHandler;

class WindowHelper {
public:
    // The scene library's search of a hierarchy by name (GoUtil.FindNameInChilds), installed at
    // start-up because the platform layer sits below the scene library.
    using NameSearch = engine::Transform* (*)(engine::Transform* trans, std::string_view name);
    static void InstallNameSearch(NameSearch search);

    // The handler on the first "SDKMsg" under "[LAUNCH]"; looked up again once the cached one
    // is destroyed. nullptr when there is none, or before a search is installed.
    static SDKMsgHandler* SdkMsgHandler();

    static engine::GameObject* OpenBrowser(const std::string& key, engine::Transform* parent, float x = 0, float y = 0,
                                           float width = 0, float height = 0);
    static void CloseBrowser(const std::string& key);
};

}  // namespace Qolibs
