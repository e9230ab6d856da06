/*
 * Converts Lua tables to JSON objects whose members are all text, and checks the wording, the
 * order and the refused keys. Tables are built by running small chunks in a LuaEnv that belongs to
 * the fixture. They are handles into that environment and lose their content once it is disposed.
 */
#include "core/text/JsonUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/lua/LuaEnv.h"

namespace {

using Qolibs::JsonUtil;

class JsonUtilTest : public ::testing::Test {
protected:
    // Evaluates a table constructor by putting "return" in front of it; a chunk that gives no
    // table makes std::get throw.
    engine::LuaTable Table(const std::string& chunk) {
        const engine::LuaArgs results = env.DoString("return " + chunk, "table");
        return std::get<engine::LuaTable>(results.at(0));
    }
    engine::LuaEnv env;
};

TEST_F(JsonUtilTest, MembersHoldTheTextFormOfEachValue) {
    // Whole floats lose their fraction, so 3.0 reads "3", and 1/3 is cut to 15 significant digits.
    // Nested tables and functions are not converted but replaced by the name of their type.
    const auto data = JsonUtil::GetJsonData(Table(
        "{int = 3, float = 3.0, third = 1/3, small = 1e-5, yes = true, no = false, text = '中文', t = {}, f = print}"));
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"int", "3"},   {"float", "3"},    {"third", "0.333333333333333"}, {"small", "1E-05"}, {"yes", "True"},
                 {"no", "False"}, {"text", "中文"}, {"t", "table"},                 {"f", "function"}};
    EXPECT_EQ(data.size(), std::size(cases));
    for (const auto& c : cases) {
        // The member must be known to exist before data[c.key] reads it.
        ASSERT_TRUE(data.contains(c.key)) << c.key;
        EXPECT_EQ(data[c.key], c.text) << c.key;
    }
}

TEST_F(JsonUtilTest, MembersFollowTheTablesTraversalOrder) {
    const engine::LuaTable table = Table("{b = 1, a = 2, c = 3, d = 4}");
    std::string order;
    // Lua promises no order for string keys, so the expected order is read from the same table and
    // not written down. An object that sorted its keys would fail whenever the traversal is not
    // alphabetical.
    for (const auto& [key, value] : table.Pairs()) order += std::get<std::string>(key);
    const auto data = JsonUtil::GetJsonData(table);
    std::string members;
    for (const auto& [key, value] : data.items()) members += key;
    EXPECT_EQ(members, order);
}

TEST_F(JsonUtilTest, NoTableGivesAnObjectWithoutMembers) {
    EXPECT_EQ(JsonUtil::GetJsonData(engine::LuaTable()).dump(), "{}");
    const engine::LuaTable table = Table("{a = 1}");
    // The handle outlives its environment here and must then count as no table, just like the
    // default one above.
    env.Dispose();
    EXPECT_EQ(JsonUtil::GetJsonData(table).dump(), "{}");
}

TEST_F(JsonUtilTest, KeysThatAreNotStringsThrow) {
    // One bad key is enough: the second table also holds the valid key "a", yet the whole
    // conversion throws.
    for (const char* chunk : {"{1, 2}", "{a = 1, [2.5] = 'x'}", "{[true] = 1}"}) {
        EXPECT_THROW(JsonUtil::GetJsonData(Table(chunk)), std::invalid_argument) << chunk;
    }
}

}  // namespace
