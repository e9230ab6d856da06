// Small services for the scripts: serial numbers, delayed calls, language, application switches, file reads.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/launch/ApplicationUtil.h"
#include "engine/ui/RectTransform.h"
#include "core/io/FileProxy.h"
#include "core/log/GarbageCollectorUtil.h"
#include "core/launch/LanguageMgr.h"
#include "core/runtime/SnMgr.h"
#include "core/runtime/TimeTool.h"
#include "core/io/StorageUtil.h"
#include "core/lua/wrap_core.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"

namespace Qolibs {
namespace {

// Script listeners are removed by passing the same Lua function again; remember which handle
// each one was added under.
std::vector<std::pair<engine::LuaFunction, LanguageMgr::ListenerHandle>>& ScriptListeners() {
    static std::vector<std::pair<engine::LuaFunction, LanguageMgr::ListenerHandle>> listeners;
    return listeners;
}

LanguageMgr::Listener ListenerOf(const engine::LuaFunction& fn) {
    return [fn](const std::string& oldCode, const std::string& newCode) { fn.Invoke(oldCode, newCode); };
}

void AddScriptListener(LanguageMgr* mgr, engine::LuaFunction fn) {
    ScriptListeners().emplace_back(fn, mgr->AddUpdateEvent(ListenerOf(fn)));
}

void RemoveScriptListener(LanguageMgr* mgr, engine::LuaFunction fn) {
    auto& listeners = ScriptListeners();
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        if (it->first == fn) {
            mgr->RemoveUpdateEvent(it->second);
            listeners.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace

void RegisterServicesLua() {
    const engine::LuaModuleScope scope("qo_core");
    engine::LuaRegistry::Instance()
        .Class<SnMgr>("Qolibs.SnMgr")
        .StaticProperty("Instance", &SnMgr::Instance)
        .Method("GetSn", &SnMgr::GetSn)
        .Method("DisposeSn", &SnMgr::DisposeSn);

    // The delayed call's values follow the callback, which receives them the same way.
    using ZmTools::TimeTool;
    engine::LuaRegistry::Instance()
        .Class<TimeTool>("ZmTools.TimeTool")
        .StaticProperty("Instance", &TimeTool::Instance)
        .Property("gameObject", [](TimeTool* tool) { return std::make_unique<engine::LuaGameObject>(tool->gameObject()); })
        .StaticFunction("delayCall", [](float time, std::function<void(engine::LuaArgs)> callback, engine::LuaArgs datas) {
            TimeTool::CallBack call;
            if (callback) call = [callback](const engine::LuaArgs& values) { callback(values); };
            TimeTool::delayCall(time, std::move(call), std::move(datas));
        });

    engine::LuaRegistry::Instance()
        .Class<LanguageMgr>("Qolibs.LanguageMgr")
        .StaticProperty("Instance", &LanguageMgr::Instance)
        .Method("SetLanuage", &LanguageMgr::SetLanuage)
        .Method("GetLanuage", [](LanguageMgr* mgr) { return mgr->GetLanuage(); })
        .Method("AddUpdateEvent", &AddScriptListener)
        .Method("RemoveUpdateEvent", &RemoveScriptListener)
        .Method("AddFirstUpdateEvent", [](LanguageMgr* mgr, engine::LuaFunction fn) { mgr->AddFirstUpdateEvent(ListenerOf(fn)); })
        .Method("RemoveFirstUpdateEvent", [](LanguageMgr* mgr, engine::LuaValue) { mgr->RemoveFirstUpdateEvent(); })
        .Method("RemoveAllEvent", [](LanguageMgr* mgr) {
            mgr->RemoveAllEvent();
            ScriptListeners().clear();
        });

    engine::LuaRegistry::Instance()
        .Class<ApplicationUtil>("Qolibs.ApplicationUtil")
        .StaticProperty("IsEditorRun", &ApplicationUtil::IsEditorRun)
        .StaticFunction("SetResolutionLv", &ApplicationUtil::SetResolutionLv)
        .StaticFunction("SetResolutionLv01", &ApplicationUtil::SetResolutionLv01)
        .StaticFunction("CleanGameRes", &ApplicationUtil::CleanGameRes)
        .StaticFunction("GetUIRootRectTransform", &ApplicationUtil::GetUIRootRectTransform)
        .StaticFunction("GetCurResolution", [] {
            const auto [width, height] = ApplicationUtil::GetCurResolution();
            return engine::LuaArgs{static_cast<double>(width), static_cast<double>(height)};
        })
        .StaticFunction("QualitySettings", &ApplicationUtil::QualitySettings)
        .StaticFunction("BlendWeights", &ApplicationUtil::BlendWeights)
        .StaticFunction("IsPC", &ApplicationUtil::IsPC)
        .StaticFunction("GetLoadingPriority", &ApplicationUtil::GetLoadingPriority)
        .StaticFunction("SetLoadingPriority", &ApplicationUtil::SetLoadingPriority)
        .StaticFunction("SetDebugVisible", &ApplicationUtil::SetDebugVisible)
        .StaticFunction("SetDebugBackgroundCollect", &ApplicationUtil::SetDebugBackgroundCollect)
        .StaticFunction("GetDebugBackgroundCollect", [](std::optional<std::string> savePath) {
            return ApplicationUtil::GetDebugBackgroundCollect(savePath.value_or(""));
        })
        .StaticFunction("ShowDebugView", &ApplicationUtil::ShowDebugView)
        .StaticFunction("ControlPathSVn", &ApplicationUtil::ControlPathSVn);

    engine::LuaRegistry::Instance()
        .Class<StorageUtil>("Qolibs.StorageUtil")
        .StaticFunction("HasKey", &StorageUtil::HasKey)
        .StaticFunction("DeleteKey", &StorageUtil::DeleteKey)
        .StaticFunction("DeleteAll", &StorageUtil::DeleteAll)
        .StaticFunction("GetInt", &StorageUtil::GetInt)
        .StaticFunction("GetFloat", &StorageUtil::GetFloat)
        .StaticFunction("GetString", &StorageUtil::GetString)
        .StaticFunction("GetBool", &StorageUtil::GetBool)
        .StaticFunction("SaveInt", &StorageUtil::SaveInt)
        .StaticFunction("SaveFloat", &StorageUtil::SaveFloat)
        .StaticFunction("SaveString", &StorageUtil::SaveString)
        .StaticFunction("SaveBool", &StorageUtil::SaveBool);

    engine::LuaRegistry::Instance()
        .Class<GarbageCollectorUtil>("Qolibs.GarbageCollectorUtil")
        .StaticFunction("ListenForGCModeChange", &GarbageCollectorUtil::ListenForGCModeChange)
        .StaticFunction("LogMode", &GarbageCollectorUtil::LogMode)
        .StaticFunction("EnableGC", &GarbageCollectorUtil::EnableGC)
        .StaticFunction("DisableGC", &GarbageCollectorUtil::DisableGC)
        .StaticFunction("GetTotalMemoryMB", &GarbageCollectorUtil::GetTotalMemoryMB)
        .StaticFunction("ForceCollect", &GarbageCollectorUtil::ForceCollect);

    engine::LuaRegistry::Instance()
        .Class<FileProxy>("Qolibs.FileProxy")
        .StaticFunction("Load", [](std::string path) { return FileProxy::Load(path); })
        .StaticFunction("DecryptBytes", [](std::string bytes) { return FileProxy::DecryptBytes(bytes); })
        .StaticFunction("GetFileByte", &FileProxy::GetFileByte)
        .StaticFunction("GetFileByteAysn", [](std::string path, std::function<void(std::string)> call) {
            FileProxy::GetFileByteAysn(std::move(path), [call](const std::string& bytes) {
                if (call) call(bytes);
            });
        })
        .StaticFunction("GetFileList", &FileProxy::GetFileList)
        .StaticFunction("GetStreamFileList", &FileProxy::GetStreamFileList)
        .StaticFunction("CheckLuaPath", &FileProxy::CheckLuaPath);
}

}  // namespace Qolibs
