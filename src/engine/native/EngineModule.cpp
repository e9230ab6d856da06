#include "engine/native/EngineModule.h"

#include <filesystem>
#include <system_error>

namespace engine {
namespace {
// A copied or installed client carries its modules beside itself; a build tree's programs find
// them where the build made them.
std::filesystem::path Beside(const char* built) {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self.parent_path() / std::filesystem::path(built).filename();
}
}  // namespace

DeferredLibrary OpenEngineModule(const char* built) {
    const std::filesystem::path beside = Beside(built);
    std::error_code failed;
    if (!beside.empty() && std::filesystem::exists(beside, failed)) return DeferredLibrary(beside.c_str());
    return DeferredLibrary(built);
}

void* EngineModuleEntry(const DeferredLibrary& module, const char* built, const char* entry, std::string& error) {
    if (!module.opened()) {
        error = module.error();
        return nullptr;
    }
    void* found = module.Entry(entry);
    if (found == nullptr) error = std::string(built) + " lacks " + entry;
    return found;
}

}  // namespace engine
