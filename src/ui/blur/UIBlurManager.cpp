/*
 * Decides which panels stand under the sharp roots and which under the blurred ones. SetBlurEffect
 * records a request and then Rearrange works over all roots: it parks covered panels, restores
 * parked ones only when no live request is left, and finally sets the camera effect through
 * SwitchBlur. The lists are static and shared by all callers, without a lock.
 */
#include "ui/blur/UIBlurManager.h"

#include <algorithm>
#include <cassert>

#include "core/log/Debuger.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "scene/CameraMgr.h"
#include "ui/blur/UIBlurEffect.h"

namespace Qolibs {
namespace {
constexpr const char* kBlurredLayer = "UI";
constexpr const char* kSharpLayer = "UI_SUB";

// The root of that name registered last.
engine::Transform* RootOf(const std::vector<NodeVo>& roots, const std::string& name) {
    // Names may be registered more than once, so the search runs backwards. An unknown name or a
    // destroyed root gives nullptr.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (it->NodeName == name) return it->NodeTrans.get();
    }
    return nullptr;
}

void DropDestroyed(UIBlurManager::PanelList& panels) {
    std::erase_if(panels, [](const engine::Weak<engine::Transform>& panel) { return !panel; });
}
}  // namespace

void UIBlurManager::RegisterNode1(const std::string& name, engine::Transform* root) { NodeList1.push_back({name, root}); }

void UIBlurManager::RegisterNode2(const std::string& name, engine::Transform* root) { NodeList2.push_back({name, root}); }

void UIBlurManager::SetBlurEffect(bool on, engine::Transform* panel, const std::string& nodeName, float tweenTime) {
    assert(engine::MainThread::IsMainThread());
    if (nodeName.empty()) {
        Debuger::Error("请检查继承view后是否设置正确的nodeName");
        return;
    }
    if (panel == nullptr) {
        Debuger::Error("请检查继承view后是否有创建UI根节点UIRootNode");
        return;
    }
    PanelList& requests = BlurDic[nodeName];
    // Indexing creates the empty parked list if the name is new. Inserting into a std::map leaves
    // the reference above valid.
    BlurCacheDic[nodeName];
    if (on) {
        requests.emplace_back(panel);
    } else {
        const auto found = std::find(requests.begin(), requests.end(), engine::Weak<engine::Transform>(panel));
        // Having no request to remove is not an error; the rearrangement still runs.
        if (found != requests.end()) requests.erase(found);
    }
    Rearrange(tweenTime);
}

void UIBlurManager::Move(engine::Transform* panel, const std::vector<NodeVo>& roots, const std::string& name,
                         const char* layer) {
    panel->SetParent(RootOf(roots, name), false);
    panel->gameObject()->SetLayer(engine::LayerMask::NameToLayer(layer));
}

bool UIBlurManager::ParkNode(const std::string& name, bool keepNewest) {
    PanelList& requests = BlurDic[name];
    // A destroyed panel has nothing to park; re-parenting it would touch a dead object.
    DropDestroyed(requests);
    if (requests.empty()) return false;
    PanelList& parked = BlurCacheDic[name];
    // With requests A, B, C and keepNewest, A and B are parked in that order and C stays; without
    // it all three are parked. The result is true in both cases, as it tells whether there were
    // live requests before parking.
    const std::size_t stay = keepNewest ? 1 : 0;
    while (requests.size() > stay) {
        engine::Transform* panel = requests.front().get();
        Move(panel, NodeList1, name, kBlurredLayer);
        parked.emplace_back(panel);
        requests.erase(requests.begin());
    }
    return true;
}

bool UIBlurManager::RestoreNode(const std::string& name) {
    PanelList& parked = BlurCacheDic[name];
    // Takes the newest first: from parked A, B it brings back B and leaves A. Destroyed panels are
    // popped and passed over, so they don't use up the one restore per call.
    while (!parked.empty()) {
        engine::Transform* panel = parked.back().get();
        parked.pop_back();
        if (panel == nullptr) continue;
        Move(panel, NodeList2, name, kSharpLayer);
        // The restored panel becomes a request again, so a later off call can find it and the next
        // parking pass can cover it.
        BlurDic[name].emplace_back(panel);
        return true;
    }
    return false;
}

void UIBlurManager::Rearrange(float tweenTime) {
    bool anyRequest = false;
    for (auto it = NodeList2.rbegin(); it != NodeList2.rend(); ++it) {
        // The node registered last that has requests keeps its newest one sharp.
        if (ParkNode(it->NodeName, !anyRequest)) anyRequest = true;
    }
    // Parked panels stay parked while any root still has a live request.
    if (anyRequest) {
        SwitchBlur(true, tweenTime);
        return;
    }
    bool restored = false;
    for (auto it = NodeList1.rbegin(); it != NodeList1.rend(); ++it) {
        if (RestoreNode(it->NodeName)) restored = true;
    }
    // A restored panel asked for blur itself, so the effect stays on for it; with nothing restored
    // it goes off.
    SwitchBlur(restored, tweenTime);
}

void UIBlurManager::SwitchBlur(bool on, float tweenTime) {
    engine::Camera* camera = CameraMgr::Ins()->GetUICamera();
    UIBlurEffect* effect = camera != nullptr ? camera->gameObject()->GetComponent<UIBlurEffect>() : nullptr;
    if (effect == nullptr) {
        Debuger::Warning("UIBlurManager: 没有UI相机或UI相机上没有UIBlurEffect，模糊开关跳过");
        return;
    }
    if (effect->enabled() != on) effect->SetEnabled(on);
    // The fade restarts on every rearrangement that leaves the effect on, even if it was on
    // before. A tweenTime of 0 gives full strength at once.
    if (effect->enabled()) effect->TweenTime(tweenTime);
}

// Clears only the bookkeeping: panels keep their current parent and layer, and the camera effect
// keeps its state.
void UIBlurManager::ResetAll() {
    BlurDic.clear();
    BlurCacheDic.clear();
    NodeList1.clear();
    NodeList2.clear();
}

}  // namespace Qolibs
