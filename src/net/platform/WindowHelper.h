#pragma once
// Helpers of the desktop implementation: the message handler it answers through, and the
// browser views, which the desktop does not show.
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Qolibs {

class SDKMsgHandler;

class WindowHelper {
public:
    // The handler on the first "SDKMsg" under "[LAUNCH]"; looked up again once the cached one
    // is destroyed. nullptr when there is none.
    static SDKMsgHandler* SdkMsgHandler();

    static engine::GameObject* OpenBrowser(const std::string& key, engine::Transform* parent, float x = 0, float y = 0,
                                           float width = 0, float height = 0);
    static void CloseBrowser(const std::string& key);
};

}  // namespace Qolibs
