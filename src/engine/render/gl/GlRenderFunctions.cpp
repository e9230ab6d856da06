/*
 * Fills the table by expanding the one list of entry points into a lookup and a null check for
 * each, so an entry added to the list is loaded as well.
 */
#include "engine/render/gl/GlRenderFunctions.h"

namespace engine::gl {

bool GlRenderFunctions::Load(const Lookup& lookup, std::string& missing) {
#define QO_GL_LOAD(type, name)                                          \
    name = reinterpret_cast<type>(lookup("gl" #name));                  \
    if (name == nullptr) {                                              \
        missing = "gl" #name;                                           \
        return false;                                                   \
    }
    QO_GL_RENDER_FUNCTIONS(QO_GL_LOAD)
#undef QO_GL_LOAD
    return true;
}

}  // namespace engine::gl
