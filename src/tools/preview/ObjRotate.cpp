/*
 * Keeps the pose in its own fields and pushes it to the animator every frame; the keys then change
 * those fields and the transform's yaw. Start overwrites `anlges` with the transform's angles, so
 * a value set by a template does not survive it.
 */
#include "tools/preview/ObjRotate.h"

#include <algorithm>

#include "engine/assets/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kFirstState = static_cast<int>(ObjRotate::State::Stand);
constexpr int kLastState = static_cast<int>(ObjRotate::State::Victory);

}  // namespace

const engine::FieldTable<ObjRotate>& ObjRotate::Fields() {
    static const engine::FieldTable<ObjRotate> table = engine::FieldTable<ObjRotate>()
                                                           .Value("state", &ObjRotate::state)
                                                           .Value("index", &ObjRotate::index)
                                                           .Value("speed", &ObjRotate::speed)
                                                           .Value("anlges", &ObjRotate::anlges)
                                                           .Reference("animator", &ObjRotate::animator);
    return table;
}

void ObjRotate::Start() { anlges = transform().eulerAngles(); }

void ObjRotate::Update() {
    // Only the two sends depend on the animator; without one the keys still step the fields and
    // turn the model.
    if (animator) {
        static const int stateHash = engine::Animator::StringToHash("State");
        static const int indexHash = engine::Animator::StringToHash("Index");
        animator->SetInteger(stateHash, static_cast<int>(state));
        animator->SetInteger(indexHash, index);
    }
    using engine::Input;
    int step = static_cast<int>(state);
    if (Input::GetKeyDown("w")) --step;
    if (Input::GetKeyDown("s")) ++step;
    // The ends hold instead of wrapping: W at Stand gives -1, clamped to 0, and S at Victory gives
    // 8, clamped to 7.
    state = static_cast<State>(std::clamp(step, kFirstState, kLastState));
    if (Input::GetKeyDown("a")) --index;
    if (Input::GetKeyDown("d")) ++index;

    engine::Vector3 euler = transform().eulerAngles();
    // Scaled by the frame's time, so a speed of 100 turns 2 degrees in a 0.02 s frame.
    const float turn = speed * engine::Time::deltaTime();
    if (Input::GetKey("q")) euler.y += turn;
    if (Input::GetKey("e")) euler.y -= turn;
    transform().SetEulerAngles(euler);

    // Comes last so that a reset overrides steps and turns made in the same frame.
    if (Input::GetKeyDown("r")) {
        transform().SetEulerAngles(anlges);
        state = State::Stand;
        index = 0;
    }
}
