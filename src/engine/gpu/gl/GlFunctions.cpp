#include "engine/gpu/gl/GlFunctions.h"

#include "engine/gpu/gl/EglContext.h"

namespace engine::gl {

std::string GlFunctions::Load(const EglContext& context) {
    std::string missing;
#define QO_GL_LOAD(type, name)                                                              \
    name = reinterpret_cast<type>(context.ProcAddress("gl" #name));                          \
    if (name == nullptr && missing.empty()) missing = "gl" #name;
    QO_GL_FUNCTIONS(QO_GL_LOAD)
#undef QO_GL_LOAD
    return missing;
}

}  // namespace engine::gl
