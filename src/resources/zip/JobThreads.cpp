#include "resources/zip/JobThreads.h"

namespace Qolibs {

std::thread JobThreads::StartThread(std::function<void()> body) { return std::thread(std::move(body)); }

JobThreads::JobThreads(Starter starter) : mStarter(std::move(starter)) {}

JobThreads::~JobThreads() { JoinAll(); }

void JobThreads::Spawn(std::function<void()> job) {
    std::lock_guard lock(mMutex);
    // The ended threads have left their job; joining them here waits at most for their return.
    mJobs.remove_if([](Job& job) {
        if (job.ended) job.thread.join();
        return job.ended;
    });
    // The slot joins the list only once its thread runs. The thread marks it under the lock held
    // here, so it cannot end before the slot is in place.
    std::list<Job> started(1);
    Job& slot = started.front();
    slot.thread = mStarter([this, &slot, job = std::move(job)] {
        job();
        std::lock_guard lock(mMutex);
        slot.ended = true;
    });
    mJobs.splice(mJobs.end(), started);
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
