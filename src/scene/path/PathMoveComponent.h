#pragma once
// Moves its object along a path manager's way points with a path tween: by speed or by time, once,
// looping, back and forth, in random way-point order or in the fixed custom mode, with way-point
// events, pause with timed resume, reversal in place and speed changes. A Speed changed while
// moving re-times the running tween at the next frame. Main thread only; the tween's callbacks
// come from the tween pass of the frame.
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/runtime/AnimationCurve.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/Weak.h"
#include "engine/tween/Ease.h"
#include "engine/tween/PathTweener.h"
#include "engine/ui/UIEvent.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

namespace PathLibTools {

class PathManager;

enum class LoopType { Once = 0, Loop = 1, PingPong = 2, Yoyo = 3, Random = 4, Custom = 5 };
enum class MovingType { Time = 0, Speed = 1 };

class PathMoveComponent final : public engine::MonoBehaviour {
public:
    std::function<void()> EndCall;
    std::function<void()> ToPointCall;
    engine::AnimationCurve AnimCurve;
    bool CloseLoop = false;
    int CurrentPoint = 0;
    engine::Ease EaseType = engine::Ease::Linear;
    // One per way point; an event without listeners counts as empty.
    std::vector<engine::UIEvent<>> Events;
    bool Local = false;
    int LockPosition = engine::AxisNone;
    int LockRotation = engine::AxisNone;
    float LookHead = 0;
    PathLibTools::LoopType LoopType = PathLibTools::LoopType::Once;
    bool MoveToPath = false;
    bool OnStart = false;
    engine::Weak<PathLibTools::PathManager> PathManager;
    engine::PathMode PathMode = engine::PathMode::Full3D;
    engine::PathType PathType = engine::PathType::CatmullRom;
    std::vector<engine::Vector3> Points;
    bool Reversing = false;
    float Speed = 1;
    int StartPoint = 0;
    PathLibTools::MovingType MovingType = PathLibTools::MovingType::Speed;
    std::shared_ptr<engine::PathTweener> Tween;
    bool UsePathInSelf = false;
    std::mt19937 rand;
    float originSpeed = 0;
    std::vector<engine::Vector3> pos;
    std::vector<int> randArray;

    void StartMove();
    // Pauses; with secs above 0 resumes by itself after that many seconds.
    void Pause(float secs = 0);
    void Resume();
    // Ends every routine and kills the tween without completing it.
    void Stop();
    void ResetToStart();
    void Reverse();
    // Tweens the scale to scale on every axis over 1 second.
    void SetScale(float scale);
    void SetPathManager(PathLibTools::PathManager* manager) { PathManager = manager; }
    void SetEndCall(std::function<void()> endCall) { EndCall = std::move(endCall); }

    static const engine::FieldTable<PathMoveComponent>& Fields();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PreparePositions(std::size_t from);
    void CreateTween();
    void SwitchToPath(int index);
    void OnWaypoint(int index);
    void OnEnd();
    void Shuffle();
    // Speed over originSpeed (by speed) or its inverse (by time); 1 when the divisor is 0.
    void ApplyTimeScale();
    int PointCount() const { return static_cast<int>(Points.size()); }

    engine::RoutineHandle mResume;
    float mAppliedSpeed = 0;
};

}  // namespace PathLibTools
