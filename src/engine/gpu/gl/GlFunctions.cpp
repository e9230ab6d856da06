/*
 * Expands the entry-point list into one lookup per function and reads the names of program
 * resources through two of the loaded entries, so Load must succeed before ResourceName is called.
 */
#include "engine/gpu/gl/GlFunctions.h"

#include <algorithm>

#include "engine/gpu/gl/EglContext.h"

namespace engine::gl {

std::string GlFunctions::Load(const EglContext& context) {
    std::string missing;
// A missing entry does not stop the loading: later ones are still looked up, and the first name
// stays.
#define QO_GL_LOAD(type, name)                                                              \
    name = reinterpret_cast<type>(context.ProcAddress("gl" #name));                          \
    if (name == nullptr && missing.empty()) missing = "gl" #name;
    QO_GL_FUNCTIONS(QO_GL_LOAD)
#undef QO_GL_LOAD
    return missing;
}

std::string GlFunctions::ResourceName(GLuint program, GLenum interface, GLuint index) const {
    GLint length = 0;
    const GLenum property = GL_NAME_LENGTH;
    GetProgramResourceiv(program, interface, index, 1, &property, 1, nullptr, &length);
    // GL counts the terminating null, so "Bones" gives length 6 and is cut to 5 below; length 0
    // ends as an empty name.
    std::string name(static_cast<std::size_t>(std::max(length, 1)), '\0');
    GetProgramResourceName(program, interface, index, length, nullptr, name.data());
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    return name;
}

}  // namespace engine::gl
