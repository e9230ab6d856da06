#include "resources/zip/JobThreads.h"

namespace Qolibs {

JobThreads::~JobThreads() { JoinAll(); }

void JobThreads::Spawn(std::function<void()> job) {
    std::list<Job> ended;
    std::lock_guard lock(mMutex);
    for (auto it = mJobs.begin(); it != mJobs.end();) {
        auto next = std::next(it);
        if (it->ended) ended.splice(ended.end(), mJobs, it);
        it = next;
    }
    Job& slot = mJobs.emplace_back();
    slot.thread = std::thread([this, &slot, job = std::move(job)] {
        job();
        std::lock_guard lock(mMutex);
        slot.ended = true;
    });
    // The ended threads have left their job; joining them here waits at most for their return.
    for (Job& done : ended) done.thread.join();
}

void JobThreads::JoinAll() {
    const std::thread::id self = std::this_thread::get_id();
    for (;;) {
        std::list<Job> jobs;
        {
            std::lock_guard lock(mMutex);
            for (auto it = mJobs.begin(); it != mJobs.end();) {
                auto next = std::next(it);
                if (it->thread.get_id() != self) jobs.splice(jobs.end(), mJobs, it);
                it = next;
            }
        }
        if (jobs.empty()) return;
        for (Job& job : jobs) job.thread.join();
    }
}

}  // namespace Qolibs
