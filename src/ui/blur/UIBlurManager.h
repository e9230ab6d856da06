#pragma once
// Blur behind panels. The interface is built from named roots registered in pairs: a root on layer
// "UI", which the interface camera draws and its blur effect blurs, and a root of the same name on
// layer "UI_SUB", which stays sharp. Per root name it keeps the panels that asked for blur: the
// newest of them stays sharp and every panel it covers is parked under the blurred root; when the
// covering panels are gone the parked ones come back, one per root and call. It switches the
// UIBlurEffect of the registry's interface camera on while any panel asks for blur, and starts its
// fade. Panels are held weakly: a destroyed one is dropped when met. Main thread only.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/Weak.h"
#include "ui/blur/NodeVo.h"

namespace Qolibs {

class UIBlurManager {
public:
    using PanelList = std::vector<engine::Weak<engine::Transform>>;

    // Sharp panels that asked for blur, and parked panels, per root name, oldest first.
    static inline std::map<std::string, PanelList> BlurDic;
    static inline std::map<std::string, PanelList> BlurCacheDic;
    // Roots of layer "UI" and of layer "UI_SUB", in order of registration.
    static inline std::vector<NodeVo> NodeList1;
    static inline std::vector<NodeVo> NodeList2;

    static void RegisterNode1(const std::string& name, engine::Transform* root);
    static void RegisterNode2(const std::string& name, engine::Transform* root);
    // Adds (on) or removes (off) the panel's request under the root name and re-arranges.
    static void SetBlurEffect(bool on, engine::Transform* panel, const std::string& nodeName, float tweenTime = 0);

    // Forgets every root and request (tests start from nothing).
    static void ResetAll();

private:
    static void Rearrange(float tweenTime);
    // True when the node had live requests (and so the parking pass stops the re-arrangement).
    static bool ParkNode(const std::string& name, bool keepNewest);
    static bool RestoreNode(const std::string& name);
    static void Move(engine::Transform* panel, const std::vector<NodeVo>& roots, const std::string& name,
                     const char* layer);
    static void SwitchBlur(bool on, float tweenTime);
};

}  // namespace Qolibs
