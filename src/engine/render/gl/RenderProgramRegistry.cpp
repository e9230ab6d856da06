/*
 * Keeps program sources in one process-wide map keyed by shader name; a lookup hands out a copy,
 * so later registrations leave it unchanged.
 */
#include "engine/render/gl/RenderProgramRegistry.h"

#include <map>

namespace engine::gl {
namespace {

// Built on first call, so even a registration during static initialisation finds it constructed.
std::map<std::string, RenderProgramSources>& Registry() {
    static std::map<std::string, RenderProgramSources> programs;
    return programs;
}

}  // namespace

void RegisterRenderProgram(const std::string& shaderName, RenderProgramSources sources) {
    Registry()[shaderName] = std::move(sources);
}

std::optional<RenderProgramSources> FindRenderProgram(const std::string& shaderName) {
    const auto found = Registry().find(shaderName);
    if (found == Registry().end()) return std::nullopt;
    return found->second;
}

}  // namespace engine::gl
