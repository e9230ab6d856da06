#include "engine/render/RenderPhase.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/CommandBufferRunner.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Debug.h"
#include "engine/runtime/Dispatch.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/ComponentStamp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/InlineList.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Weak.h"

namespace engine {
namespace {

bool HasEnabledRenderer(const GameObject& object) {
    const auto renderers = object.GetComponents<Renderer>();
    return std::any_of(renderers.begin(), renderers.end(), [](const Renderer* r) { return r->enabled(); });
}

bool InMask(int mask, int layer) { return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0; }

// What a camera's turn asks of its own object's components, every frame: the behaviours it tells
// of the turn and its image effects. Gathered again only after components came to or left any
// object (the component stamp moved), which is also what a destroyed camera's components do, so
// no entry outlives its camera.
struct CameraParts {
    const Camera* camera;
    std::vector<MonoBehaviour*> behaviours;
    std::vector<ImageEffect*> effects;
};

// The reference holds until the next call: copy what a callback could change before calling it.
const CameraParts& PartsOf(const Camera& camera) {
    assert(MainThread::IsMainThread());
    static std::uint64_t gatheredAt = 0;
    static std::vector<CameraParts> parts;
    if (gatheredAt != ComponentStamp::Current()) {
        parts.clear();
        gatheredAt = ComponentStamp::Current();
    }
    for (const CameraParts& known : parts) {
        if (known.camera == &camera) return known;
    }
    const GameObject& object = *camera.gameObject();
    parts.push_back({&camera, object.GetComponents<MonoBehaviour>(), object.GetComponents<ImageEffect>()});
    return parts.back();
}

// A turn's callbacks may add or destroy components: each walk holds its members weakly, and a
// camera's few fit inside the list.
template <class T>
using HeldParts = InlineList<Weak<T>, 8>;

}  // namespace

// Makes the camera current and marks its turn; puts back the outer camera however the turn ends.
// A callback may have destroyed the camera: its memory waits for the turn's dispatch scope.
class RenderPhase::TurnScope {
public:
    TurnScope(Camera& camera, bool& rendering) : mOuter(Camera::current()), mRendering(rendering) {
        mRendering = true;
        Camera::SetCurrent(&camera);
    }
    ~TurnScope() {
        mRendering = false;
        Camera::SetCurrent(mOuter.get());
    }
    TurnScope(const TurnScope&) = delete;
    TurnScope& operator=(const TurnScope&) = delete;

private:
    Weak<Camera> mOuter;
    bool& mRendering;
};

void RenderPhase::BeginFrame() { Graphics::ClearFrame(); }

void RenderPhase::OrderByDepth(std::vector<Weak<Camera>>& order) {
    order.clear();
    Camera::all().ForEach([&order](Camera& camera) {
        if (!camera.Runs()) return;
        // After every camera of its depth or less, so cameras of one depth keep the order they came in.
        const auto after =
            std::upper_bound(order.begin(), order.end(), camera.depth(),
                             [](float depth, const Weak<Camera>& placed) { return depth < placed->depth(); });
        order.emplace(after, &camera);
    });
}

void RenderPhase::RaiseWillRender(const Weak<Camera>& camera) {
    SceneRegistry::Instance().phase(Phase::WillRenderObject).ForEach([&camera](MonoBehaviour& behaviour) {
        const Camera* live = camera.get();
        if (live == nullptr || !behaviour.Runs()) return;
        const GameObject& object = *behaviour.gameObject();
        if (InMask(live->cullingMask(), object.layer()) && HasEnabledRenderer(object)) {
            behaviour.Call(&MonoBehaviour::OnWillRenderObject);
        }
    });
}

void RenderPhase::RunEffects(Camera& camera) {
    HeldParts<ImageEffect> effects;
    for (ImageEffect* effect : PartsOf(camera).effects) {
        if (effect->Runs()) effects.push_back(Weak<ImageEffect>(effect));
    }
    const int width = camera.pixelWidth();
    const int height = camera.pixelHeight();
    // A camera that covers no pixel has no image to hand on.
    if (effects.empty() || width < 1 || height < 1) return;
    const auto target = camera.activeTarget();
    auto source = RenderTexture::GetTemporary(width, height, 24);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        auto destination = last ? target : RenderTexture::GetTemporary(width, height, 24);
        if (ImageEffect* effect = effects.begin()[i].get()) {
            effect->Guarded([effect, &source, &destination] { effect->OnRenderImage(source, destination); });
        }
        RenderTexture::ReleaseTemporary(source);
        source = destination;
    }
}

void RenderPhase::Turn(Camera& camera, const Replacement& replacement) {
    if (camera.mRendering) {
        Debug::LogError("Camera " + camera.name() + ": a camera cannot render inside its own turn");
        return;
    }
    // A callback may destroy the camera whose turn this is.
    const DispatchScope scope;
    const Weak<Camera> held(&camera);
    const TurnScope turn(camera, camera.mRendering);
    CommandBufferRunner buffers(camera);
    auto raise = [&held](MonoBehaviour::Callback callback) {
        Camera* live = held.get();
        if (live == nullptr) return;
        HeldParts<MonoBehaviour> behaviours;
        for (MonoBehaviour* behaviour : PartsOf(*live).behaviours) behaviours.push_back(Weak<MonoBehaviour>(behaviour));
        for (const Weak<MonoBehaviour>& behaviour : behaviours) {
            if (MonoBehaviour* b = behaviour.get(); b != nullptr && b->Runs()) b->Call(callback);
        }
    };
    raise(&MonoBehaviour::OnPreCull);
    RaiseWillRender(held);
    raise(&MonoBehaviour::OnPreRender);
    if (Camera* live = held.get()) {
        const RenderRecord render = Graphics::RecordRender(*live, replacement.shader, replacement.tag);
        buffers.Run(CameraEvent::BeforeTransparent);
        Graphics::RecordTransparent(render);
        buffers.Run(CameraEvent::AfterTransparent);
    }
    raise(&MonoBehaviour::OnPostRender);
    if (Camera* live = held.get()) RunEffects(*live);
}

void RenderPhase::Run() {
    // The list's storage is kept from frame to frame; while the cameras take their turns the list
    // is this call's own.
    static std::vector<Weak<Camera>> kept;
    std::vector<Weak<Camera>> cameras;
    cameras.swap(kept);
    OrderByDepth(cameras);
    for (const Weak<Camera>& camera : cameras) {
        if (Camera* live = camera.get(); live != nullptr && live->Runs()) {
            Turn(*live, {live->replacementShader(), live->replacementTag()});
        }
    }
    cameras.clear();
    kept.swap(cameras);
}

}  // namespace engine
