#pragma once
// The base of the components that drive a shader effect on the materials of a set of renderers.
// It collects the renderers (AllRenders) and their distinct materials (TargetMats: per-renderer
// instances by FindMats, so changes stay on these renderers; shared assets by FindShadreMats,
// whose changes reach every user), records their blend state and writes it back, and offers the
// blend-mode presets. Renderers are held weakly: a destroyed one is passed over. Init is the
// subclasses' set-up step; the base's takes its own transform as target and collects the
// instances. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

// A material's blend state as RecordOriginalRenderStatus reads it.
struct RenderState {
    std::string _shaderTag = "Transparent";
    int _srcBlend = 0;
    int _DesBlend = 0;
    int _ZWrite = 0;
    int _renderQueue = 0;

    bool operator==(const RenderState&) const = default;
};

class DissolveBaseCtr : public engine::MonoBehaviour {
public:
    enum class BlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

    static constexpr const char* kRenderType = "RenderType";
    static constexpr const char* kSrcBlend = "_SrcBlend";
    static constexpr const char* kDstBlend = "_DstBlend";
    static constexpr const char* kZWrite = "_ZWrite";

    engine::Weak<engine::Transform> TargetTrans;
    std::vector<engine::Weak<engine::Renderer>> AllRenders;
    std::vector<std::shared_ptr<engine::Material>> TargetMats;
    std::vector<RenderState> mOriginalRenderStatus;
    std::string mShaderVariantName;
    int mTargetLod = 0;

    static const engine::FieldTable<DissolveBaseCtr>& Fields();

    virtual void Init();
    // Appends every renderer of the object and its active descendants (when themselves active).
    void SetAllRenders(engine::GameObject* obj);
    void FindMats();
    void FindShadreMats();
    void LoadAllMaterials() { FindMats(); }
    // Kept for the scripts that call it: the renderers come from the template or SetAllRenders.
    void LoadAllRenders() {}
    std::vector<std::shared_ptr<engine::Material>> GetAllMaterails() const { return TargetMats; }

    void RecordOriginalRenderStatus();
    // Writes each record back to the material at its index; with fewer records than materials
    // (or more) only the pairs both lists hold are written, and the mismatch is logged.
    void RestoreRenderState();

    // Any other mode changes nothing.
    static void SetupMaterialWithBlendMode(engine::Material* material, BlendMode mode);
    // Log as errors, the tools' way of making a line stand out in the console.
    static void PrintAllPassName(const engine::Material* material);
    static void PrintShaderPropertyStatus(const engine::Material* material);

private:
    void Collect(bool shared);
};

}  // namespace Qolibs
