/*
 * Exposes tweens to Lua as the class Engine.Tween. Static functions make a tween or a sequence and
 * wrap it in a LuaTween handle; the methods reach through that handle to the Tween behind it.
 * Settings return the handle, while playback controls return nothing and queries return a value.
 * Tweeners and sequences share this one Lua class, so the calls that only a sequence supports
 * check the kind at run time and throw std::invalid_argument on a mismatch.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaTween.h"
#include "engine/lua/LuaValue.h"
#include "engine/lua/wrap_engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using Handle = std::unique_ptr<LuaTween>;
using Script = std::function<void()>;
// The settings hand back the handle they were called on, so that they chain.
constexpr LuaStackSlot kSelf{1};

// Takes the base pointer, so a float tweener, an int tweener and a sequence all become the same
// handle type. The concrete kind is recovered only in SequenceOf.
Handle HandleOf(std::shared_ptr<Tween> tween) { return std::make_unique<LuaTween>(std::move(tween)); }

// The handle is dereferenced before the kind is checked, so it must not be null. Casting a pointer
// rather than a reference gives null for a plain tweener, which allows the error to carry its own
// message.
Sequence& SequenceOf(const LuaTween* handle) {
    auto* sequence = dynamic_cast<Sequence*>(&handle->get());
    if (!sequence) throw std::invalid_argument("Engine.Tween: only a sequence takes other tweens");
    return *sequence;
}

// Checks the tween passed as an argument, and returns shared ownership because the sequence takes
// a shared_ptr.
std::shared_ptr<Tween> Part(const LuaTween* tween) {
    if (!tween) throw std::invalid_argument("Engine.Tween: a tween expected");
    return tween->shared();
}

// A curve as a list of keys, each {time, value, inTangent, outTangent}; missing slopes are 0.
AnimationCurve CurveOf(const LuaTable& table) {
    std::vector<Keyframe> keys;
    // Lua lists count from 1. The loop has no other end than the first entry that reads as empty,
    // so a gap or an empty key cuts the curve off there, and an empty table gives a curve without
    // keys.
    for (std::int64_t i = 1;; ++i) {
        const auto key = table.Get<std::vector<double>>(i);
        if (key.empty()) break;
        if (key.size() < 2) throw std::invalid_argument("Engine.Tween: a curve key needs a time and a value");
        // The key {0.5, 1, 2} becomes time 0.5, value 1, incoming slope 2 and outgoing slope 0.
        // Entries after the fourth are ignored.
        keys.push_back({static_cast<float>(key[0]), static_cast<float>(key[1]),
                        key.size() > 2 ? static_cast<float>(key[2]) : 0.0f,
                        key.size() > 3 ? static_cast<float>(key[3]) : 0.0f});
    }
    return AnimationCurve(std::move(keys));
}

// Only a value held as a 64-bit integer counts as an ease number; a table is read as a curve, and
// anything else, nil included, throws before the tween is touched.
LuaStackSlot SetEase(LuaTween* t, LuaValue ease) {
    if (const auto* number = std::get_if<std::int64_t>(&ease))
        t->get().SetEase(EaseFromNumber(static_cast<long>(*number)));
    else if (const auto* curve = std::get_if<LuaTable>(&ease))
        t->get().SetEase(CurveOf(*curve));
    else
        throw std::invalid_argument("Engine.Tween.SetEase: an ease number or a curve expected");
    // Names the stack slot of the call's first argument, the handle itself, so no second handle is
    // made for the same tween.
    return kSelf;
}

// A setting that takes a script callback or a flag, handing the handle back.
template <Tween& (Tween::*setting)(Tween::Callback)>
LuaStackSlot SetCallback(LuaTween* t, Script fn) {
    (t->get().*setting)(std::move(fn));
    return kSelf;
}
// The setting is a template argument, so each use is a plain function that Method can register by
// address. The flag is required here, unlike the optional one of SetRelative.
template <Tween& (Tween::*setting)(bool)>
LuaStackSlot SetFlag(LuaTween* t, bool flag) {
    (t->get().*setting)(flag);
    return kSelf;
}

// Checked before the cast, so a script's -1 never becomes a LoopType. Incremental is the upper
// bound: a loop type numbered after it would be refused until this test changes.
LoopType LoopTypeOf(int number) {
    if (number < 0 || number > static_cast<int>(LoopType::Incremental))
        throw std::invalid_argument("Engine.Tween.SetLoops: unknown loop type");
    return static_cast<LoopType>(number);
}

}  // namespace

void RegisterTweenLua() {
    const engine::LuaModuleScope scope("qo_engine");
    engine::LuaRegistry::Instance().OnDemand([] {
        // Kill and SetTarget below take a LuaGameObject, so that class is registered as well.
        LuaGameObject::Register();
        LuaRegistry::Instance()
            .Class<LuaTween>("Engine.Tween")
            .StaticFunction(
                "To",
                [](std::function<double()> getter, std::function<void(double)> setter, double end, float duration) {
                    // Script numbers are doubles and the tweener works in floats, so the wrappers
                    // convert both ways. No bound object is passed, so the tween starts without a
                    // target.
                    return HandleOf(Tweens::To([getter] { return static_cast<float>(getter()); },
                                               [setter](const float& value) { setter(value); }, static_cast<float>(end),
                                               duration));
                })
            .StaticFunction(
                "ToInt",
                [](std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
                    // Values are rounded to whole steps: from 10 to 15, an eased 0.5 adds 2.5,
                    // which rounds to 3, and the setter receives 13.
                    return HandleOf(Tweens::To([getter] { return getter(); },
                                               [setter](const int& value) { setter(value); }, end, duration));
                })
            .StaticFunction("Sequence", [] { return HandleOf(Sequence::Create()); })
            .StaticFunction("Kill",
                            [](LuaGameObject* target) { return TweenManager::Kill(target ? target->get() : nullptr); })
            .StaticFunction("Kill",
                            [](LuaGameObject* target, bool complete) {
                                // A null target makes the manager return 0 and kill nothing, so
                                // this cannot serve to kill all tweens. Otherwise the script gets
                                // the number killed.
                                return TweenManager::Kill(target ? target->get() : nullptr, complete);
                            })
            .Method("SetEase", &SetEase)
            .Method("SetLoops",
                    [](LuaTween* t, int loops) {
                        t->get().SetLoops(loops);
                        return kSelf;
                    })
            .Method("SetLoops",
                    [](LuaTween* t, int loops, int type) {
                        // LoopTypeOf runs before SetLoops is entered, so an unknown type throws
                        // and leaves the tween's loops as they were.
                        t->get().SetLoops(loops, LoopTypeOf(type));
                        return kSelf;
                    })
            .Method("SetDelay",
                    [](LuaTween* t, float seconds) {
                        t->get().SetDelay(seconds);
                        return kSelf;
                    })
            .Method("SetRelative",
                    [](LuaTween* t, std::optional<bool> relative) {
                        // Calling this without an argument turns it on. A tweener reads the flag
                        // when it starts: with a start of 3 and an end of 2, it runs to 5 if
                        // relative, otherwise to 2.
                        t->get().SetRelative(relative.value_or(true));
                        return kSelf;
                    })
            .Method("SetUpdate", &SetFlag<&Tween::SetUpdate>)
            .Method("SetTarget",
                    [](LuaTween* t, LuaGameObject* target) {
                        // Sets the object that the static Kill matches against, and whose loss
                        // makes the manager kill the tween in its next pass.
                        t->get().SetTarget(target ? target->get() : nullptr);
                        return kSelf;
                    })
            .Method("SetAutoKill", &SetFlag<&Tween::SetAutoKill>)
            .Method("OnStart", &SetCallback<&Tween::OnStart>)
            .Method("OnUpdate", &SetCallback<&Tween::OnUpdate>)
            .Method("OnStepComplete", &SetCallback<&Tween::OnStepComplete>)
            .Method("OnComplete", &SetCallback<&Tween::OnComplete>)
            .Method("OnKill", &SetCallback<&Tween::OnKill>)
            .Method("Play", [](LuaTween* t) { t->get().Play(); })
            .Method("Pause", [](LuaTween* t) { t->get().Pause(); })
            .Method("Restart", [](LuaTween* t) { t->get().Restart(); })
            .Method("Complete", [](LuaTween* t) { t->get().Complete(); })
            .Method("Kill", [](LuaTween* t, std::optional<bool> complete) { t->get().Kill(complete.value_or(false)); })
            .Method("IsActive", [](LuaTween* t) { return t->get().IsActive(); })
            .Method("IsPlaying", [](LuaTween* t) { return t->get().IsPlaying(); })
            .Method("IsComplete", [](LuaTween* t) { return t->get().IsComplete(); })
            .Method("Elapsed",
                    [](LuaTween* t, std::optional<bool> includeLoops) {
                        // Loops are counted in unless the script passes false.
                        return t->get().Elapsed(includeLoops.value_or(true));
                    })
            .Method("CompletedLoops", [](LuaTween* t) { return t->get().CompletedLoops(); })
            .Method("Duration", [](LuaTween* t) { return t->get().duration(); })
            .Method("Append",
                    [](LuaTween* s, LuaTween* tween) {
                        // Both checks come before Append, so a wrong handle leaves the sequence
                        // unchanged. A tween handed to a sequence is no longer live in the
                        // manager, so the static Kill passes over it.
                        SequenceOf(s).Append(Part(tween));
                        return kSelf;
                    })
            .Method("Join",
                    [](LuaTween* s, LuaTween* tween) {
                        SequenceOf(s).Join(Part(tween));
                        return kSelf;
                    })
            .Method("Insert",
                    [](LuaTween* s, float seconds, LuaTween* tween) {
                        // The time comes first and the tween second, the same order as in
                        // Sequence::Insert.
                        SequenceOf(s).Insert(seconds, Part(tween));
                        return kSelf;
                    })
            .Method("AppendInterval",
                    [](LuaTween* s, float seconds) {
                        SequenceOf(s).AppendInterval(seconds);
                        return kSelf;
                    })
            .Method("AppendCallback", [](LuaTween* s, Script fn) {
                SequenceOf(s).AppendCallback(std::move(fn));
                return kSelf;
            });
    });
}

}  // namespace engine
