/*
 * Moves an object along a path with a tween. StartMove copies the manager's points, applies offset
 * and direction, has PreparePositions fill pos, and CreateTween runs a tween over pos. The tween
 * calls back into OnWaypoint, which updates CurrentPoint and fires that point's event, and OnEnd,
 * which chooses the next run by LoopType. With MoveToPath a first tween only brings the object to
 * the path, and SwitchToPath then starts the real one. originSpeed is the speed the tween was
 * built with; later changes of Speed become a time scale.
 */
#include "scene/path/PathMoveComponent.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/FieldTable.h"
#include "engine/runtime/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "scene/path/PathManager.h"

namespace PathLibTools {
namespace {

constexpr float kScaleSeconds = 1;
constexpr int kPathResolution = 1;
constexpr float kCustomSpeed = 500;

// The bare self pointer relies on the routine belonging to the component, whose OnDestroy ends it
// through Stop.
engine::Routine ResumeAfter(PathMoveComponent* self, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    self->Resume();
}

}  // namespace

void PathMoveComponent::Start() {
    if (OnStart) StartMove();
}

void PathMoveComponent::Update() {
    // Speed is a plain field that can be written directly, so a change is found by comparison each
    // frame.
    if (Tween && Speed != mAppliedSpeed) ApplyTimeScale();
}

void PathMoveComponent::OnDestroy() { Stop(); }

void PathMoveComponent::StartMove() {
    PathLibTools::PathManager* manager = PathManager.get();
    // A fresh copy on each start, because the offset and the reversal below edit Points in place.
    if (manager != nullptr) Points = manager->GetPathPoints(Local);
    // A manager without way points has no start to clamp to: it is no path either.
    if (manager == nullptr || Points.empty()) {
        engine::Debug::Log("没有配置路径");
        return;
    }
    if (UsePathInSelf) {
        // With the manager at (10, 0, 0) and the object at (12, 0, 5), each point shifts by (2, 0,
        // 5).
        const engine::Vector3 offset = transform().position() - manager->transform().position();
        for (engine::Vector3& point : Points) point += offset;
    }
    originSpeed = Speed;
    StartPoint = std::clamp(StartPoint, 0, PointCount() - 1);
    int start = StartPoint;
    if (Reversing) {
        std::reverse(Points.begin(), Points.end());
        // The same point seen from the other end: with 5 points, StartPoint 1 becomes index 3.
        start = PointCount() - 1 - StartPoint;
    }
    PreparePositions(static_cast<std::size_t>(start));
    // The old tween must end before the new one is made, or both would drive the same transform.
    // This also cancels a pending timed resume.
    Stop();
    CreateTween();
}

void PathMoveComponent::PreparePositions(std::size_t from) {
    // Only an approach run drops the points before the start. A normal run keeps them all and
    // jumps ahead with GotoWaypoint in CreateTween.
    pos.assign(Points.begin() + static_cast<std::ptrdiff_t>(MoveToPath ? std::min(from, Points.size()) : 0), Points.end());
    if (PathManager && static_cast<int>(Events.size()) < PathManager->GetPointCount())
        Events.resize(static_cast<std::size_t>(PathManager->GetPointCount()));
}

void PathMoveComponent::CreateTween() {
    PathLibTools::PathManager* manager = PathManager.get();
    // Restarts from OnEnd skip the checks in StartMove, so a manager lost in the meantime is
    // caught here.
    if (manager == nullptr || pos.empty()) return;
    engine::Transform& self = transform();
    if (!MoveToPath) {
        // Shuffling comes before the placement, since it decides which point is pos[0].
        if (LoopType == LoopType::Random) Shuffle();
        // Local points are in the manager's space, while SetPosition takes a world position.
        self.SetPosition(Local ? manager->transform().TransformPoint(pos[0]) : pos[0]);
    }
    // originSpeed serves as a speed when MovingType is Speed and as the run's duration otherwise;
    // SetSpeedBased below tells the tween which.
    Tween = Local ? engine::TransformTweens::LocalPath(&self, pos, originSpeed)
                  : engine::TransformTweens::Path(&self, pos, originSpeed);
    Tween->SetPathType(PathType)
        .SetPathMode(PathMode)
        .SetResolution(kPathResolution)
        .SetClosed(CloseLoop)
        .SetLockPosition(LockPosition)
        .SetLockRotation(LockRotation)
        .SetSpeedBased(MovingType == MovingType::Speed);
    // Yoyo is the one mode looped by the tween itself, so its OnEnd hangs on each completed step;
    // the other modes get new runs from OnEnd.
    if (LoopType == LoopType::Yoyo) Tween->SetLoops(-1, engine::LoopType::Yoyo);
    if (EaseType == engine::Ease::Unset) {
        Tween->SetEase(AnimCurve);
    } else {
        Tween->SetEase(EaseType);
    }
    if (MoveToPath) {
        Tween->OnWaypointChange([this](int index) { SwitchToPath(index); });
    } else {
        if (LoopType == LoopType::Yoyo) Tween->OnStepComplete([this] { OnEnd(); });
        Tween->OnWaypointChange([this](int index) { OnWaypoint(index); });
        Tween->OnComplete([this] { OnEnd(); });
        if (StartPoint > 0) {
            // StartPoint is used up here, so that restarts from OnEnd run the whole route.
            Tween->GotoWaypoint(Reversing ? PointCount() - 1 - StartPoint : StartPoint, true);
            StartPoint = 0;
        }
    }
    // A restart keeps the old originSpeed, so a Speed changed since then must be applied to the
    // new tween too.
    ApplyTimeScale();
}

void PathMoveComponent::ApplyTimeScale() {
    if (!Tween) return;
    mAppliedSpeed = Speed;
    if (Speed == originSpeed) return;
    const bool bySpeed = MovingType == MovingType::Speed;
    const float divisor = bySpeed ? originSpeed : Speed;
    // By speed, going from 5 to 10 gives scale 10 / 5 = 2. By duration the ratio is inverted: from
    // 4 to 2 gives 4 / 2 = 2, also twice as fast. A zero divisor gives 1.
    Tween->SetTimeScale(divisor == 0 ? 1 : (bySpeed ? Speed / originSpeed : originSpeed / Speed));
}

void PathMoveComponent::SwitchToPath(int index) {
    // Index 0 is the start of the approach; the first way point after it means the path is
    // reached.
    if (index <= 0) return;
    Stop();
    // Cleared before the two calls below, because both read it to choose between approach and
    // normal run.
    MoveToPath = false;
    PreparePositions(0);
    CreateTween();
}

void PathMoveComponent::OnWaypoint(int index) {
    if (ToPointCall) {
        // The callback may remove this component; nothing of it is touched once it is gone.
        const engine::Weak<PathMoveComponent> self(this);
        // A copy is called, so the function stays alive even if it replaces ToPointCall or removes
        // the component.
        const auto call = ToPointCall;
        call();
        if (!self) return;
    }
    if (!PathManager) return;
    // On a sampled curve the index counts samples; those between way points give -1 and leave
    // CurrentPoint and the events alone.
    int idx = PathManager->GetPointIndex(index);
    if (idx == -1) return;
    if (LoopType != LoopType::Yoyo) {
        // Events follow the path's own order, so a reversed index is mapped back: with 5 points, 0
        // becomes 4.
        if (Reversing) idx = PointCount() - 1 - idx;
        if (LoopType == LoopType::Random) {
            if (idx < 0 || idx >= static_cast<int>(randArray.size())) return;
            // Translates the stop's place in the shuffled route into the point's original index.
            idx = randArray[static_cast<std::size_t>(idx)];
        }
    }
    CurrentPoint = idx;
    if (idx < 0 || idx >= static_cast<int>(Events.size())) return;
    // The last stop of a random route sets CurrentPoint but fires no event; Shuffle then puts that
    // same point first in the next route.
    if (LoopType == LoopType::Random && !randArray.empty() && idx == randArray.back()) return;
    const engine::UIEvent<>& event = Events[static_cast<std::size_t>(idx)];
    if (event.listenerCount() > 0) event.Invoke();
}

void PathMoveComponent::OnEnd() {
    if (EndCall) {
        const engine::Weak<PathMoveComponent> self(this);
        const auto call = EndCall;
        call();
        if (!self) return;
    }
    switch (LoopType) {
        case LoopType::Loop:
            CurrentPoint = 0;
            CreateTween();
            break;
        case LoopType::PingPong:
            Reversing = !Reversing;
            // Points and the Reversing flag must change together, or OnWaypoint would map indices
            // the wrong way.
            std::reverse(Points.begin(), Points.end());
            PreparePositions(0);
            CreateTween();
            break;
        case LoopType::Yoyo:
            // The tween turns round by itself, so only the flag is flipped.
            Reversing = !Reversing;
            break;
        case LoopType::Random:
            Shuffle();
            CreateTween();
            break;
        case LoopType::Custom:
            // Overwrites the authored settings and starts over from the manager's points, offset
            // to where the object is now. LoopType stays Custom, so the next end comes here again.
            MoveToPath = false;
            OnStart = false;
            UsePathInSelf = true;
            Speed = kCustomSpeed;
            PathMode = engine::PathMode::Ignore;
            PathType = engine::PathType::CatmullRom;
            MovingType = MovingType::Speed;
            StartMove();
            break;
        case LoopType::Once:
            break;
    }
}

void PathMoveComponent::Shuffle() {
    // Restores path order first, so that randArray can begin as 0, 1, 2 and so on.
    PreparePositions(0);
    const int n = static_cast<int>(pos.size());
    randArray.resize(pos.size());
    for (int i = 0; i < n; ++i) randArray[static_cast<std::size_t>(i)] = i;
    // A Fisher-Yates shuffle. Both arrays are swapped alike, which keeps pos[i] equal to
    // Points[randArray[i]]; OnWaypoint depends on that.
    for (int e = n - 1; e >= 1; --e) {
        const auto a = static_cast<std::size_t>(rand() % static_cast<unsigned>(e + 1));
        std::swap(pos[static_cast<std::size_t>(e)], pos[a]);
        std::swap(randArray[static_cast<std::size_t>(e)], randArray[a]);
    }
    // The shuffled route begins where the object is.
    const auto here = std::find(randArray.begin(), randArray.end(), CurrentPoint);
    if (here == randArray.end()) return;
    const auto k = static_cast<std::size_t>(here - randArray.begin());
    // With randArray 2, 0, 3, 1 and CurrentPoint 3, k is 2 and the order becomes 3, 0, 2, 1.
    std::swap(pos[k], pos[0]);
    std::swap(randArray[k], randArray[0]);
}

void PathMoveComponent::Pause(float secs) {
    // Cancels an earlier timer, which would otherwise end this pause too soon. With secs at zero
    // or below, the pause lasts until Resume is called.
    StopCoroutine(mResume);
    if (Tween) Tween->Pause();
    if (secs > 0) mResume = StartCoroutine(ResumeAfter(this, secs));
}

void PathMoveComponent::Resume() {
    // A manual resume also drops the timer, so it cannot cut short a later pause.
    StopCoroutine(mResume);
    if (Tween) Tween->Play();
}

void PathMoveComponent::Stop() {
    StopAllCoroutines();
    if (Tween) {
        // The member is given up before Kill runs, so code reached from there no longer works on
        // the dying tween.
        const auto tween = std::move(Tween);
        tween->Kill(false);
    }
}

void PathMoveComponent::ResetToStart() {
    Stop();
    CurrentPoint = 0;
    if (!PathManager) return;
    if (engine::Transform* first = PathManager->GetPoint(0)) transform().SetLocalPosition(first->position());
}

void PathMoveComponent::Reverse() {
    Reversing = !Reversing;
    // Read before StartMove replaces the tween. 30% along the old direction is 70% along the new
    // one.
    const float f = Tween ? 1 - Tween->ElapsedPercentage() : 0;
    StartPoint = PointCount() - 1 - CurrentPoint;
    StartMove();
    // StartMove can return without a tween, for example when no path is set.
    if (!Tween) return;
    // A speed-based duration depends on the path's length, so the tween is initialised before
    // duration() is read.
    Tween->ForceInit();
    Tween->GotoTime(f * Tween->duration());
}

void PathMoveComponent::SetScale(float scale) {
    engine::TransformTweens::Scale(&transform(), {scale, scale, scale}, kScaleSeconds);
}

// Events is stored as a 16-bit count, so a longer list is written as 65535. Reading a smaller
// count drops the events beyond it.
const engine::FieldTable<PathMoveComponent>& PathMoveComponent::Fields() {
    using M = PathMoveComponent;
    // The events are authored as a count of empty ones; listeners come from the scripts.
    static const auto table =
        engine::FieldTable<M>()
            .Value("AnimCurve", &M::AnimCurve)
            .Value("CloseLoop", &M::CloseLoop)
            .Value("CurrentPoint", &M::CurrentPoint)
            .Value("EaseType", &M::EaseType)
            .Property(
                "Events",
                [](const M& m) { return static_cast<std::uint16_t>(std::min<std::size_t>(m.Events.size(), 0xFFFF)); },
                [](M& m, std::uint16_t count) { m.Events.resize(count); })
            .Value("Local", &M::Local)
            .Value("LockPosition", &M::LockPosition)
            .Value("LockRotation", &M::LockRotation)
            .Value("LookHead", &M::LookHead)
            .Value("LoopType", &M::LoopType)
            .Value("MoveToPath", &M::MoveToPath)
            .Value("OnStart", &M::OnStart)
            .Reference("PathManager", &M::PathManager)
            .Value("PathMode", &M::PathMode)
            .Value("PathType", &M::PathType)
            .Value("Reversing", &M::Reversing)
            .Value("Speed", &M::Speed)
            .Value("StartPoint", &M::StartPoint)
            .Value("MovingType", &M::MovingType)
            .Value("UsePathInSelf", &M::UsePathInSelf);
    return table;
}

}  // namespace PathLibTools
