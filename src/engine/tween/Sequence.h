#pragma once
// A timeline of tweens, pauses and callbacks. The sequence owns what it holds: an added tween
// leaves the manager and plays once at its place in the timeline with its own ease and delay
// (its loops and callbacks are not used), and it ends with the sequence. The sequence's ease,
// loops and time apply to the timeline as a whole; incremental loops restart it. A callback runs
// each time the timeline passes its place, in either direction. A part takes the length it
// plays (Tween::loopLength), and intervals and places count as Tween::PlayableSeconds says, so
// that no given time makes the timeline endless or unknown. Main thread only.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    // Made playing and handed to the TweenManager.
    static std::shared_ptr<Sequence> Create();

    // At the end of the timeline.
    Sequence& Append(std::shared_ptr<Tween> tween);
    // At the same place as the tween appended or inserted last.
    Sequence& Join(std::shared_ptr<Tween> tween);
    // At `seconds` from the start; the timeline grows to hold it.
    Sequence& Insert(float seconds, std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Callback callback);

private:
    Sequence() = default;

    void Place(double start, std::shared_ptr<Tween> tween);
    void Apply(float eased, int loop) override;
    void Killed() override;
    // Whether going from `from` to `to` passes `at`, in either direction.
    static bool Passed(double at, double from, double to);

    struct Entry {
        double start;
        std::shared_ptr<Tween> tween;
        // The part's loop length as read when Tween::LengthChanges() was `lengthRead`: reading it
        // afresh each frame would reach into every part passed so far.
        double length = 0;
        std::uint64_t lengthRead = 0;
    };
    // The part's loop length, read again only after some tween's length changed.
    static double LengthOf(Entry& entry);
    struct Cue {
        double at;
        Callback callback;
    };
    // Shows a move forward from where the timeline was shown within the stretch mAlone covers,
    // in the same loop: only its part, if any, changes. False, with nothing done, otherwise.
    bool PlaysAlone(double position, int loop);
    // Fills mAlone for the timeline shown at `position`.
    void FindAlone(double position);

    // The one part (or none) that plays from the position shown last until `until`, where the
    // next part starts or the next callback lies, while no tween's length changed since
    // `lengthsRead`: a frame inside such a stretch reaches neither the list of parts nor the
    // other parts. Cleared whenever the timeline changes.
    struct Alone {
        Tween* part = nullptr;
        double start = 0;
        double end = 0;
        // Below this position; none is below the default.
        double until = -std::numeric_limits<double>::infinity();
        std::uint64_t lengthsRead = 0;
    };

    // What each advance reads comes first.
    Alone mAlone;
    // Sorted by start; among equal starts, in the order added.
    std::vector<Entry> mEntries;
    // Sorted by place, as they are only ever appended.
    std::vector<Cue> mCues;
    // The timeline position shown last, and in which loop; below 0 before the first.
    double mShown = -1;
    int mShownLoop = 0;
    double mLastPlaced = 0;
};

}  // namespace engine
