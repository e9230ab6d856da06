#pragma once
// A Lua table held from C++. Reads and writes go through the table's metamethods, protected: a
// script error raised there throws LuaException.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/lua/LuaCallFrame.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaFwd.h"
#include "engine/lua/LuaHandle.h"
#include "engine/lua/LuaStack.h"

namespace engine {

// A table field that a strict read found missing or of another type.
class LuaFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LuaTable : public LuaHandle {
public:
    LuaTable() = default;
    explicit LuaTable(LuaHandle handle) : LuaHandle(std::move(handle)) {}

    LuaValue Get(std::string_view key) const;
    LuaValue Get(std::int64_t index) const;
    // The field converted to T; T{} when it is missing or of another type.
    template <class T>
    T Get(std::string_view key) const {
        return GetAs<T>(key);
    }
    template <class T>
    T Get(std::int64_t index) const {
        return GetAs<T>(index);
    }

    // The field converted to T; a missing field or one of another type throws LuaFieldError
    // ("field 'name' (integer expected, got nil)"). T{} from an inert handle, which reads nothing.
    template <class T>
    T GetStrict(std::string_view key) const {
        T value{};
        if (lua_State* L = Acquire("LuaTable.GetStrict")) {
            LuaCallFrame frame(L, 3);
            PushField(frame, key);
            if (!LuaStack<T>::Get(L, -1, value)) {
                throw LuaFieldError("field '" + std::string(key) + "' (" + LuaStack<T>::Expected() + " expected, got " +
                                    TypeNameAt(L, -1) + ")");
            }
        }
        return value;
    }

    void Set(std::string_view key, const LuaValue& value) const;
    void Set(std::int64_t index, const LuaValue& value) const;

    // An invalid handle when the field is missing or not a function (a table).
    LuaFunction GetFunction(std::string_view name) const { return Get<LuaFunction>(name); }
    LuaTable GetTable(std::string_view name) const { return Get<LuaTable>(name); }

    // Every key and value, in Lua's traversal order (raw: no metamethods).
    std::vector<std::pair<LuaValue, LuaValue>> Pairs() const;

private:
    template <class T, class K>
    T GetAs(K key) const {
        static_assert(!std::is_same_v<T, std::string_view> && !std::is_same_v<T, const char*>,
                      "the text would not outlive the read");
        T value{};
        if (lua_State* L = Acquire("LuaTable.Get")) {
            LuaCallFrame frame(L, 3);
            PushField(frame, key);
            if (!LuaStack<T>::Get(L, -1, value)) value = T{};
        }
        return value;
    }
    static std::string TypeNameAt(lua_State* L, int index);
    // Leaves the field's value on top of the frame (for string and integer keys).
    template <class K>
    void PushField(LuaCallFrame& frame, K key) const;
    template <class K>
    void SetField(K key, const LuaValue& value) const;
};

}  // namespace engine
