/*
 * Loads small TOML and JSON files into the settings singleton and checks the values, warnings and
 * refusals that follow. The fixture resets the singleton around each test, LoadError turns an
 * exception into its text, and ExpectRefused holds the rules shared by the bad files. A load
 * starts from the defaults, replaces what the file names and changes nothing if it fails. Unknown
 * keys are not failures: they load with a warning.
 */
#include "core/config/Settings.h"

#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "../TempDir.h"
#include "core/errors/SettingsException.h"

namespace {

using Qolibs::Settings;
using Qolibs::SettingsException;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::Instance().Reset(); }
    void TearDown() override { Settings::Instance().Reset(); }

    // A load that succeeds returns a text that no expected message contains, so the caller's check
    // fails with a readable reason.
    std::string LoadError(const std::string& path) {
        try {
            Settings::Instance().LoadFile(path);
        } catch (const SettingsException& e) {
            return e.what();
        }
        return "no exception";
    }

    // The message names the file and the problem in one line and quotes no value of the file;
    // the settings stay as the last good file left them ("goodseed").
    void ExpectRefused(const std::string& path, const char* problem) {
        // The caller must first have loaded a file whose common key seed is "goodseed"; the last
        // check here relies on it.
        const std::string message = LoadError(path);
        EXPECT_NE(message.find("'" + path + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(problem), std::string::npos) << message;
        // Pieces of the values used in the bad files. "secr" also catches a value cut short, and
        // the capital S needs its own entry because the search minds case.
        for (const char* secret : {"secr", "Secretaa", "1234567890"}) {
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_EQ(Settings::Instance().CommonKeySeed(), "goodseed") << "a failed load changed the settings";
    }

    qotest::TempDir mDir;
    qotest::LogCapture mLog;
};

TEST_F(SettingsTest, Defaults) {
    const Settings& settings = Settings::Instance();
    EXPECT_EQ(settings.CommonKeySeed(), "qolibsck");
    EXPECT_EQ(settings.ProtocolKeySeed(), "qolibspk");
    // None of these eight bytes is zero, so the string can be built without a length.
    EXPECT_EQ(settings.DesIV(), std::string("\x12\x34\x56\x78\x90\xab\xcd\xef"));
}

TEST_F(SettingsTest, FileOverridesSomeKeysAndResetRestoresDefaults) {
    Settings::Instance().LoadFile(mDir.Write("a.toml",
                                             "[keys]\n"
                                             "common_key_seed = \"abcdefgh\"\n"
                                             "des_iv = \"00FF10203040506a\"\n"));
    EXPECT_EQ(Settings::Instance().CommonKeySeed(), "abcdefgh");
    EXPECT_EQ(Settings::Instance().ProtocolKeySeed(), "qolibspk");
    // The first byte is zero, so the length must be given. The digits pair up as 00 FF 10 20 30 40
    // 50 6a, and the file mixes upper and lower case on purpose.
    EXPECT_EQ(Settings::Instance().DesIV(), std::string("\x00\xff\x10\x20\x30\x40\x50\x6a", 8));

    // A later file starts again from the defaults; dotted keys work as well as tables.
    Settings::Instance().LoadFile(mDir.Write("b.toml", "keys.protocol_key_seed = \"zzzzzzzz\"\n"));
    EXPECT_EQ(Settings::Instance().CommonKeySeed(), "qolibsck");
    EXPECT_EQ(Settings::Instance().ProtocolKeySeed(), "zzzzzzzz");

    Settings::Instance().Reset();
    EXPECT_EQ(Settings::Instance().ProtocolKeySeed(), "qolibspk");
    // Known keys load without a single log line, whether written as tables or dotted.
    EXPECT_TRUE(mLog.Lines().empty());
}

struct BadFile {
    const char* content;
    const char* problem;
};

TEST_F(SettingsTest, BadFilesThrowNamingFileAndProblemButNoValue) {
    // Gives the settings a value that is not the default, so a failed load that reset them would
    // be noticed too.
    Settings::Instance().LoadFile(mDir.Write("good.toml", "[keys]\ncommon_key_seed = \"goodseed\"\n"));
    // Lines and columns count from 1. In the case for column 30, the key and " = " take 18
    // columns, the quoted seed 19 to 28 and the space 29, so the stray character stands at 30. The
    // later cases are well-formed TOML with a wrong type, a wrong length or a character outside
    // the permitted set.
    const BadFile cases[] = {
        {"[keys\ncommon_key_seed = \"secretaa\"", "malformed TOML at line"},
        {"[keys]\ncommon_key_seed = \"secretaa\"\ncommon_key_seed = \"secretaa\"\n", "malformed TOML at line 3"},
        // Table headers that open with a character no key starts with.
        {"[keys]\ncommon_key_seed = \"secretaa\"\n[(8 bytes)]\n", "malformed TOML at line 3"},
        {"[\t?socket]\n", "malformed TOML at line 1"},
        // Characters from U+0080 up outside strings and comments.
        {"[keys]\ncommon_key_seed = \"secretaa\"\n3\xEF\xBB\xBBs = 1\n", "malformed TOML at line 3, column 2"},
        {"[keys]\ncommon_key_seed = \"secretaa\" \xC2\xA1\n", "malformed TOML at line 2, column 30"},
        {"[game]\nreport_game_id = 200'\x07g\xCD\x88 q\n", "malformed TOML at line 2, column 24"},
        {"[keys]\ncommon_key_seed = \"secretaa\\\xC2\xA1\"\n", "malformed TOML at line 2, column 29"},
        {"[keys]\ndes_iv = 1234567890\n", "key 'keys.des_iv' must be a string"},
        {"[keys]\ncommon_key_seed = true\n", "key 'keys.common_key_seed' must be a string"},
        {"[keys]\ndes_iv = \"1234567890abcdeg\"\n", "key 'keys.des_iv' must be 16 hexadecimal digits"},
        {"[keys]\ndes_iv = \"1234567890abcdef00\"\n", "key 'keys.des_iv' must be 16 hexadecimal digits"},
        {"[keys]\nprotocol_key_seed = \"Secretaa\"\n", "key 'keys.protocol_key_seed' must be 8 lower-case letters"},
        {"[keys]\nprotocol_key_seed = \"secret\"\n", "key 'keys.protocol_key_seed' must be 8 lower-case letters"},
    };
    for (const auto& c : cases) ExpectRefused(mDir.Write("bad.toml", c.content), c.problem);
}

TEST_F(SettingsTest, TextFromU0080UpLoadsInStringsAndComments) {
    Settings::Instance().LoadFile(mDir.Write("text.toml", "# réglages ¡\n[game]\ndefault_language = \"中文 \\\" ﻻ\" # ﻻ\n"
                                                          "[keys]\ncommon_key_seed = 'literals' # ok\n"));
    // The escaped quote is decoded, and the comment after the value is left out.
    EXPECT_EQ(Settings::Instance().DefaultLanguage(), "中文 \" ﻻ");

    // After a line-ending backslash, in a literal string, and in a multi-line one ending in quotes.
    const std::pair<const char*, const char*> values[] = {
        {"\"\"\"zh\\\n  \xEF\xBB\xBE\"\"\"", "zh\xEF\xBB\xBE"},
        {"'C:\\语言\\\"é\"'", "C:\\语言\\\"é\""},
        {"'''ﻻ''''", "ﻻ'"},
    };
    // The backslash at the line end swallows the break and the indent after it, so "zh" joins the
    // next character. In single quotes a backslash is an ordinary character and stays. Of four
    // closing quotes, three end the string and the first belongs to the value.
    for (const auto& [toml, value] : values) {
        Settings::Instance().LoadFile(mDir.Write("text.toml", std::string("[game]\ndefault_language = ") + toml + "\n"));
        EXPECT_EQ(Settings::Instance().DefaultLanguage(), value) << toml;
    }
}

TEST_F(SettingsTest, MissingOrUnreadableFileThrows) {
    const std::string missing = mDir.File("none.toml");
    EXPECT_EQ(LoadError(missing), "settings file '" + missing + "': not found");
    const std::string folder = mDir.File("");
    // An empty name gives the path of the folder itself, which exists but is no file.
    EXPECT_NE(LoadError(folder).find("not a regular file"), std::string::npos);
}

TEST_F(SettingsTest, UnknownKeysWarnWithTheKeyOnly) {
    const std::string path = mDir.Write("u.toml",
                                        "[keys]\n"
                                        "extra_secret = \"topsecret\"\n"
                                        "[other]\n"
                                        "nested = { deep = \"topsecret\" }\n"
                                        "keys2 = [\"topsecret\"]\n");
    Settings::Instance().LoadFile(path);
    const auto lines = mLog.Lines();
    // An inline table is followed down to its inner key, while an array counts as one key. The
    // warnings do not follow the file: "keys2" is reported before "nested", which stands above it.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "settings file '" + path + "': unknown key 'keys.extra_secret'");
    EXPECT_EQ(lines[1].text, "settings file '" + path + "': unknown key 'other.keys2'");
    EXPECT_EQ(lines[2].text, "settings file '" + path + "': unknown key 'other.nested.deep'");
    for (const auto& line : lines) {
        EXPECT_EQ(line.type, engine::LogType::Warning);
        EXPECT_EQ(line.text.find("topsecret"), std::string::npos);
    }
}

TEST_F(SettingsTest, LayerNamesAreLayerNamePairsAboveTheBuiltIns) {
    using Names = std::vector<std::pair<int, std::string>>;
    // Without a file the list is empty; it holds just the names a file adds.
    EXPECT_EQ(Settings::Instance().LayerNames(), Names{});
    Settings::Instance().LoadFile(mDir.Write("l.toml", "physics.layer_names = \"8=Ground,31=Air Wall,3=Three\"\n"));
    // The pairs keep the order of the file and are not sorted by number. A space inside a name is
    // kept.
    EXPECT_EQ(Settings::Instance().LayerNames(), (Names{{8, "Ground"}, {31, "Air Wall"}, {3, "Three"}}));

    // 31 is accepted above and 32 is not, and 3 is free where 4 is refused. The others lack a
    // name, a number or the equals sign, end in a comma or use a layer that is no number.
    for (const char* bad : {"4=Lava", "32=Beyond", "8=", "=Ground", "8Ground", "8=Ground,", "x=Ground", "100=Far"}) {
        const std::string message = LoadError(mDir.Write("bad.toml", std::string("physics.layer_names = \"") + bad + "\"\n"));
        EXPECT_NE(message.find("key 'physics.layer_names' must be layer=name entries"), std::string::npos) << bad;
    }
}

TEST_F(SettingsTest, TheGpuDeviceIsAutoGlOrCpu) {
    using engine::GpuDeviceChoice;
    EXPECT_EQ(Settings::Instance().GpuDevice(), GpuDeviceChoice::Auto);
    // Each load begins from the defaults, so no choice carries over from the round before.
    for (const auto& [text, choice] : {std::pair{"gl", GpuDeviceChoice::Gl}, std::pair{"cpu", GpuDeviceChoice::Cpu},
                                       std::pair{"auto", GpuDeviceChoice::Auto}}) {
        Settings::Instance().LoadFile(mDir.Write("g.toml", std::string("[gpu]\ndevice = \"") + text + "\"\n"));
        EXPECT_EQ(Settings::Instance().GpuDevice(), choice) << text;
    }
    // The match minds case, and an empty value is an error rather than a way to ask for the
    // default.
    for (const char* bad : {"GL", "opengl", ""}) {
        const std::string message = LoadError(mDir.Write("bad.toml", std::string("gpu.device = \"") + bad + "\"\n"));
        EXPECT_NE(message.find("key 'gpu.device' must be \"auto\", \"gl\" or \"cpu\""), std::string::npos) << bad;
    }
}

TEST_F(SettingsTest, AFileThatOpensWithABraceIsReadAsJsonWithTheSameKeys) {
    // The byte order mark, the space and the line break ahead of the brace are skipped before the
    // format is decided.
    Settings::Instance().LoadFile(mDir.Write("s.json",
                                             "\xEF\xBB\xBF \n {\"keys\": {\"common_key_seed\": \"abcdefgh\"},\n"
                                             "  \"log\": {\"xor_byte\": 128}, \"game\": {\"is_load_ab\": true},\n"
                                             "  \"socket.wpe_key_step\": 3}\n"));
    EXPECT_EQ(Settings::Instance().CommonKeySeed(), "abcdefgh");
    EXPECT_EQ(Settings::Instance().ProtocolKeySeed(), "qolibspk") << "keys the file leaves out keep their defaults";
    EXPECT_EQ(Settings::Instance().LogXorByte(), 128);
    EXPECT_TRUE(Settings::Instance().IsLoadAB());
    EXPECT_EQ(Settings::Instance().WpeKeyStep(), 3) << "a dotted name reads as its table's key";
    EXPECT_TRUE(mLog.Lines().empty());

    // A file of the same keys in TOML that starts with anything else is still TOML.
    Settings::Instance().LoadFile(mDir.Write("s.toml", "# {\"keys\": {}}\nkeys.common_key_seed = \"tomltoml\"\n"));
    // The first character is "#", so the braces inside the comment do not make this JSON.
    EXPECT_EQ(Settings::Instance().CommonKeySeed(), "tomltoml");
}

TEST_F(SettingsTest, BadJsonThrowsNamingFileAndProblemButNoValue) {
    // Well-formed JSON nested 100000 levels deep, so depth is its one fault. It must be refused
    // with a message, not exhaust the stack. The string has to outlive the table, which keeps a
    // bare pointer to its characters.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    Settings::Instance().LoadFile(mDir.Write("good.json", "{\"keys\": {\"common_key_seed\": \"goodseed\"}}"));
    // In the first case the text is 40 characters long and lacks a brace, so the error is at
    // column 41, just past the end. In the third, the first object closes at column 41 and the
    // extra one opens at 43. 18446744073709551615 is the largest unsigned 64-bit number and is
    // refused as an integer setting, as 16.5 is.
    const BadFile cases[] = {
        {"{\"keys\": {\"common_key_seed\": \"secretaa\"}", "malformed JSON at line 1, column 41"},
        {"{\"keys\": {\n  \"common_key_seed\": \"secretaa\",\n}}", "malformed JSON at line 3, column 1"},
        {"{\"keys\": {\"common_key_seed\": \"secretaa\"}} {}", "malformed JSON at line 1, column 43"},
        {"{\"keys\": {\"common_key_seed\": \"secr\xC3\"}}", "malformed JSON at line 1"},
        {"{\"keys\": {\"des_iv\": 1234567890}}", "key 'keys.des_iv' must be a string"},
        {"{\"keys\": {\"common_key_seed\": null}}", "key 'keys.common_key_seed' must be a string"},
        {"{\"log\": {\"xor_byte\": 16.5}}", "key 'log.xor_byte' must be an integer"},
        {"{\"log\": {\"xor_byte\": 18446744073709551615}}", "key 'log.xor_byte' must be an integer"},
        {"{\"game\": {\"is_load_ab\": \"true\"}}", "key 'game.is_load_ab' must be a boolean"},
        {"{\"keys\": {\"protocol_key_seed\": \"Secretaa\"}}", "key 'keys.protocol_key_seed' must be 8 lower-case letters"},
        {deep.c_str(), "objects nested deeper than 256"},
    };
    for (const auto& c : cases) ExpectRefused(mDir.Write("bad.json", c.content), c.problem);

    const std::string path = mDir.Write("u.json", "{\"keys\": {\"extra\": \"topsecret\"}, \"other\": [\"topsecret\"]}");
    Settings::Instance().LoadFile(path);
    const auto lines = mLog.Lines();
    // The capture has run since the test began, so two lines also show that the refused files
    // logged nothing: they report through the exception alone.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "settings file '" + path + "': unknown key 'keys.extra'");
    EXPECT_EQ(lines[1].text, "settings file '" + path + "': unknown key 'other'");
}

}  // namespace
