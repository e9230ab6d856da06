#pragma once
// What every notification carries: whether a handler has used it, so that the sender can stop
// passing it on. The sender owns the record; handlers get it only for the call. Main thread only.
namespace engine {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;

    bool used() const { return mUsed; }
    void Use() { mUsed = true; }
    // Makes the record fresh for the next notification.
    void Reset() { mUsed = false; }

private:
    bool mUsed = false;
};

}  // namespace engine
