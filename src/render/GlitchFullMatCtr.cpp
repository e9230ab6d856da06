/*
 * Pushes one set of jitter settings into many materials. Callers register targets through the two
 * Add methods, and each frame RefreshSelf walks both lists and hands every live target to
 * RefreshMat, which does the actual writing. Nothing is cached between frames, so a changed field
 * reaches the targets at the next refresh, and a value written to them elsewhere is overwritten
 * then.
 */
#include "render/GlitchFullMatCtr.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/assets/TemplateAssets.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Image.h"

namespace Qolibs {

void GlitchFullMatCtr::AddToTargetMats(const std::shared_ptr<engine::Material>& material) {
    // Pointers are compared, not contents, so two separate materials with equal settings are both
    // kept.
    if (material == nullptr || std::find(m_AllTargetMats.begin(), m_AllTargetMats.end(), material) != m_AllTargetMats.end()) {
        return;
    }
    m_AllTargetMats.push_back(material);
}

void GlitchFullMatCtr::AddToTargetImgs(engine::Image* image) {
    const auto held = [image](const engine::Weak<engine::Image>& entry) { return entry.get() == image; };
    // The null test has to come first: an entry whose image is gone also yields null, so a null
    // argument could otherwise match it.
    if (image == nullptr || std::any_of(m_AllTargetImgs.begin(), m_AllTargetImgs.end(), held)) return;
    m_AllTargetImgs.emplace_back(image);
}

void GlitchFullMatCtr::RefreshSelf() {
    for (const auto& image : m_AllTargetImgs) {
        // Entries of destroyed images stay in the list and are passed over here. The material is
        // asked for anew on each refresh, so an image that switches materials is followed without
        // registering it again.
        if (engine::Image* live = image.get()) {
            if (const auto material = live->materialForRendering()) RefreshMat(*material);
        }
    }
    for (const auto& material : m_AllTargetMats) {
        // Holding the shared pointer does not keep the asset alive in the engine's sense, since it
        // can be destroyed explicitly while still referenced, so a null test alone would not do.
        if (engine::IsAlive(material)) RefreshMat(*material);
    }
}

void GlitchFullMatCtr::RefreshMat(engine::Material& material) const {
    material.SetFloat("_speed_Jitter", m_speed_Jitter);
    material.SetFloat("_amount_Jitter", m_amount_Jitter);
    material.SetFloat("_amount_y_Jitter", m_amount_y_Jitter);
    material.SetFloat("_offset_Jitter", m_offset_Jitter);
    material.SetFloat("_seed_Jitter", m_seed_Jitter);
    material.SetFloat("_rgbSplit_Intensity", m_rgbSplit_Intensity);
    // Tiling goes in x and y and offset in z and w; the defaults give (1, 1, 0, 0), which leaves
    // texture coordinates unchanged.
    material.SetVector("_MainTex_ST", {m_MainTex_Tiling.x, m_MainTex_Tiling.y, m_MainTex_Offset.x, m_MainTex_Offset.y});
    // m_barHeight reaches to both sides of the centre, so the bar spans twice that value: centre
    // 0.3 and height 0.1 give 0.2 to 0.4, and the defaults give 0 to 1.
    material.SetFloat("_barPos_Min", m_barPos_CenterY - m_barHeight);
    material.SetFloat("_barPos_Max", m_barPos_CenterY + m_barHeight);
    material.SetFloat("_time_Jitter", m_time_Jitter);
    material.SetFloat("_distance_Jitter", m_distance_Jitter);
    material.SetFloat("_angle_Jitter", m_angle_Jitter);
}

const engine::FieldTable<GlitchFullMatCtr>& GlitchFullMatCtr::Fields() {
    using G = GlitchFullMatCtr;
    // The images are scene objects held weakly and are listed as references; the materials and
    // numbers are listed as values.
    static const auto table = engine::FieldTable<G>()
                                  .ReferenceList("m_AllTargetImgs", &G::m_AllTargetImgs)
                                  .Value("m_AllTargetMats", &G::m_AllTargetMats)
                                  .Value("m_speed_Jitter", &G::m_speed_Jitter)
                                  .Value("m_amount_Jitter", &G::m_amount_Jitter)
                                  .Value("m_amount_y_Jitter", &G::m_amount_y_Jitter)
                                  .Value("m_offset_Jitter", &G::m_offset_Jitter)
                                  .Value("m_seed_Jitter", &G::m_seed_Jitter)
                                  .Value("m_rgbSplit_Intensity", &G::m_rgbSplit_Intensity)
                                  .Value("m_MainTex_Tiling", &G::m_MainTex_Tiling)
                                  .Value("m_MainTex_Offset", &G::m_MainTex_Offset)
                                  .Value("m_distance_Jitter", &G::m_distance_Jitter)
                                  .Value("m_angle_Jitter", &G::m_angle_Jitter)
                                  .Value("m_barPos_CenterY", &G::m_barPos_CenterY)
                                  .Value("m_barHeight", &G::m_barHeight)
                                  .Value("m_time_Jitter", &G::m_time_Jitter);
    return table;
}

}  // namespace Qolibs
