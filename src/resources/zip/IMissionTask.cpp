/*
 * Numbers tasks from one atomic counter, starting at 1, and raises each task's completion at most
 * once.
 */
#include "resources/zip/IMissionTask.h"

namespace Qolibs {

namespace {
std::atomic<std::uint64_t> nextTaskId{0};
}

IMissionTask::IMissionTask() : mId(++nextTaskId) {}

void IMissionTask::Complete(bool success, const MissionResult& resultData) {
    if (ClaimCompletion()) OnCompletion.Invoke(*this, success, resultData);
}

}  // namespace Qolibs
