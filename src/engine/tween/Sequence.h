#pragma once
// A timeline of tweens and pauses played one after the other. The sequence drives its tweens
// itself: an appended tween leaves the manager, plays once at its place in the timeline with its
// own ease (its loops and completion callback are not used), and the sequence's ease, loops and
// time apply to the timeline as a whole.
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence final : public Tween {
public:
    // Made playing and handed to the TweenManager.
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(std::shared_ptr<Tween> tween);
    Sequence& AppendInterval(float seconds);

    float duration() const override { return mDuration; }

private:
    Sequence() = default;

    void Apply(double position) override;

    struct Entry {
        double start;
        std::shared_ptr<Tween> tween;
    };
    std::vector<Entry> mEntries;
    float mDuration = 0;
};

}  // namespace engine
