#pragma once
// Switches the vertex-glitch variant ("_VERTEX_GLITCH") on the collected materials and feeds its
// eighteen parameters every frame. At creation it runs the base's Init (own transform as target,
// instances of AllRenders' materials); when it starts it switches the keyword on, logging
// "vertexGlitch Ctr" once per material as the art tools expect; each frame, while it holds
// materials, it switches the keyword on again and writes the parameters in Parameters' order.
// Main thread only.
#include <array>

#include "render/DissolveBaseCtr.h"

namespace Qolibs {

class VertexGlitchCtr final : public DissolveBaseCtr {
public:
    static constexpr const char* kKeyword = "_VERTEX_GLITCH";

    float HeartbeatJitterPosMax = 1.17f;
    float HeartbeatJitterPosMin = -1.2f;
    float HeartbeatJitterWidth = 0.25f;
    float HeartbeatJitterFreq = 1.5f;
    float HeartbeatJitterIntensity = 0.2f;
    float ScanSpeed = 10;
    float HeartBeatSpeed = 1;
    float NoiseShakeOnDuration = 0.7f;
    float NoiseShakeOffDuration = 3;
    float NoiseShakeSmoothIn = 1;
    float NoiseShakeSmoothOut = 0.5f;
    float NoiseShakeIntensity = 1.5f;
    float NoiseJitterAmount = 5;
    float NoiseShakeRandomDir = 0;
    float NoiseShakeRandomDir_Freq = 30;
    float NoiseClipThreshold = 4;
    float RgbSplitIntensity = 10;
    float TimeFac = 0;

    // Each field with the material property it feeds, in the order they are written.
    struct Parameter {
        const char* field;
        float VertexGlitchCtr::*member;
        const char* property;
    };
    static const std::array<Parameter, 18>& Parameters();

    static const engine::FieldTable<VertexGlitchCtr>& Fields();

    void Init() override;
    void EffectOn();
    void EffectOff();
    void RefreshProperties();

protected:
    void Awake() override { Init(); }
    void Start() override { EffectOn(); }
    void Update() override { RefreshProperties(); }
};

}  // namespace Qolibs
