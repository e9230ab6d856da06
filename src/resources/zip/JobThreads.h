#pragma once
// The threads of one pipeline. Ended threads are joined when the next one starts; JoinAll waits
// for the rest, so no thread of the pipeline outlives its owner. A thread that cannot start
// leaves nothing behind.
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace Qolibs {

class JobThreads {
public:
    // Starts a thread that runs the body; throws std::system_error when no thread can start.
    using Starter = std::function<std::thread(std::function<void()>)>;
    static std::thread StartThread(std::function<void()> body);

    explicit JobThreads(Starter starter = StartThread);
    ~JobThreads();
    // Runs the job on a thread of its own. When none can start, the starter's std::system_error
    // comes out and the job is dropped without having run.
    void Spawn(std::function<void()> job);
    // Joins every thread, also those started meanwhile, except the calling thread itself when it
    // is one of them. The destructor must therefore run outside the pipeline's threads.
    void JoinAll();

private:
    struct Job {
        std::thread thread;
        bool ended = false;
    };

    const Starter mStarter;
    std::mutex mMutex;
    std::list<Job> mJobs;
};

}  // namespace Qolibs
