/*
 * Raises the std::invalid_argument errors of boxed calls and turns a boxed self into the pointer a
 * method runs on. The invoker templates call these checks before they enter the callable, so a
 * failed one means that it never ran.
 */
#include "engine/lua/LuaInvokers.h"

namespace engine {

void ThrowArgumentCount(const LuaCallable& callable, std::size_t expected, std::size_t given) {
    throw std::invalid_argument(std::string("'")
                                    .append(callable.QualifiedName())
                                    .append("' takes ")
                                    .append(std::to_string(expected))
                                    .append(" arguments, got ")
                                    .append(std::to_string(given)));
}

// `position` counts from 0 while the message counts from 1 as Lua does: position 0 reads "bad
// argument #1".
void ThrowArgumentType(const LuaCallable& callable, std::size_t position, const char* expected) {
    throw std::invalid_argument(std::string("bad argument #")
                                    .append(std::to_string(position + 1))
                                    .append(" to '")
                                    .append(callable.QualifiedName())
                                    .append("' (")
                                    .append(expected)
                                    .append(" expected)"));
}

void* BoxedSelf(const LuaCallable& callable, const BoxedObject* self, const LuaClassInfo& type) {
    // A null self, an empty box and a failed cast all end as nullptr and share one message.
    void* object = self && self->object ? self->type->CastTo(self->object, type) : nullptr;
    if (!object) {
        throw std::invalid_argument(std::string("bad self for '")
                                        .append(callable.QualifiedName())
                                        .append("' (")
                                        .append(type.name)
                                        .append(" expected)"));
    }
    // Liveness is asked of the box's own type with its own pointer, not of the cast result, which
    // belongs to `type`.
    if (!self->type->IsAlive(self->object)) {
        throw std::invalid_argument(std::string("'")
                                        .append(callable.QualifiedName())
                                        .append("' called on a destroyed ")
                                        .append(self->type->name));
    }
    return object;
}

}  // namespace engine
