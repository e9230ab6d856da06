#pragma once
// The base of records that an ObjPool hands out and takes back.
namespace Qolibs {

class IPoolVO {
public:
    virtual ~IPoolVO() = default;

    // Called when the record goes back into a pool: resets its state for the next user.
    virtual void onRecover() {}
    // Called when a pool lets go of the record for good.
    virtual void onDelete() {}

    // True while the record waits in a pool.
    bool m__isInPool = false;
};

}  // namespace Qolibs
