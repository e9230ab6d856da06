#pragma once
// The story view of a model rendered into textures: its material shows the model's colour
// ("_MainTex", mRT) and mask ("_MaskTex", mAlphaRT), which the two cameras are expected to
// render; it keeps the character object at each stage position and sets their brightness and
// transparency as the background view does. Placed by content; main thread only.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "story/view/PositionObjects.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class StoryModelComponent final : public engine::MonoBehaviour {
public:
    engine::Weak<engine::Camera> mRtCamera;
    engine::Weak<engine::Camera> mAlphaCamera;
    std::shared_ptr<engine::RenderTexture> mRT;
    std::shared_ptr<engine::RenderTexture> mAlphaRT;
    std::shared_ptr<engine::Material> mMaterial;
    PositionObjects objectDic;

    static const engine::FieldTable<StoryModelComponent>& Fields();

    void SetMaterial(std::shared_ptr<engine::Material> material);
    void SetObjectDic(int posIndex, engine::GameObject* obj) { objectDic.Set(posIndex, obj); }
    // Logs the position and the value, each alone on a line, first.
    void UpdateModelToPower(int posIndex, float value);
    void StartShowFunction(int posIndex, float value);

protected:
    void OnDestroy() override { objectDic.Clear(); }
};

}  // namespace Qolibs
