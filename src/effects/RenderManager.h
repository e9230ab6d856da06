#pragma once
// A quarter-size unblurred grab of the camera image before transparent geometry, published as
// "_LowTex" and lent until the camera's turn ends. Each enable builds a fresh buffer and attaches
// it; each disable detaches it, so one grab is attached at most. Main thread only.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace Qolibs {

class RenderManager final : public engine::MonoBehaviour {
public:
    static constexpr const char* kTextureName = "_LowTex";

    static const engine::FieldTable<RenderManager>& Fields();

    RenderManager();

    // Not used.
    bool linerColor = false;
    engine::Weak<engine::Camera> cam;
    const int ScreenTexID;
    std::shared_ptr<engine::CommandBuffer> grabBuffer;

    void InitBuffer();
    // Attaches the grab (recording it) or detaches it.
    void SetBuffer(bool use);

protected:
    void OnEnable() override;
    void OnDisable() override { SetBuffer(false); }
};

}  // namespace Qolibs
