#pragma once
#include <vector>

#include "core/runtime/ILoopIns.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

// One entry of the tick list. Entries are matched by the identity of LoopIns.
struct LoopVo1 {
    bool BeRemove = false;
    ILoopIns* LoopIns = nullptr;
};

// The single per-frame tick dispatcher on the launch object. Removal only marks an entry; marked
// entries are dropped after the frame's pass, so indexes stay stable while ticks (un)register.
class LoopBehaviour : public engine::MonoBehaviour {
public:
    static LoopBehaviour* Instance();
    // Logs the standard "not setup" error when no dispatcher is installed yet.
    static LoopBehaviour* RequireInstance();
    static void SetupInstance(LoopBehaviour* ins);

    void AddLoopIns(ILoopIns* ins);
    void RemoveLoopIns(ILoopIns* ins);
    static void ClearAll();

    int GetUpdateCount() const;
    int GetLoopTimerCount() const;

    void Update() override;
    void OnDestroy() override;

private:
    std::vector<LoopVo1> mLoopIns;
};

}  // namespace Qolibs
