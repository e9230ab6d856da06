#pragma once
// One trigger of a character and the state it leads to, both as name hashes.
namespace Qolibs {

struct TriggerHashVO {
    int triggerHash = 0;
    int stateHash = 0;
};

}  // namespace Qolibs
