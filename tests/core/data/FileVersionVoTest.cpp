// The file-list record holds its texts compactly (a digest of MD5 form as 16 bytes): every text
// must still read back as given, null apart from "", through copies, the object file and JSON.
#include "core/data/FileVersionVo.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>

#include "core/io/BinaryUtil.h"

namespace {

using Qolibs::BinaryUtil;
using Qolibs::FileVersionVo;
using Text = std::optional<std::string>;

// Texts on both sides of the digest form: 32 lowercase hexadecimal digits.
const Text kTexts[] = {
    std::nullopt,
    "",
    "a",
    "d41d8cd98f00b204e9800998ecf8427e",
    "00000000000000000000000000000000",
    "ffffffffffffffffffffffffffffffff",
    "D41D8CD98F00B204E9800998ECF8427E",   // upper case is kept as given
    "d41d8cd98f00b204e9800998ecf8427",    // one digit short
    "d41d8cd98f00b204e9800998ecf8427e0",  // one digit more
    "d41d8cd98f00b204e9800998ecf8427g",   // not a digit at the end
    "g41d8cd98f00b204e9800998ecf8427e",   // nor at the start
    std::string("d41d8cd98f00b204\0e9800998ecf842", 32),
    "arts/ui/panel_3/sprite_12.k",
    "文件/名字.k",
};

FileVersionVo WithEveryText(const Text& text) {
    FileVersionVo vo;
    vo.Name = text;
    vo.CheckMd5 = text;
    vo.FileMd5 = text;
    vo.ZipName = text;
    return vo;
}

void ExpectEveryText(const FileVersionVo& vo, const Text& text) {
    EXPECT_EQ(Text(vo.Name), text);
    EXPECT_EQ(Text(vo.CheckMd5), text);
    EXPECT_EQ(Text(vo.FileMd5), text);
    EXPECT_EQ(Text(vo.ZipName), text);
    EXPECT_EQ(vo.CheckMd5.value_or("fallback"), text.value_or("fallback"));
    EXPECT_EQ(vo.Name.value_or("fallback"), text.value_or("fallback"));
}

TEST(FileVersionVoTest, EveryTextReadsBackAsGivenThroughCopiesObjectFilesAndJson) {
    for (const Text& text : kTexts) {
        SCOPED_TRACE(text.value_or("(null)"));
        const FileVersionVo vo = WithEveryText(text);
        ExpectEveryText(vo, text);
        const FileVersionVo copy = vo;
        ExpectEveryText(copy, text);
        EXPECT_EQ(copy, vo);

        BinaryUtil::Dictionary<FileVersionVo> list;
        list.Add("key", vo);
        const auto read = BinaryUtil::FromObjectBytes<FileVersionVo>(BinaryUtil::ToObjectBytes(list));
        ASSERT_NE(read.Find("key"), nullptr);
        ExpectEveryText(*read.Find("key"), text);
        const auto json = BinaryUtil::DeserializeStringToDictionary<FileVersionVo>(BinaryUtil::SerializeDictionaryToJsonString(list));
        ASSERT_NE(json.Find("key"), nullptr);
        ExpectEveryText(*json.Find("key"), text);
    }
}

// The reader fills one record from entry to entry: no text may stay behind from the entry before.
TEST(FileVersionVoTest, EachEntryOfAListReadsItsOwnTexts) {
    BinaryUtil::Dictionary<FileVersionVo> list;
    for (const Text& text : kTexts) list.Add(std::to_string(list.Count()), WithEveryText(text));
    for (auto it = std::rbegin(kTexts); it != std::rend(kTexts); ++it) list.Add(std::to_string(list.Count()), WithEveryText(*it));
    const auto read = BinaryUtil::FromObjectBytes<FileVersionVo>(BinaryUtil::ToObjectBytes(list));
    ASSERT_EQ(read.Count(), list.Count());
    for (const auto& [key, vo] : list) {
        SCOPED_TRACE(key);
        ASSERT_NE(read.Find(key), nullptr);
        EXPECT_EQ(*read.Find(key), vo);
    }
}

// Comparisons answer as those of the texts: null equals only null, and a digest never equals a
// text that differs from it in case or length.
TEST(FileVersionVoTest, TextsCompareAsTheTextsTheyHold) {
    for (const Text& a : kTexts) {
        for (const Text& b : kTexts) {
            SCOPED_TRACE(a.value_or("(null)") + " / " + b.value_or("(null)"));
            const FileVersionVo left = WithEveryText(a);
            const FileVersionVo right = WithEveryText(b);
            EXPECT_EQ(left.CheckMd5 == right.CheckMd5, a == b);
            EXPECT_EQ(left.Name == right.Name, a == b);
            EXPECT_EQ(left.CheckMd5 == b, a == b);
            EXPECT_EQ(left.ZipName == b, a == b);
            if (b) {
                EXPECT_EQ(left.FileMd5 == *b, a == b);
            }
        }
    }
}

}  // namespace
