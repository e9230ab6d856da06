#pragma once
// The threads of one pipeline. Ended threads are joined when the next one starts; JoinAll waits
// for the rest, so no thread of the pipeline outlives its owner.
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace Qolibs {

class JobThreads {
public:
    ~JobThreads();
    void Spawn(std::function<void()> job);
    // Joins every thread, also those started meanwhile, except the calling thread itself when it
    // is one of them. The destructor must therefore run outside the pipeline's threads.
    void JoinAll();

private:
    struct Job {
        std::thread thread;
        bool ended = false;
    };

    std::mutex mMutex;
    std::list<Job> mJobs;
};

}  // namespace Qolibs
