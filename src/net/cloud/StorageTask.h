#pragma once
// An upload or download the caller may await: done once its result call has run, then giving
// its value (the object key of an upload; none for a download). Main thread only: completion is
// posted there by the cloud storage wrapper.
#include <optional>
#include <string>

namespace Qolibs {

class StorageTask {
public:
    explicit StorageTask(std::optional<std::string> value) : mValue(std::move(value)) {}

    bool isDone() const { return mDone; }
    // The value, once done; none before.
    std::optional<std::string> Result() const { return mDone ? mValue : std::nullopt; }
    void Complete() { mDone = true; }

private:
    std::optional<std::string> mValue;
    bool mDone = false;
};

}  // namespace Qolibs
