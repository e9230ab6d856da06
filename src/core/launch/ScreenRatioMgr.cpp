/*
 * Picks whether the interface root scales by width or by height. Adaptation gets the scaler
 * through the cached lookup and writes one match value; a later change of screen size needs
 * another call.
 */
#include "core/launch/ScreenRatioMgr.h"

#include <stdexcept>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Qolibs {

ScreenRatioMgr* ScreenRatioMgr::Instance() {
    static ScreenRatioMgr instance;
    return &instance;
}

engine::CanvasScaler* ScreenRatioMgr::CanvasScaler_1() {
    // A failed search stores an empty reference, so the next call searches again.
    if (!mCanvasScaler_1) {
        engine::GameObject* root = engine::GameObject::Find("GameLaunch/[UI_ROOT]");
        if (root == nullptr) root = engine::GameObject::Find("[UI_ROOT]");
        mCanvasScaler_1 = engine::Weak<engine::CanvasScaler>(root != nullptr ? root->GetComponent<engine::CanvasScaler>() : nullptr);
    }
    return mCanvasScaler_1.get();
}

void ScreenRatioMgr::Adaptation() {
    engine::CanvasScaler* scaler = CanvasScaler_1();
    if (scaler == nullptr) throw std::runtime_error("[UI_ROOT] has no canvas scaler");
    const auto reference = scaler->referenceResolution();
    const double screen = static_cast<double>(engine::Screen::width()) / engine::Screen::height();
    // With a 1920x1080 reference (1.78), a 2400x1080 screen (2.22) gets 1 and a 1024x768 screen
    // (1.33) gets 0.
    scaler->SetMatchWidthOrHeight(screen >= static_cast<double>(reference.x) / reference.y ? 1.0f : 0.0f);
}

}  // namespace Qolibs
