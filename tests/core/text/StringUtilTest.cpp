/*
 * Checks text helpers: splitting, bzip2 compression wrapped in Base64, a flat key and value
 * parser, and HTML escaping in both directions. Most expectations are fixed tables, but
 * compression and HTML are also compared with outside tools, since a round trip alone would hide
 * an error shared by both directions. Those tests run the tools through Shell on files in a
 * temporary folder and are skipped where a tool is not installed.
 */
#include "core/text/StringUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../TempDir.h"
#include "core/crypto/Base64.h"
#include "engine/text/FormatException.h"
#include "support/ToolRun.h"

namespace {

using qotest::HaveTool;
using qotest::Shell;

using Qolibs::StringUtil;
using Strings = std::vector<std::string>;

// Several bzip2 blocks of 500,000 bytes, with enough variety that the blocks differ.
std::string LargeText() {
    std::string text;
    // The modulus is prime, so the numbers do not repeat before i reaches 100003. At about 18
    // bytes a line the loop ends near i = 67,000, where i * 7919 is roughly 530 million and still
    // fits an int.
    for (int i = 0; text.size() < 1'200'000; ++i) text += "line " + std::to_string(i * 7919 % 100003) + " 中文\n";
    return text;
}

TEST(StringUtilTest, SplitWithStringKeepsEmptyParts) {
    const struct {
        std::string source, separator;
        Strings parts;
    } cases[] = {
        {"a,b,", ",", {"a", "b", ""}},
        {"abc", ",", {"abc"}},
        {",a", ",", {"", "a"}},
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {"a--b--c", "--", {"a", "b", "c"}},
        // The search goes on after the whole separator, so occurrences never overlap.
        {"aaa", "aa", {"", "a"}},
        {"x中文y中文", "中文", {"x", "y", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::SplitWithString(c.source, c.separator), c.parts) << c.source;
    // An empty separator would match everywhere without moving forward, so it is refused.
    EXPECT_THROW(StringUtil::SplitWithString("abc", ""), std::invalid_argument);
}

TEST(StringUtilTest, CompressedTextRoundTrips) {
    // Empty text stays empty in both directions and is not turned into an empty bzip2 stream.
    EXPECT_EQ(StringUtil::CompressStr(""), "");
    EXPECT_EQ(StringUtil::DeCompressStr(""), "");
    // The set covers a single byte, multi-byte characters, a zero byte inside the text, a long run
    // of one character and input larger than one block. The explicit length of 10 is what keeps
    // the part after the zero byte.
    for (const std::string& text : {std::string("a"), std::string("hello, world"), std::string("中文和English混合 ✓ 😀"),
                                    std::string("nul\0inside", 10), std::string(100'000, 'x'), LargeText()}) {
        const std::string compressed = StringUtil::CompressStr(text);
        // A bzip2 stream starts with "BZh" and a level digit, and level 5 means blocks of 500,000
        // bytes.
        EXPECT_EQ(Qolibs::Base64::Decode(compressed).substr(0, 4), "BZh5") << "block size level 5";
        EXPECT_EQ(StringUtil::DeCompressStr(compressed), text) << text.substr(0, 20);
    }
}

TEST(StringUtilTest, DamagedCompressedTextThrows) {
    const std::string bytes = Qolibs::Base64::Decode(StringUtil::CompressStr("some text worth compressing, some text"));
    std::string flipped = bytes;
    // Changes four bits of a byte in the middle, behind the header, so the damage has to be found
    // while the data is being decoded or by its checksum.
    flipped[bytes.size() / 2] ^= 0x55;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"truncated", bytes.substr(0, bytes.size() - 6)},
        {"header only", bytes.substr(0, 4)},
        {"not bzip2", "plain bytes that are no bzip2 stream"},
        {"flipped byte", flipped},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(StringUtil::DeCompressStr(Qolibs::Base64::Encode(c.bytes)), std::runtime_error) << c.what;
    }
    EXPECT_THROW(StringUtil::DeCompressStr("not*base64"), engine::FormatException);
}

TEST(StringUtilTest, DecompressionIsBounded) {
    // 80 MiB of zeros compress to a few hundred bytes; expanding them must stop at the bound.
    const std::string bomb = StringUtil::CompressStr(std::string(80u << 20, '\0'));
    // Shows that the input itself is tiny, so the refusal below must come from counting the bytes
    // produced and not from the input's size.
    ASSERT_LT(bomb.size(), 4096u);
    EXPECT_THROW(StringUtil::DeCompressStr(bomb), std::length_error);
}

class StringUtilBzip2ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!HaveTool("bzip2")) GTEST_SKIP() << "bzip2 command not available";
    }
    qotest::TempDir dir;
};

TEST_F(StringUtilBzip2ToolTest, ReadsTheToolsOutput) {
    // The short text fits in one block, while the large one makes the tool write several, which
    // the reader has to join.
    for (const std::string& text : {std::string("中文 text from the bzip2 tool"), LargeText()}) {
        const std::string plain = dir.Write("plain.txt", text);
        const qotest::ToolRun run = Shell("bzip2 -5 -c '" + plain + "'");
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(StringUtil::DeCompressStr(Qolibs::Base64::Encode(run.output)), text);
    }
}

TEST_F(StringUtilBzip2ToolTest, ToolReadsOurOutput) {
    for (const std::string& text : {std::string("中文 text for the bzip2 tool"), LargeText()}) {
        // The tool expects raw bzip2, so the Base64 layer is removed before the file is written.
        const std::string packed = dir.Write("packed.bz2", Qolibs::Base64::Decode(StringUtil::CompressStr(text)));
        const qotest::ToolRun run = Shell("bzip2 -d -c '" + packed + "'");
        ASSERT_EQ(run.status, 0);
        EXPECT_EQ(run.output, text);
    }
}

TEST(StringUtilTest, PraseJsonReadsFlatText) {
    // Braces and single quotes are dropped, which leaves hasNotch:1,notchHeight:80. That is split
    // at the commas and then at the colons.
    const auto notch = StringUtil::PraseJson("{'hasNotch':'1','notchHeight':'80'}");
    ASSERT_EQ(notch.Count(), 2u);
    EXPECT_EQ(*notch.Find("hasNotch"), "1");
    EXPECT_EQ(*notch.Find("notchHeight"), "80");

    // Characters are only removed, never trimmed or unquoted; parts after a second ":" are lost.
    const auto raw = StringUtil::PraseJson("{ \"a\" : b ,c:d:e,f:}");
    // Copying into a vector compares the order of the entries as well as their content. Double
    // quotes and blanks remain in the keys, "c:d:e" keeps only "d", and "f:" is accepted with an
    // empty value because its colon is there.
    std::vector<std::pair<std::string, std::string>> entries(raw.begin(), raw.end());
    const std::vector<std::pair<std::string, std::string>> expected = {{" \"a\" ", " b "}, {"c", "d"}, {"f", ""}};
    EXPECT_EQ(entries, expected);
}

TEST(StringUtilTest, PraseJsonRejectsPiecesWithoutValueAndRepeatedKeys) {
    // Each text contains a piece without a colon. For "" and "{}" it is the one empty piece that
    // remains, and for "{a:1,}" the empty piece after the comma.
    for (const char* text : {"", "{}", "{a:1,}", "{a:1,b}"}) {
        EXPECT_THROW(StringUtil::PraseJson(text), std::out_of_range) << text;
    }
    // The quotes are removed before the keys are compared, so a and 'a' are the same key.
    EXPECT_THROW(StringUtil::PraseJson("{a:1,'a':2}"), std::invalid_argument);
}

TEST(StringUtilTest, HtmlEncode) {
    // Control characters up to U+009F are kept, and from U+00A0 on characters become decimal
    // references. The emoji gives the single number 128512, not one for each half of a surrogate
    // pair.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"plain text 123", "plain text 123"},
        {"<a href=\"x\">'&'</a>", "&lt;a href=&quot;x&quot;&gt;&#39;&amp;&#39;&lt;/a&gt;"},
        {"\t\n\x7f\xc2\x80\xc2\x9f", "\t\n\x7f\xc2\x80\xc2\x9f"},
        {"\xc2\xa0\xc3\xa9\xc3\xbf\xc4\x80", "&#160;&#233;&#255;&#256;"},
        {"中文", "&#20013;&#25991;"},
        {"😀", "&#128512;"},
        // Bytes that are no UTF-8 pass through untouched.
        {"a\xff\xc3z", "a\xff\xc3z"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(StringUtil::HtmlEncode(text), encoded) << text;
}

TEST(StringUtilTest, HtmlDecode) {
    // Names are case-sensitive, so &lt; is decoded and &LT; is not. Numbers must name a real
    // character: 1114111 is the last one, and 1114112 and the surrogates from 55296 stay as
    // written. Signs and blanks are accepted in decimal form only. Decoding makes one pass, so
    // "&amp;lt;" ends as "&lt;". In "&&lt;;" the first "&" is given up as soon as the second
    // appears.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"&lt;&gt;&amp;&quot;&apos;&#39;", "<>&\"''"},
        {"&nbsp;&eacute;&notin;&not;&euro;&Omega;&thetasym;&zwnj;", "\xc2\xa0é∉¬€Ω" "\xcf\x91" "\xe2\x80\x8c"},
        {"&#65;&#x41;&#X42;&#00065;&#x0041;&#x00000000041;", "AABAAA"},
        {"&#x1F600;&#128512;&#1114111;", "😀😀\xf4\x8f\xbf\xbf"},
        // Blanks and a sign around a decimal number are read as the platform reads integers.
        {"&# 65;&#65 ;&#+66;&#-0;", std::string("AAB\0", 4)},
        // Not references: they stay as written.
        {"&LT;&AMP;&noti;&lt&#;&#x;&#xZZ;&#-1;&#x+1;&#x 41;", "&LT;&AMP;&noti;&lt&#;&#x;&#xZZ;&#-1;&#x+1;&#x 41;"},
        {"&#1114112;&#55296;&#xD800;&#xDFFF;&#2147483648;&#9999999999999;",
         "&#1114112;&#55296;&#xD800;&#xDFFF;&#2147483648;&#9999999999999;"},
        // A reference ends at the first ";" unless another "&" comes first.
        {"&&lt;;", "&<;"},
        {"a&b &c; &amp", "a&b &c; &amp"},
        {"&amp;lt;", "&lt;"},
    };
    for (const auto& [text, decoded] : cases) EXPECT_EQ(StringUtil::HtmlDecode(text), decoded) << text;
}

TEST(StringUtilTest, HtmlEncodeThenDecodeGivesTheText) {
    // The texts already contain references. Encoding turns their "&" into "&amp;", so a single
    // decoding brings back the reference and not the character it names.
    for (const std::string text : {"<p class='x'>Tom & \"Jerry\"</p>", "中文 ©® ½ &amp; 😀", "&#65;&lt;"}) {
        EXPECT_EQ(StringUtil::HtmlDecode(StringUtil::HtmlEncode(text)), text);
    }
}

// The platform's own web utility, run under mono, is the reference for both directions.
TEST(StringUtilTest, HtmlReferencesMatchThePlatform) {
    if (!HaveTool("mcs") || !HaveTool("mono")) GTEST_SKIP() << "mcs or mono not available";
    qotest::TempDir dir;
    // Reads one hex-coded text from each line and prints its encoded and decoded forms, again in
    // hex and separated by a blank. Hex keeps tabs, carriage returns and non-ASCII characters from
    // being altered by line reading or the console.
    const std::string source = dir.Write("Html.cs", R"(
using System;
using System.IO;
using System.Net;
using System.Text;
class Html {
    static string Hex(string s) {
        var sb = new StringBuilder();
        foreach (byte b in Encoding.UTF8.GetBytes(s)) sb.Append(b.ToString("x2"));
        return sb.ToString();
    }
    static void Main(string[] args) {
        foreach (var line in File.ReadAllLines(args[0])) {
            var bytes = new byte[line.Length / 2];
            for (int i = 0; i < bytes.Length; i++) bytes[i] = Convert.ToByte(line.Substring(2 * i, 2), 16);
            var text = Encoding.UTF8.GetString(bytes);
            Console.WriteLine(Hex(WebUtility.HtmlEncode(text)) + " " + Hex(WebUtility.HtmlDecode(text)));
        }
    }
})");
    const std::vector<std::string> inputs = {
        "<tag attr=\"v\" other='w'>Tom & Jerry</tag>",
        "\t\r\x7f\xc2\x80\xc2\x9f\xc2\xa0\xc2\xa9\xc3\xbf\xc4\x80 中文 😀 ＜＞",
        "&lt;&gt;&amp;&quot;&apos;&nbsp;&copy;&OElig;&Yuml;&fnof;&piv;&thetasym;&lArr;&zwj;&rlm;&euro;&frac34;&sup2;",
        "&LT;&Amp;&noti;&lt&#;&#x;&#xZZ;&&lt;;a&b &c;",
        "&#65;&#x41;&#X42;&#00065;&#x1F600;&#128512;&#1114111;&#1114112;&#55296;&#xD800;",
        "&# 65;&#65 ;&#+66;&#-1;&#x+1;&#x 41;&#2147483647;&#2147483648;&#-2147483648;&#x7FFFFFFF;&#xFFFFFFFF;",
    };
    std::string hexLines;
    for (const std::string& input : inputs) {
        // The unsigned type matters: a negative char would be widened and print more than two
        // digits, and hex[3] has room for just two and the terminator.
        for (unsigned char c : input) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", c);
            hexLines += hex;
        }
        hexLines += '\n';
    }
    const std::string listing = dir.Write("inputs.txt", hexLines);
    const std::string program = dir.File("Html.exe");
    // The compiler's messages are discarded, so its exit status is the only sign that the program
    // was built.
    ASSERT_EQ(Shell("mcs -out:'" + program + "' '" + source + "' >/dev/null 2>&1").status, 0);
    const qotest::ToolRun run = Shell("mono '" + program + "' '" + listing + "'");
    ASSERT_EQ(run.status, 0);

    auto fromHex = [](const std::string& hex) {
        std::string bytes;
        // Takes two digits at a time; the bound i + 1 keeps a leftover single digit from being
        // read as a byte.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        return bytes;
    };
    std::istringstream lines(run.output);
    for (const std::string& input : inputs) {
        std::string encoded, decoded;
        // The program writes one pair for each input in the same order, so reading by blanks stays
        // in step as long as no field is empty. The assertion ends the test if the output runs
        // short.
        ASSERT_TRUE(lines >> encoded >> decoded) << input;
        EXPECT_EQ(StringUtil::HtmlEncode(input), fromHex(encoded)) << input;
        EXPECT_EQ(StringUtil::HtmlDecode(input), fromHex(decoded)) << input;
    }
}

}  // namespace
