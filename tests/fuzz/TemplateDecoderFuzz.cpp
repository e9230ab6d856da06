// Message bodies through templates the fuzzer's first bytes describe, over one live Lua state:
// the decoder accepts exactly the bodies a plain reading of the template accepts, a decoded
// table encodes back to the bytes it came from (lists with a negative count read as empty), and
// the Lua stack is left as it was, run after run.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzScratch.h"
#include "engine/lua/LuaEnv.h"
#include "engine/lua/LuaTable.h"
#include "lua.h"
#include "net/socket/Protocol.h"

namespace {

constexpr std::int32_t kMessageID = 1;
constexpr int kMaxDepth = 4;

// The template as the fuzzer chose it, kept to read bodies by hand.
struct Field {
    enum Kind { Int8, Int16, Int32, Int64Str, String, Untyped, UnknownType, Structure, KindCount };
    Kind kind = Int8;
    bool repeated = false;
    std::vector<Field> fields;  // of a structure
};

// The fewest body bytes one item of the field reads.
std::size_t MinBytes(const Field& field) {
    static const std::size_t bytes[] = {1, 2, 4, 8, 2, 0, 0};
    if (field.kind != Field::Structure) return bytes[field.kind];
    std::size_t sum = 0;
    for (const Field& inner : field.fields) sum += inner.repeated ? 2 : MinBytes(inner);
    return sum;
}

std::vector<Field> MakeFields(FuzzedDataProvider& input, int depth) {
    std::vector<Field> fields(input.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (Field& field : fields) {
        field.kind = static_cast<Field::Kind>(input.ConsumeIntegralInRange<int>(0, Field::KindCount - 1));
        if (field.kind == Field::Structure && depth >= kMaxDepth) field.kind = Field::Int8;
        if (field.kind == Field::Structure) field.fields = MakeFields(input, depth + 1);
        // Lists only of items that read bytes: a list of nils has nothing to encode again, and a
        // list of empty structures turns two bytes into 32,767 tables, which says nothing more.
        field.repeated = input.ConsumeBool() && MinBytes(field) > 0;
    }
    return fields;
}

std::string LuaFields(const std::vector<Field>& fields) {
    static const char* const types[] = {"\"int8\"",   "\"int16\"", "\"int32\"", "\"int64str\"",
                                        "\"string\"", "nil",       "\"float\""};
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const std::string type =
            field.kind == Field::Structure ? "{" + LuaFields(field.fields) + "}" : types[field.kind];
        text += "{\"f" + std::to_string(i) + "\"," + type + (field.repeated ? ",0,1}," : "},");
    }
    return text;
}

// Reads the body as the template lays it out; false when it ends early.
struct PlainReader {
    std::string_view body;
    std::size_t at = 0;
    bool negativeCount = false;

    bool Take(std::size_t n) {
        if (body.size() - at < n) return false;
        at += n;
        return true;
    }
    std::optional<std::int16_t> Short() {
        if (body.size() - at < 2) return std::nullopt;
        const auto value = static_cast<std::int16_t>((static_cast<std::uint8_t>(body[at]) << 8) |
                                                     static_cast<std::uint8_t>(body[at + 1]));
        at += 2;
        return value;
    }
    bool Item(const Field& field) {
        switch (field.kind) {
            case Field::Int8:
                return Take(1);
            case Field::Int16:
                return Take(2);
            case Field::Int32:
                return Take(4);
            case Field::Int64Str:
                return Take(8);
            case Field::String: {
                const auto length = Short();
                return length && *length >= 0 && Take(static_cast<std::size_t>(*length));
            }
            case Field::Structure:
                return Fields(field.fields);
            default:
                return true;
        }
    }
    bool Fields(const std::vector<Field>& fields) {
        for (const Field& field : fields) {
            if (!field.repeated) {
                if (!Item(field)) return false;
                continue;
            }
            const auto count = Short();
            if (!count) return false;
            negativeCount = negativeCount || *count < 0;
            for (int i = 0; i < *count; ++i) {
                if (!Item(field)) return false;
            }
        }
        return true;
    }
};

using qo_fuzz::Check;

engine::LuaEnv& Env() {
    static engine::LuaEnv env;
    return env;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qo_fuzz::Quiet();
    engine::LuaEnv& env = Env();
    lua_State* L = env.State();
    Check(lua_gettop(L) == 0);

    FuzzedDataProvider input(data, size);
    const std::vector<Field> fields = MakeFields(input, 0);
    const std::string body = input.ConsumeRemainingBytesAsString();
    {
        Qolibs::Protocol protocol([&env] { return &env; });
        const engine::LuaArgs made =
            env.DoString("return {" + std::to_string(kMessageID) + "," + LuaFields(fields) + "}", "template");
        protocol.RegisterProtocol(kMessageID, std::get<engine::LuaTable>(made.at(0)));

        PlainReader plain{body};
        const bool readable = plain.Fields(fields);
        const std::optional<engine::LuaTable> decoded = protocol.DecodeMsgToLuaTable(kMessageID, body);
        Check(decoded.has_value() == readable);
        Check(lua_gettop(L) == 0);
        if (decoded && !plain.negativeCount) {
            const std::optional<std::string> encoded = protocol.EncodeSendMessage(kMessageID, *decoded);
            Check(encoded && *encoded == std::string_view(body).substr(0, plain.at));
        }
        Check(lua_gettop(L) == 0);
    }
    // The handles are gone: a full cycle frees what this run made, so each run frees what it
    // allocated and the fuzzer's leak check (run whenever the counts differ) stays rare.
    lua_gc(L, LUA_GCCOLLECT);
    return 0;
}
