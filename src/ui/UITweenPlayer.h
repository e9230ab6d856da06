#pragma once
// Plays a designer's list of tween entries on interface objects: on start or on every enabling,
// as its trigger asks; disabling completes (callbacks fire) and kills the tweens of the current
// run, destruction does so and empties the list. Each run works on fresh copies of the entries,
// made when the entry starts, so that changing an entry affects later runs only. Starting the list
// again forgets the tweens of the run before without stopping them. In a template the fields are
// RunFinish, triggerType and dataArray, each entry with its fields by name and its target
// (TweenObj) as a path below the player's object ("" for the object itself, missing for none),
// found once the tree stands; a target outside the player's tree cannot be named and is left
// out. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/MonoBehaviour.h"
#include "ui/TweenData.h"
#include "ui/TweenTriggerType.h"

namespace engine {
template <class>
class FieldTable;
}

namespace Qolibs {

class UITweenPlayer final : public engine::MonoBehaviour {
public:
    static const engine::FieldTable<UITweenPlayer>& Fields();
    using Callback = std::function<void()>;

    // Starts every entry in order, without completion callback.
    void BeginTween();
    // Starts the entry at 0-based `index`; `onComplete` runs when its tween completes.
    void BeginTween(int index, Callback onComplete);
    // Completes the tracked tweens that still play, then kills them all, those tracked meanwhile too.
    void EndTween();
    // Replaces the entry at 0-based `index` when there is one.
    void SetDataArray(int index, const TweenData& entry);
    // Throws std::out_of_range outside the list.
    const TweenData& GetDataArray(int index) const;
    void Clear() { dataArray.clear(); }
    // A kind-typed copy of `entry` run at once; null (logged) for an unknown kind or no tween.
    std::shared_ptr<engine::Tween> ExcuteTween(const TweenData& entry);

    // A flag for the scripts; the player never reads it.
    bool RunFinish = false;
    TweenTriggerType triggerType = TweenTriggerType::OnEnable;
    std::vector<TweenData> dataArray;
    std::vector<std::shared_ptr<engine::Tween>> exts;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The targets a template names, found once its whole tree stands.
    void FindTargets();

    struct TargetPath {
        int index;
        std::string path;
    };
    std::vector<TargetPath> mTargetPaths;
};

}  // namespace Qolibs
