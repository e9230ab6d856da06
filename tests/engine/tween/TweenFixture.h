#pragma once
// Tweens driven by fixed-step frames of 1/60 s, with a float they can animate, a transform to
// move, and a journal of the callbacks a tween ran.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/support/SceneFixture.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenFixture : public SceneFixture {
protected:
    static constexpr float kTolerance = 1e-3f;

    void SetUp() override {
        SceneFixture::SetUp();
        target = &GameObject::Create("icon")->transform();
    }

    // A tween of `value`; `writer` names it in `lastWriter` each time it sets the value.
    std::shared_ptr<Tweener<float>> FloatTo(float end, float duration, std::string writer = "float") {
        return Tweens::To([this] { return value; },
                          [this, writer](const float& v) {
                              value = v;
                              lastWriter = writer;
                          },
                          end, duration);
    }

    // Notes "<name>.<event>" for each callback; updates only when they follow something else.
    void Track(Tween& tween, const std::string& name) {
        const auto note = [this, name](const char* event) {
            return [this, name, event] {
                const std::string entry = name + "." + event;
                if (journal.empty() || journal.back() != entry || entry != name + ".update") journal.push_back(entry);
            };
        };
        tween.OnStart(note("start"))
            .OnUpdate(note("update"))
            .OnStepComplete(note("step"))
            .OnComplete(note("complete"))
            .OnKill(note("kill"));
    }

    int Count(const std::string& entry) const {
        int count = 0;
        for (const auto& noted : journal) count += noted == entry ? 1 : 0;
        return count;
    }

    float value = 0;
    std::string lastWriter;
    Transform* target = nullptr;
    std::vector<std::string> journal;
};

}  // namespace engine::testing
