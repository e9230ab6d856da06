#include "engine/tween/Sequence.h"

#include <algorithm>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> sequence(new Sequence());
    TweenManager::Add(sequence);
    return sequence;
}

void Sequence::Place(double start, std::shared_ptr<Tween> tween) {
    mAlone = {};
    mLastPlaced = start;
    tween->mManaged = false;
    TweenManager::Dropped();
    const double begins = start + tween->delay();
    SetDuration(std::max(duration(), static_cast<float>(begins + tween->loopLength())));
    const auto at = std::upper_bound(mEntries.begin(), mEntries.end(), begins,
                                     [](double value, const Entry& entry) { return value < entry.start; });
    mEntries.insert(at, {begins, std::move(tween), 0, Tween::LengthChanges() - 1});
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    Place(duration(), std::move(tween));
    return *this;
}

Sequence& Sequence::Join(std::shared_ptr<Tween> tween) {
    Place(mLastPlaced, std::move(tween));
    return *this;
}

Sequence& Sequence::Insert(float seconds, std::shared_ptr<Tween> tween) {
    Place(PlayableSeconds(seconds), std::move(tween));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    SetDuration(duration() + static_cast<float>(PlayableSeconds(seconds)));
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    mAlone = {};
    mCues.push_back({duration(), std::move(callback)});
    return *this;
}

bool Sequence::Passed(double at, double from, double to) {
    return from < to ? (from < at && at <= to) : (to <= at && at < from);
}

void Sequence::Apply(float eased, int loop) {
    const float timeline = duration();
    const double position = static_cast<double>(eased) * timeline;
    const bool restarted = loop != mShownLoop && loopType() != LoopType::Yoyo;
    // Where the parts were shown last: a restarted loop comes back from the end of the last one.
    const double from = mShown < 0 ? -1.0 : restarted ? timeline : mShown;
    // A restarted loop begins before the start again, so that a callback at 0 runs once more.
    const double cuesFrom = restarted ? -1.0 : mShown;
    if (PlaysAlone(position, loop)) return;
    mAlone = {};
    mShown = position;
    mShownLoop = loop;
    if (position < from) {
        // Back over parts: those now ahead go back to their start, latest first, so that the
        // earliest part of a shared target decides what it shows.
        for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry) {
            if (position < entry->start && entry->start <= from && entry->tween->mBegun)
                entry->tween->GotoInSequence(0);
        }
    }
    // Only the parts whose span the move touches change. Going forward, a callback runs before
    // the parts that start at or after its place, so that a callback that kills the sequence
    // leaves them untouched. Indexes, not iterators: a callback may add to the sequence.
    const double low = std::min(from, position);
    const bool forward = cuesFrom < position;
    std::size_t cue = 0;
    const auto runCuesUpTo = [&](double until) {
        for (; cue < mCues.size() && mCues[cue].at <= until; ++cue) {
            if (!Passed(mCues[cue].at, cuesFrom, position)) continue;
            // A copy: the callback may add cues and so move the list.
            const Callback callback = mCues[cue].callback;
            if (!Fire(callback)) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (forward && !runCuesUpTo(mEntries[i].start)) return;
        // A part not reached yet is not touched, nor any after it, as they start no earlier: a
        // part's length is read only once it started.
        Entry& entry = mEntries[i];
        if (entry.start > position) break;
        const double length = LengthOf(entry);
        if (entry.start + length >= low) entry.tween->GotoInSequence(position - entry.start);
    }
    if (runCuesUpTo(timeline)) FindAlone(position);
}

bool Sequence::PlaysAlone(double position, int loop) {
    if (loop != mShownLoop || mShown < 0 || position < mShown || position >= mAlone.until ||
        mAlone.lengthsRead != Tween::LengthChanges())
        return false;
    const double from = mShown;
    mShown = position;
    if (mAlone.part != nullptr && mAlone.start <= position && mAlone.end >= from)
        mAlone.part->GotoInSequence(position - mAlone.start);
    return true;
}

void Sequence::FindAlone(double position) {
    // The parts a move forward from here touches before the next part or callback: those that
    // started and have not ended.
    Alone alone{.until = std::numeric_limits<double>::infinity(), .lengthsRead = Tween::LengthChanges()};
    for (Entry& entry : mEntries) {
        if (entry.start > position) {
            alone.until = entry.start;
            break;
        }
        const double end = entry.start + LengthOf(entry);
        if (end < position) continue;
        // Two parts at once take the whole walk.
        if (alone.part != nullptr) return;
        alone.part = entry.tween.get();
        alone.start = entry.start;
        alone.end = end;
    }
    const auto cue =
        std::upper_bound(mCues.begin(), mCues.end(), position, [](double at, const Cue& c) { return at < c.at; });
    if (cue != mCues.end()) alone.until = std::min(alone.until, cue->at);
    mAlone = alone;
}

double Sequence::LengthOf(Entry& entry) {
    if (entry.lengthRead != Tween::LengthChanges()) {
        entry.length = entry.tween->loopLength();
        entry.lengthRead = Tween::LengthChanges();
    }
    return entry.length;
}

void Sequence::Killed() {
    for (const Entry& entry : mEntries) entry.tween->Kill();
}

}  // namespace engine
