#pragma once
// Pans a camera by dragging with the primary pointer button: horizontal pointer motion moves it
// along z (xSpeed per pixel), vertical motion along x (ySpeed per pixel). Every frame the field
// of view is kept within 40 to 60 degrees and the camera within ±xRange on x and ±zRange on z, at
// height 2, even without input. While isLook it does nothing; without its camera it does nothing
// that frame. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"

namespace engine {
class Camera;
template <class>
class FieldTable;
}

namespace Qolibs {

class MoveComponent final : public engine::MonoBehaviour {
public:
    static constexpr float kHeight = 2;

    engine::Weak<engine::Camera> camera;
    // The pointer of the previous frame, pixels; (0, 0, 0) for none.
    engine::Vector3 lastPos{0, 0, 0};
    bool isDown = false;
    float xSpeed = 0.1f;
    float ySpeed = 0.1f;
    float xRange = 10;
    float zRange = 10;
    bool isLook = false;

    void SetLooked(bool look) {
        isLook = look;
        isDown = false;
    }

    static const engine::FieldTable<MoveComponent>& Fields();

protected:
    void Update() override;

private:
    void Clamp(engine::Camera& moved) const;
};

}  // namespace Qolibs
