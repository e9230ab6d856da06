#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../core/LogCapture.h"
#include "engine/lua/LuaEnv.h"
#include "lua.h"
#include "net/socket/Protocol.h"

namespace Qolibs {
namespace {

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 0xF];
    }
    return out;
}

std::string Bytes(std::vector<int> values) { return std::string(values.begin(), values.end()); }

class ProtocolCodecTest : public ::testing::Test {
protected:
    engine::LuaTable Eval(const std::string& expression) {
        engine::LuaArgs results = env.DoString("return " + expression, "test");
        return std::get<engine::LuaTable>(results.at(0));
    }
    void Register(std::int32_t id, const std::string& templateChunk) { protocol.RegisterProtocol(id, Eval(templateChunk)); }
    std::string Encode(std::int32_t id, const std::string& dataChunk) {
        return protocol.EncodeSendMessage(id, Eval(dataChunk)).value();
    }
    // Decoding into a global lets the checks be written in Lua.
    bool DecodesTo(std::int32_t id, const std::string& body, const std::string& check) {
        const std::optional<engine::LuaTable> decoded = protocol.DecodeMsgToLuaTable(id, body);
        if (!decoded) return false;
        env.Global().Set("msg", *decoded);
        return std::get<bool>(env.DoString("return " + check, "check").at(0));
    }

    qotest::LogCapture log;
    engine::LuaEnv env;
    Protocol protocol{[this] { return &env; }};
};

struct LayoutCase {
    const char* what;
    const char* fields;  // the template's field entries
    const char* data;
    const char* wire;
};

// Each layout is written out by hand from the wire rules; decoding the bytes and encoding the
// result again must give the same bytes, which covers the decoder for every case too.
TEST_F(ProtocolCodecTest, EncodesTheWireLayoutAndDecodesItBack) {
    const LayoutCase cases[] = {
        {"int8 is unsigned", R"({"v","int8"})", "{v=200}", "C8"},
        {"int16 is signed big-endian", R"({"v","int16"})", "{v=-2}", "FF FE"},
        {"int32 big-endian", R"({"v","int32"})", "{v=0x01020304}", "01 02 03 04"},
        {"int32 from decimal text", R"({"v","int32"})", "{v=' -7 '}", "FF FF FF F9"},
        {"int32 from an integral float", R"({"v","int32"})", "{v=5.0}", "00 00 00 05"},
        {"int64str largest", R"({"v","int64str"})", "{v='9223372036854775807'}", "7F FF FF FF FF FF FF FF"},
        {"int64str smallest", R"({"v","int64str"})", "{v='-9223372036854775808'}", "80 00 00 00 00 00 00 00"},
        {"empty string", R"({"v","string"})", "{v=''}", "00 00"},
        {"string counts UTF-8 bytes", R"({"v","string"})", "{v='h\\u{E9}'}", "00 03 68 C3 A9"},
        {"repeated basic", R"({"v","int16",nil,true})", "{v={1,2}}", "00 02 00 01 00 02"},
        {"repeated marked by false", R"({"v","int8",nil,false})", "{v={7}}", "00 01 07"},
        {"repeated nil is count 0", R"({"v","int8",nil,true})", "{}", "00 00"},
        {"repeated stops at the first hole", R"({"v","int8",nil,true})", "{v={1,2,nil,4}}", "00 02 01 02"},
        {"nested inline", R"({"s",{{"a","int8"},{"b","string"}}},{"c","int8"})", "{s={a=1,b='x'},c=9}",
         "01 00 01 78 09"},
        {"repeated of nested", R"({"l",{{"a","int8"},{"b","int16"}},nil,true})", "{l={{a=1,b=2},{a=3,b=4}}}",
         "00 02 01 00 02 03 00 04"},
        {"unknown type takes no bytes", R"({"f","float"},{"v","int8"})", "{f=1.5,v=3}", "03"},
        {"untyped field takes no bytes", R"({"f"},{"v","int8"})", "{v=3}", "03"},
    };
    std::int32_t id = 100;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        Register(id, std::string("{") + std::to_string(id) + "," + c.fields + "}");
        const std::string wire = Encode(id, c.data);
        EXPECT_EQ(Hex(wire), c.wire);
        const std::optional<engine::LuaTable> decoded = protocol.DecodeMsgToLuaTable(id, wire);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(Hex(protocol.EncodeSendMessage(id, *decoded).value()), c.wire);
        ++id;
    }
}

TEST_F(ProtocolCodecTest, DecodesEveryKindIntoLuaValues) {
    Register(1, R"({1, {"b","int8"}, {"s","int16"}, {"i","int32"}, {"l","int64str"}, {"t","string"},
                   {"r","int32",nil,true}, {"n",{{"x","int8"},{"deep",{{"y","string"}}}}},
                   {"rn",{{"k","int16"}},nil,true}, {"f","float"}})");
    const std::string wire = Encode(1, R"({b=200, s=-300, i=-70000, l='-5000000000', t='hi', r={4,5,6},
                                           n={x=1, deep={y='z'}}, rn={{k=-1},{k=2}}})");
    EXPECT_TRUE(DecodesTo(1, wire,
                          "msg.b == 200 and msg.s == -300 and msg.i == -70000 and msg.l == '-5000000000'"
                          " and msg.t == 'hi' and #msg.r == 3 and msg.r[3] == 6 and msg.n.x == 1"
                          " and msg.n.deep.y == 'z' and #msg.rn == 2 and msg.rn[1].k == -1"
                          " and msg.rn[2].k == 2 and msg.f == nil"));
}

TEST_F(ProtocolCodecTest, RefusesDataThatDoesNotFitItsField) {
    struct ErrorCase {
        const char* what;
        const char* fields;
        const char* data;
    };
    const ErrorCase cases[] = {
        {"int8 above 255", R"({"v","int8"})", "{v=256}"},
        {"int8 negative", R"({"v","int8"})", "{v=-1}"},
        {"int16 above range", R"({"v","int16"})", "{v=32768}"},
        {"int32 above range", R"({"v","int32"})", "{v=2147483648}"},
        {"int32 fraction", R"({"v","int32"})", "{v=1.5}"},
        {"int32 bad text", R"({"v","int32"})", "{v='12x'}"},
        {"int32 boolean", R"({"v","int32"})", "{v=true}"},
        {"missing basic value", R"({"v","int32"})", "{}"},
        {"int64str as a number", R"({"v","int64str"})", "{v=5}"},
        {"int64str above range", R"({"v","int64str"})", "{v='9223372036854775808'}"},
        {"string as a number", R"({"v","string"})", "{v=5}"},
        {"string over 32767 bytes", R"({"v","string"})", "{v=string.rep('a', 32768)}"},
        {"nested not a table", R"({"s",{{"a","int8"}}})", "{s=1}"},
        {"repeated not a table", R"({"v","int8",nil,true})", "{v=1}"},
        {"repeated over 32767 items", R"({"v","int8",nil,true})", "{v=(function() local t={} for i=1,32768 do t[i]=1 end return t end)()}"},
    };
    std::int32_t id = 200;
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Register(id, std::string("{") + std::to_string(id) + "," + c.fields + "}");
        EXPECT_THROW(protocol.EncodeSendMessage(id, Eval(c.data)), std::runtime_error);
        ++id;
    }
}

// DES pads a body of n bytes to the next multiple of 8 above n, and the frame's length field
// holds 65,535 at most: 65,527 plain bytes are the most that fit.
TEST_F(ProtocolCodecTest, RefusesABodyWhoseCipherWouldNotFitTheFrame) {
    Register(1, R"({1, {"a","string"}, {"b","string"}})");
    const std::string fits = "{a=string.rep('a', 32767), b=string.rep('b', 32756)}";
    EXPECT_EQ(Encode(1, fits).size(), 65527u);
    EXPECT_THROW(protocol.EncodeSendMessage(1, Eval("{a=string.rep('a', 32767), b=string.rep('b', 32757)}")),
                 std::runtime_error);
    // The reused writing buffer starts clean after a refusal.
    Register(2, R"({2, {"v","int8"}})");
    EXPECT_EQ(Hex(Encode(2, "{v=1}")), "01");
}

TEST_F(ProtocolCodecTest, FirstTemplateForAnIdStays) {
    Register(7, R"({7, {"v","int8"}})");
    Register(7, R"({7, {"v","int32"}, {"w","int32"}})");
    EXPECT_EQ(Hex(Encode(7, "{v=1, w=2}")), "01");
    EXPECT_TRUE(DecodesTo(7, Bytes({1}), "msg.v == 1 and msg.w == nil"));
}

TEST_F(ProtocolCodecTest, TemplateWithOnlyAnIdHasAnEmptyBody) {
    Register(8, "{8}");
    EXPECT_EQ(Encode(8, "{anything=1}"), "");
    EXPECT_TRUE(DecodesTo(8, "", "next(msg) == nil"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProtocolCodecTest, UnknownIdEncodesAndDecodesNothing) {
    EXPECT_FALSE(protocol.EncodeSendMessage(9, Eval("{}")).has_value());
    EXPECT_FALSE(protocol.DecodeMsgToLuaTable(9, "").has_value());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ProtocolCodecTest, UntypedFieldIsLoggedAndKept) {
    Register(3, R"({3, {"x"}, {"v","int8"}})");
    EXPECT_EQ(log.Count(engine::LogType::Error, "name[x] type is null"), 1);
    ASSERT_NE(protocol.TryGetProtocolTemplate(3), nullptr);
    EXPECT_EQ(protocol.TryGetProtocolTemplate(3)->Entries().size(), 2u);
}

TEST_F(ProtocolCodecTest, BadTemplatesStoreNothing) {
    struct BadCase {
        const char* what;
        const char* chunk;
    };
    const BadCase cases[] = {
        {"type of another kind", R"({4, {"v",5}})"},
        {"contains itself", R"((function() local s = {{"a","int8"}} s[2] = {"me", s} return {4, {"s", s}} end)())"},
        {"contains itself through another", R"((function() local a, b = {}, {} a[1] = {"b", b} b[1] = {"a", a}
                                                  return {4, {"a", a}} end)())"},
        {"message table inside itself", R"((function() local m = {4} m[2] = {"m", m} return m end)())"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(protocol.RegisterProtocol(4, Eval(c.chunk)), std::runtime_error);
        EXPECT_EQ(protocol.TryGetProtocolTemplate(4), nullptr);
    }
    Register(4, R"({4, {"v","int8"}})");
    EXPECT_EQ(Hex(Encode(4, "{v=2}")), "02");
}

TEST_F(ProtocolCodecTest, SameStructureTwiceIsNotACycle) {
    Register(5, R"((function() local p = {{"x","int8"}} return {5, {"a", p}, {"b", p}} end)())");
    EXPECT_EQ(Hex(Encode(5, "{a={x=1}, b={x=2}}")), "01 02");
}

// Structure tables are dropped after registration; a later nested table may live where an
// earlier one did, and must not be taken for it.
TEST_F(ProtocolCodecTest, StructureKeysOutliveTheirTables) {
    for (int id = 10; id < 30; ++id) {
        const char* type = id % 2 ? "string" : "int8";
        std::string chunk = "{";
        chunk.append(std::to_string(id)).append(R"(, {"s", {{"v",")").append(type).append(R"("}}}})");
        Register(id, chunk);
        env.DoString("collectgarbage() collectgarbage()", "gc");
    }
    EXPECT_EQ(Hex(Encode(10, "{s={v=1}}")), "01");
    EXPECT_EQ(Hex(Encode(29, "{s={v='a'}}")), "00 01 61");
}

TEST_F(ProtocolCodecTest, BodyThatDoesNotDecodeIsLoggedAndGivesNothing) {
    struct DecodeCase {
        const char* what;
        const char* fields;
        std::string body;
    };
    const DecodeCase cases[] = {
        {"short int32", R"({"v","int32"})", Bytes({0, 0, 1})},
        {"empty body with fields", R"({"v","int8"})", ""},
        {"negative string count", R"({"v","string"})", Bytes({0xFF, 0xFF})},
        {"string longer than the body", R"({"v","string"})", Bytes({0, 3, 'a', 'b'})},
        {"repeated items past the end", R"({"v","int16",nil,true})", Bytes({0, 2, 0, 1})},
        {"nested past the end", R"({"s",{{"a","int8"},{"b","int8"}}})", Bytes({1})},
    };
    std::int32_t id = 300;
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Register(id, std::string("{") + std::to_string(id) + "," + c.fields + "}");
        const int top = lua_gettop(env.State());
        EXPECT_FALSE(protocol.DecodeMsgToLuaTable(id, c.body).has_value());
        EXPECT_EQ(lua_gettop(env.State()), top) << "the half-built tables are gone";
        EXPECT_EQ(log.Count(engine::LogType::Log, "msg [" + std::to_string(id) + "] decode fail,"), 1);
        ++id;
    }
}

// A template keeps its field names as strings of the environment it decoded in last: another
// environment, or a new one once that one is gone, is given names of its own, with no warning.
TEST_F(ProtocolCodecTest, EveryEnvironmentDecodesWithNamesOfItsOwn) {
    auto first = std::make_unique<engine::LuaEnv>();
    engine::LuaEnv second;
    engine::LuaEnv* decodingIn = first.get();
    Protocol decoder{[&decodingIn] { return decodingIn; }};
    decoder.RegisterProtocol(7, Eval(R"({7, {"hp","int8"}, {"at",{{"x","int8"},{"y","int8"}}}})"));
    auto decodesIn = [&](engine::LuaEnv& where) {
        decodingIn = &where;
        const std::optional<engine::LuaTable> decoded = decoder.DecodeMsgToLuaTable(7, Bytes({5, 1, 2}));
        if (!decoded) return false;
        where.Global().Set("msg", *decoded);
        const char* check =
            "local count = 0 for _ in pairs(msg) do count = count + 1 end "
            "return count == 2 and msg.hp == 5 and msg.at.x == 1 and msg.at.y == 2";
        return std::get<bool>(where.DoString(check, "check").at(0));
    };
    EXPECT_TRUE(decodesIn(*first));
    EXPECT_TRUE(decodesIn(*first)) << "again, with the names it made";
    EXPECT_TRUE(decodesIn(second)) << "in another live environment";
    EXPECT_TRUE(decodesIn(*first)) << "and back";
    first.reset();
    engine::LuaEnv third;
    EXPECT_TRUE(decodesIn(third)) << "after the environment that made them is gone";
    EXPECT_EQ(log.Count(engine::LogType::Warning, "Lua handle"), 0);
}

TEST_F(ProtocolCodecTest, NegativeRepeatedCountDecodesEmpty) {
    Register(6, R"({6, {"v","int8",nil,true}, {"w","int8"}})");
    EXPECT_TRUE(DecodesTo(6, Bytes({0xFF, 0xFE, 9}), "next(msg.v) == nil and msg.w == 9"));
}

}  // namespace
}  // namespace Qolibs
