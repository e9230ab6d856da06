#pragma once
// The two scene objects the scripts switch on and off by role: the one that carries the current
// lighting (GlobalIllumMgr) and the light of character models shown in the interface (LightMgr).
// Each records its object weakly; switching a destroyed one does nothing. Lazily made singletons,
// main thread only (asserted).
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
}

namespace Qolibs {

class GlobalIllumMgr {
public:
    static GlobalIllumMgr& Ins();
    void SetGlobalIllum(engine::GameObject* illum) { currentGlobalIllumObject = illum; }
    engine::GameObject* GetGlobalIllum() const { return currentGlobalIllumObject.get(); }
    void SetGlobalIllumVisible(bool isActive);

private:
    engine::Weak<engine::GameObject> currentGlobalIllumObject;
};

class LightMgr {
public:
    static LightMgr& Instance();
    void SetUIGlobalModelLigthGo(engine::GameObject* go) { mUiGlobalModelLight = go; }
    engine::GameObject* UIGlobalModelLigthGo() const { return mUiGlobalModelLight.get(); }
    void SetOpenUIGlobalModelLigth(bool beOpen);

private:
    engine::Weak<engine::GameObject> mUiGlobalModelLight;
};

}  // namespace Qolibs
