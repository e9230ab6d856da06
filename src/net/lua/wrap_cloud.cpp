// The cloud storage wrapper as the scripts reach it, every public member by name; its tasks are
// script-owned handles that keep the task alive.
#include <memory>
#include <optional>
#include <string>

#include "engine/lua/LuaCallback.h"
#include "engine/lua/LuaRegistry.h"
#include "net/cloud/CloudStorageMgr.h"
#include "net/lua/wrap_platform.h"

namespace Qolibs {
namespace {

struct ScriptStorageTask {
    std::shared_ptr<StorageTask> task;
};

// Returning a unique_ptr hands the handle over to the receiver, while the task inside stays
// shared. The task must not be null, since both script properties dereference it unchecked.
std::unique_ptr<ScriptStorageTask> ForScripts(std::shared_ptr<StorageTask> task) {
    return std::make_unique<ScriptStorageTask>(ScriptStorageTask{std::move(task)});
}

using M = CloudStorageMgr;
using Progress = M::ProgressCall;
using Result = M::ResultCall;

}  // namespace

// The callback captures nothing, so it does not depend on this function's locals whenever the
// registry runs it. RegisterPlatformLua calls this from inside its own callback.
void RegisterCloudLua() {
    const engine::LuaModuleScope scope("qo_net");
    engine::LuaRegistry::Instance().OnDemand([] {
        auto& registry = engine::LuaRegistry::Instance();
        // Scripts wait on isDone rather than on Result: Result is none before completion, and
        // stays none after a download, which carries no value.
        registry.Class<ScriptStorageTask>("Qolibs.StorageTask")
            .Property("isDone", [](ScriptStorageTask* t) { return t->task->isDone(); })
            .Property("Result", [](ScriptStorageTask* t) { return t->task->Result(); });
        // Methods returning a task go through lambdas that wrap it in a handle. The lambdas also
        // stand in for C++ default arguments, which a member pointer does not carry: PutObject has
        // a form for two, three and four arguments, GetObject for three, four and five. Instance
        // gives a plain pointer to the singleton.
        registry.Class<CloudStorageMgr>("Qolibs.CloudStorageMgr")
            .StaticProperty("Instance", [] { return &CloudStorageMgr::Instance(); })
            .Method("Init", &M::Init)
            .Method("IsInitFinish", &M::IsInitFinish)
            .Method("PutBucket", &M::PutBucket)
            .Method("GetBucketList", &M::GetBucketList)
            .Method("DeleteBucket", &M::DeleteBucket)
            .Method("UploadDirectory", &M::UploadDirectory)
            .Method("PutObject", [](M* m, const std::string& key,
                                    const std::string& path) { return ForScripts(m->PutObject(key, path)); })
            .Method("PutObject",
                    [](M* m, const std::string& key, const std::string& path, Progress progress) {
                        // Without a result function the default empty one is passed on, so the
                        // script learns of the end only by polling the task.
                        return ForScripts(m->PutObject(key, path, std::move(progress)));
                    })
            .Method("PutObject",
                    [](M* m, const std::string& key, const std::string& path, Progress progress, Result result) {
                        // The functions are taken by value and moved on, so the wrapper receives
                        // its own copies.
                        return ForScripts(m->PutObject(key, path, std::move(progress), std::move(result)));
                    })
            .Method("GetObjectList", &M::GetObjectList)
            .Method("GetObject", [](M* m, const std::string& key, const std::string& dir,
                                    const std::string& name) { return ForScripts(m->GetObject(key, dir, name)); })
            .Method("GetObject",
                    [](M* m, const std::string& key, const std::string& dir, const std::string& name,
                       Progress progress) { return ForScripts(m->GetObject(key, dir, name, std::move(progress))); })
            .Method("GetObject",
                    [](M* m, const std::string& key, const std::string& dir, const std::string& name, Progress progress,
                       Result result) {
                        // The folder and the file name stay separate arguments, in the order
                        // GetObject declares them; all three strings have the same type, so
                        // swapping them would still compile.
                        return ForScripts(m->GetObject(key, dir, name, std::move(progress), std::move(result)));
                    })
            .Method("DeleteObject", &M::DeleteObject);
    });
}

}  // namespace Qolibs
