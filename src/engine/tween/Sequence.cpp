#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/TweenManager.h"

namespace engine {

std::shared_ptr<Sequence> Sequence::Create() {
    std::shared_ptr<Sequence> sequence(new Sequence());
    TweenManager::Add(sequence);
    return sequence;
}

Sequence& Sequence::Append(std::shared_ptr<Tween> tween) {
    TweenManager::Remove(tween.get());
    mEntries.push_back({mDuration, tween});
    mDuration += tween->duration();
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    mDuration += seconds;
    return *this;
}

void Sequence::Apply(double position) {
    // Tweens not reached yet go back to their start, latest first, so that on a restart the
    // earliest tween of a shared target decides what it shows.
    for (auto entry = mEntries.rbegin(); entry != mEntries.rend(); ++entry) {
        if (position < entry->start && entry->tween->mBegun) entry->tween->Goto(0);
    }
    for (Entry& entry : mEntries) {
        if (position < entry.start) break;
        entry.tween->Goto(std::min<double>(position - entry.start, entry.tween->duration()));
    }
}

}  // namespace engine
