#include "engine/render/RenderPhase.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Dispatch.h"
#include "engine/scene/Weak.h"

namespace engine {

std::vector<Weak<Camera>> RenderPhase::CamerasByDepth() {
    std::vector<Camera*> cameras;
    Camera::all().ForEach([&cameras](Camera& camera) {
        if (camera.Runs()) cameras.push_back(&camera);
    });
    std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return {cameras.begin(), cameras.end()};
}

void RenderPhase::RunEffects(Camera& camera) {
    std::vector<Weak<ImageEffect>> effects;
    for (ImageEffect* effect : camera.gameObject()->GetComponents<ImageEffect>()) {
        if (effect->Runs()) effects.emplace_back(effect);
    }
    if (effects.empty()) return;
    const int width = camera.pixelWidth();
    const int height = camera.pixelHeight();
    const auto target = std::dynamic_pointer_cast<RenderTexture>(camera.targetTexture());
    auto source = RenderTexture::GetTemporary(width, height, 24);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        auto destination = last ? target : RenderTexture::GetTemporary(width, height, 24);
        if (ImageEffect* effect = effects[i].get()) {
            effect->Guarded([effect, &source, &destination] { effect->OnRenderImage(source, destination); });
        }
        RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
}

void RenderPhase::Render(Camera& camera) {
    // A callback may destroy the camera whose turn this is.
    const DispatchScope scope;
    const Weak<Camera> held(&camera);
    auto raise = [&held](MonoBehaviour::Callback callback) {
        Camera* live = held.get();
        if (live == nullptr) return;
        std::vector<Weak<MonoBehaviour>> behaviours;
        for (MonoBehaviour* behaviour : live->gameObject()->GetComponents<MonoBehaviour>()) behaviours.emplace_back(behaviour);
        for (const Weak<MonoBehaviour>& behaviour : behaviours) {
            if (MonoBehaviour* b = behaviour.get(); b != nullptr && b->Runs()) b->Call(callback);
        }
    };
    raise(&MonoBehaviour::OnPreCull);
    raise(&MonoBehaviour::OnPreRender);
    if (Camera* live = held.get()) Graphics::RecordRender(*live);
    raise(&MonoBehaviour::OnPostRender);
    if (Camera* live = held.get(); live != nullptr && live->Runs()) RunEffects(*live);
}

void RenderPhase::Run() {
    Graphics::ClearBlits();
    Graphics::ClearRenders();
    for (const Weak<Camera>& camera : CamerasByDepth()) {
        if (Camera* live = camera.get(); live != nullptr && live->Runs()) Render(*live);
    }
}

}  // namespace engine
