#pragma once
// Feeds glitch jitter parameters to a set of materials and interface images every frame
// (RefreshSelf): first each live image's rendering material, then each material of the list, all
// through RefreshMat. The lists hold each item once. Main thread only.
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Image;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class GlitchFullMatCtr final : public engine::MonoBehaviour {
public:
    std::vector<engine::Weak<engine::Image>> m_AllTargetImgs;
    std::vector<std::shared_ptr<engine::Material>> m_AllTargetMats;
    float m_speed_Jitter = 10;
    float m_amount_Jitter = 0.5f;
    float m_amount_y_Jitter = 0.5f;
    float m_offset_Jitter = 0.2f;
    float m_seed_Jitter = 0;
    float m_rgbSplit_Intensity = 0.19f;
    engine::Vector2 m_MainTex_Tiling{1, 1};
    engine::Vector2 m_MainTex_Offset{0, 0};
    float m_distance_Jitter = 0;
    float m_angle_Jitter = 0;
    float m_barPos_CenterY = 0.5f;
    float m_barHeight = 0.5f;
    float m_time_Jitter = 0;

    static const engine::FieldTable<GlitchFullMatCtr>& Fields();

    const std::vector<engine::Weak<engine::Image>>& AllTargetImgs() const { return m_AllTargetImgs; }
    const std::vector<std::shared_ptr<engine::Material>>& AllTargetMats() const { return m_AllTargetMats; }
    // Appended unless the list holds that very item already; nothing is not appended.
    void AddToTargetMats(const std::shared_ptr<engine::Material>& material);
    void AddToTargetImgs(engine::Image* image);

    void RefreshSelf();
    // Writes every parameter, in a fixed order: the jitter speed, amounts, offset, seed and colour
    // split, "_MainTex_ST" (tiling, offset), the bar's "_barPos_Min" and "_barPos_Max" (centre
    // minus and plus height), then the jitter time, distance and angle.
    void RefreshMat(engine::Material& material) const;

protected:
    void Update() override { RefreshSelf(); }
};

}  // namespace Qolibs
