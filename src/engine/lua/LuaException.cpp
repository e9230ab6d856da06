#include "engine/lua/LuaException.h"

#include <utility>

namespace engine {

LuaException::LuaException(std::string message, std::string traceback)
    : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
      mMessage(std::move(message)),
      mTraceback(std::move(traceback)) {}

}  // namespace engine
