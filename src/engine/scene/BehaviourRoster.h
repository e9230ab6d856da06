#pragma once
// The behaviours that take part in one walk of the frame (a phase, the pending Start calls, the
// cameras), in the order they joined. A walk visits those present when it starts: one that joins
// meanwhile waits for the next walk, one that leaves meanwhile is not visited once it left.
// Walks may nest. A behaviour leaves every roster it is on when it is destroyed, so a roster
// never holds a destroyed behaviour's memory. Leaving costs the same however many are on the
// roster: the place is left empty and the empty places are swept out together once they are the
// larger part. A member knows its place by a number (see ListGaps.h), so a sweep renumbers few
// members when those left stand mostly together (a screen torn down). Main thread only, like the
// scene.
#include <cstddef>
#include <vector>

namespace engine {

class MonoBehaviour;

class BehaviourRoster {
public:
    BehaviourRoster() = default;
    BehaviourRoster(const BehaviourRoster&) = delete;
    BehaviourRoster& operator=(const BehaviourRoster&) = delete;

    void Join(MonoBehaviour& behaviour);
    // Leaving a roster one is not on does nothing.
    void Leave(MonoBehaviour& behaviour);

    template <class Visit>
    void ForEach(Visit&& visit) {
        const Walk walk(*this);
        const std::size_t count = mMembers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (MonoBehaviour* member = mMembers[i]) visit(*member);
        }
    }

private:
    // Positions stay put while a walk runs; the empty places are swept once no walk runs.
    class Walk {
    public:
        explicit Walk(BehaviourRoster& roster) : mRoster(roster) { ++mRoster.mWalking; }
        ~Walk() {
            if (--mRoster.mWalking == 0) mRoster.Sweep();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        BehaviourRoster& mRoster;
    };

    void Sweep();

    std::vector<MonoBehaviour*> mMembers;
    // The number of the place mMembers starts at.
    std::size_t mFirstPlace = 0;
    int mWalking = 0;
    std::size_t mHoles = 0;
};

// A roster of one behaviour type, visited as that type.
template <class T>
class RosterOf {
public:
    void Join(T& member) { mRoster.Join(member); }

    template <class Visit>
    void ForEach(Visit&& visit) {
        mRoster.ForEach([&visit](MonoBehaviour& member) { visit(static_cast<T&>(member)); });
    }

private:
    BehaviourRoster mRoster;
};

}  // namespace engine
