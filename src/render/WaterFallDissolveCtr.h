#pragma once
// Holds the parameters of the waterfall dissolve for art and the shaders, finds its two marker
// points, hides and shows its renderers' objects, and carries the progress routine (Cycle) and a
// debugging print of its materials. Its set-up, play and refresh steps are empty: the waterfall
// shader reads the fields itself. Main thread only.
#include <functional>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"
#include "engine/scene/Routine.h"
#include "render/DissolveBaseCtr.h"

namespace Qolibs {

class WaterFallDissolveCtr final : public DissolveBaseCtr {
public:
    float CurrentDissolveProgress = 1;
    float DissolveSpeed = 0.8f;
    float HxTiling = 12;
    float FeatherRangeBloom = 0.17f;
    float BloomIntensify = 0.2f;
    float ClipBloom = 0.84f;
    engine::Color BloomColor{1, 1, 1, 1};
    float FeatherSpeed = 1;
    float FeatherRangePre = 0.36f;
    float ClipPre = 1;
    float PreBloomIntensify_wf = 1;
    engine::Vector4 PosMin{0, -0.2f, 0, 0};
    engine::Vector4 PosMax{0, 2.2f, 0, 0};
    std::shared_ptr<engine::Texture> HexTex;
    engine::Weak<engine::Transform> MinPointTrans;
    engine::Weak<engine::Transform> MaxPointTrans;
    bool Loop = false;
    bool pause = false;
    int mStatus = 0;

    // Calls visit(name, &member) for each of its own fields, in order: the one list that the
    // template table and the script registration both read.
    template <class Visit>
    static void EachField(Visit&& visit);
    static const engine::FieldTable<WaterFallDissolveCtr>& Fields();

    // An unset marker is looked up as the child "minP" (or "maxP") of TargetTrans, then of its
    // parent; a found one gives PosMin (PosMax) its world position with w = 0. Without a
    // TargetTrans an unset marker stays unset, logged.
    void GetPos();
    // Deactivate / activate the object of every renderer of AllRenders.
    void Hide();
    void Show();
    // Each `interval` seconds of game time the progress grows by interval × DissolveSpeed up to
    // 1; there every routine of the component stops and the callback, when given, is called.
    engine::Routine Cycle(float interval, std::function<void()> callback);
    // Runs PrintInfo_Debug every half second.
    engine::Routine DebugPrint();
    // Logs, as errors, each material's name, shader name after its last "/" and "_Outline_Width".
    void PrintInfo_Debug() const;

    // Empty steps the scripts may call.
    void Init() override {}
    void Prepare() {}
    void LoadDissolveTex() {}
    void Play(const std::function<void()>&, bool) {}
    void Stop() {}
    void EffectOn() {}
    void EffectOff() {}
    void RefreshSelf() {}
    void RefreshDissolveProtress() {}

private:
    engine::Transform* Marker(const char* name) const;
    void SetActiveAll(bool active);
};

template <class Visit>
void WaterFallDissolveCtr::EachField(Visit&& visit) {
    using W = WaterFallDissolveCtr;
    visit("CurrentDissolveProgress", &W::CurrentDissolveProgress);
    visit("DissolveSpeed", &W::DissolveSpeed);
    visit("HxTiling", &W::HxTiling);
    visit("FeatherRangeBloom", &W::FeatherRangeBloom);
    visit("BloomIntensify", &W::BloomIntensify);
    visit("ClipBloom", &W::ClipBloom);
    visit("BloomColor", &W::BloomColor);
    visit("FeatherSpeed", &W::FeatherSpeed);
    visit("FeatherRangePre", &W::FeatherRangePre);
    visit("ClipPre", &W::ClipPre);
    visit("PreBloomIntensify_wf", &W::PreBloomIntensify_wf);
    visit("PosMin", &W::PosMin);
    visit("PosMax", &W::PosMax);
    visit("HexTex", &W::HexTex);
    visit("MinPointTrans", &W::MinPointTrans);
    visit("MaxPointTrans", &W::MaxPointTrans);
    visit("Loop", &W::Loop);
    visit("pause", &W::pause);
    visit("mStatus", &W::mStatus);
}

}  // namespace Qolibs
