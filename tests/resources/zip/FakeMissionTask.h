/*
 * Lets a test script how packages go through download, unzip and validation without a network or
 * real archives. The test fills a PipelinePlan by name, makes the download tasks from it and gives
 * its factory to the pipeline, which builds each later task from the result of the stage before.
 * The package name travels inside those results, first as the zip name and then in the file
 * record, and each stage finds its plan by it. Tasks count themselves in the plan's one probe from
 * their own threads, so the plan must outlive them.
 */
#pragma once
// Instrumented stand-ins for the three stage tasks: each package follows a plan (which stage
// fails and how, how long each stage takes), and a probe records how many tasks of each stage run
// at once.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "resources/zip/IMissionTask.h"
#include "resources/zip/ZipStageFactory.h"

namespace qotest {

using Qolibs::ZipErrorCode;
using Qolibs::ZipMissionTaskType;

// Counters are indexed by the stage's numeric value without a check, so a stage value must stay
// below 4. They are atomic because tasks enter and leave on different threads.
struct StageProbe {
    std::array<std::atomic<int>, 4> running{};
    std::array<std::atomic<int>, 4> peak{};
    std::array<std::atomic<int>, 4> started{};

    void Enter(ZipMissionTaskType stage) {
        const auto i = static_cast<std::size_t>(stage);
        ++started[i];
        const int now = ++running[i];
        // Raises the peak without a lock. A failed exchange reloads `seen`: with now 3 and seen 2,
        // if another thread stores 4 first, `seen` becomes 4 and the loop ends with the higher
        // peak kept.
        for (int seen = peak[i]; now > seen && !peak[i].compare_exchange_weak(seen, now);) {
        }
    }
    void Leave(ZipMissionTaskType stage) { --running[static_cast<std::size_t>(stage)]; }
    int Peak(ZipMissionTaskType stage) const { return peak[static_cast<std::size_t>(stage)]; }
    int Started(ZipMissionTaskType stage) const { return started[static_cast<std::size_t>(stage)]; }
};

// How one stage of one package ends.
struct StagePlan {
    bool success = true;
    bool throws = false;
    bool noData = false;  // download: no file; unzip: no extracted file
    // Raised before the completion and independent of `success`, so a plan for a reported failure
    // sets both.
    std::optional<ZipErrorCode> error;
    std::chrono::milliseconds hold{0};
    bool untilCancelled = false;  // holds until the pipeline is cancelled, then fails
    // Not owned: the flag must live until the task has ended.
    const std::atomic<bool>* gate = nullptr;  // holds until the test opens it
};

struct PackagePlan {
    StagePlan download, unzip, validation;
    bool core = false;
};

class FakeMissionTask : public Qolibs::IMissionTask {
public:
    FakeMissionTask(ZipMissionTaskType stage, StagePlan plan, Qolibs::MissionResult result, StageProbe& probe,
                    std::stop_token token)
        : mStage(stage), mPlan(plan), mResult(std::move(result)), mProbe(probe), mToken(std::move(token)) {}

    bool ExecuteAsync() override {
        mProbe.Enter(mStage);
        const auto until = std::chrono::steady_clock::now() + mPlan.hold;
        // The holds are joined by "or", so the task stays until the last of them is over.
        // Cancellation therefore does not shorten `hold`: with 100 ms and a stop after 10 ms, it
        // still takes the full 100.
        while (std::chrono::steady_clock::now() < until || (mPlan.untilCancelled && !mToken.stop_requested()) ||
               (mPlan.gate && !*mPlan.gate)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Comes before the throw and the events, so a broken task does not stay counted as
        // running.
        mProbe.Leave(mStage);
        // A throwing stage raises neither OnError nor OnCompletion; the caller sees just the
        // exception.
        if (mPlan.throws) throw std::runtime_error("stage body broke");
        if (mPlan.error) OnError.Invoke(*this, *mPlan.error, "fault of " + std::string(TypeName()));
        const bool success = mPlan.success && !(mPlan.untilCancelled && mToken.stop_requested());
        Complete(success, mResult);
        return success;
    }
    ZipMissionTaskType Stage() const override { return mStage; }
    const char* TypeName() const override {
        switch (mStage) {
            case ZipMissionTaskType::Download:
                return "ZipDownloadTask";
            case ZipMissionTaskType::Unzip:
                return "ZipUnzipTask";
            default:
                return "ZipValidationTask";
        }
    }

private:
    ZipMissionTaskType mStage;
    StagePlan mPlan;
    Qolibs::MissionResult mResult;
    StageProbe& mProbe;
    std::stop_token mToken;
};

// The packages of one run by name, their download tasks, and the factory for the later stages.
class PipelinePlan {
public:
    // Replaces an earlier plan of the same name. The map has no lock and the factory reads it
    // while the pipeline runs, so add the packages before starting.
    void Add(const std::string& name, PackagePlan plan) { mPlans[name] = plan; }
    void AddAll(const std::vector<std::string>& names, const PackagePlan& plan) {
        for (const auto& name : names) Add(name, plan);
    }

    std::shared_ptr<Qolibs::IMissionTask> DownloadTask(const std::string& name, std::stop_token token) {
        const PackagePlan& plan = mPlans.at(name);
        auto result = std::make_shared<Qolibs::ZipUnzipResult>();
        result->zipName = name;
        result->zipSize = 1000;
        // Without data the task still completes as a success, but its record has no file to unzip.
        if (!plan.download.noData) result->needUnzippFile = "/zips/" + name;
        return std::make_shared<FakeMissionTask>(ZipMissionTaskType::Download, plan.download, result, probe,
                                                 std::move(token));
    }

    Qolibs::ZipStageFactory Factory() {
        return {
            [this](std::shared_ptr<Qolibs::ZipUnzipResult> input, std::stop_token token) {
                const PackagePlan& plan = mPlans.at(*input->zipName);
                auto files = std::make_shared<Qolibs::ZipValidationData>();
                if (!plan.unzip.noData) {
                    Qolibs::FileVersionVo record;
                    record.ZipName = *input->zipName;
                    record.IsCoreRes = plan.core;
                    files->filesToValidate["assets/" + *input->zipName] = record;
                    files->zipSize = input->zipSize;
                }
                return std::make_shared<FakeMissionTask>(ZipMissionTaskType::Unzip, plan.unzip, files, probe,
                                                         std::move(token));
            },
            [this](std::shared_ptr<Qolibs::ZipValidationData> input, std::stop_token token) {
                // Needs at least one file to read the name from, so a package with an empty unzip
                // result must be stopped before this stage.
                const std::string name = *input->filesToValidate.begin()->second.ZipName;
                return std::make_shared<FakeMissionTask>(ZipMissionTaskType::Validation, mPlans.at(name).validation,
                                                         input, probe, std::move(token));
            },
        };
    }

    StageProbe probe;

private:
    std::map<std::string, PackagePlan> mPlans;
};

}  // namespace qotest
