#include "engine/physics/CollisionModule.h"

#include <filesystem>
#include <system_error>

#include "engine/native/DeferredLibrary.h"

namespace engine::collision {
namespace {
// A copied or installed client carries the module beside itself; a build tree's programs find it
// where the build made it.
std::filesystem::path Beside() {
    std::error_code failed;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : self.parent_path() / std::filesystem::path(QO_COLLISION_MODULE).filename();
}

const DeferredLibrary& Module() {
    static const DeferredLibrary library = [] {
        const std::filesystem::path beside = Beside();
        std::error_code failed;
        if (!beside.empty() && std::filesystem::exists(beside, failed)) return DeferredLibrary(beside.c_str());
        return DeferredLibrary(QO_COLLISION_MODULE);
    }();
    return library;
}
}  // namespace

std::unique_ptr<World> OpenWorld(std::string& error) {
    const DeferredLibrary& module = Module();
    if (!module.opened()) {
        error = module.error();
        return nullptr;
    }
    auto* create = reinterpret_cast<CreateWorld*>(module.Entry(kCreateWorldEntry));
    if (create == nullptr) {
        error = std::string(QO_COLLISION_MODULE) + " lacks " + kCreateWorldEntry;
        return nullptr;
    }
    return std::unique_ptr<World>(create());
}

}  // namespace engine::collision
