// The object-file reader against the writer, and against streams built to hurt it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/serial/NrbfBytes.h"
#include "engine/serial/NrbfException.h"
#include "engine/serial/NrbfFormat.h"
#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "engine/support/TempDir.h"

namespace {

using engine::NrbfClass;
using engine::NrbfEntries;
using engine::NrbfKind;
using engine::NrbfReader;
using engine::NrbfRecord;
using engine::NrbfWriter;

const std::string kLibrary = "Qolibs, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

const NrbfClass kItem{"Qolibs.Item",
                      {{"Name", NrbfKind::String},
                       {"Size", NrbfKind::Int64},
                       {"Kind", NrbfKind::Int32},
                       {"Core", NrbfKind::Boolean},
                       {"Depends", NrbfKind::StringList}}};

NrbfRecord Item(std::optional<std::string> name, std::int64_t size, engine::NrbfStringList depends) {
    return {std::move(name), size, std::int32_t{-7}, true, std::move(depends)};
}

NrbfEntries Items() {
    return {{"a", Item("a", 5'000'000'000, std::vector<std::string>{"x", "y", "x"})},
            {"b", Item(std::nullopt, -1, std::nullopt)},
            {"c", Item("", 0, std::vector<std::string>{})},
            {"d", Item("d", 1, std::vector<std::string>{})}};
}

std::string Write(const NrbfEntries& entries, const NrbfClass* valueClass = &kItem) {
    return NrbfWriter::WriteDictionary(entries, valueClass, kLibrary);
}

TEST(NrbfTest, ReadsBackWhatItWrites) {
    const NrbfEntries strings{{"k", "v"}, {"键", "k"}, {"", ""}};
    EXPECT_EQ(NrbfReader::ReadDictionary(Write(strings, nullptr), nullptr), strings);
    EXPECT_EQ(NrbfReader::ReadDictionary(Write(Items()), &kItem), Items());
    EXPECT_TRUE(NrbfReader::ReadDictionary(Write({}), &kItem).empty());
    EXPECT_EQ(NrbfReader::DictionaryValueType(Write(Items())), "Qolibs.Item");
    EXPECT_EQ(NrbfReader::DictionaryValueType(Write(strings, nullptr)), "System.String");
}

TEST(NrbfTest, AcceptsAnyLibraryName) {
    const std::string other = "Other.Tools, Version=3.1.0.0, Culture=neutral, PublicKeyToken=0123456789abcdef";
    const std::string bytes = NrbfWriter::WriteDictionary(Items(), &kItem, other);
    EXPECT_EQ(NrbfReader::ReadDictionary(bytes, &kItem), Items());
}

TEST(NrbfTest, WriterRefusesValuesOutsideTheClass) {
    EXPECT_THROW(Write({{"a", "text"}}), engine::NrbfException);
    EXPECT_THROW(Write({{"a", NrbfRecord{std::int32_t{1}}}}), engine::NrbfException);
    EXPECT_THROW(Write({{"a", "x"}, {"a", "y"}}, nullptr), engine::NrbfException);
}

// Replaces the one occurrence of `from`; a case whose marker is not unique is a broken case.
std::string Patch(std::string bytes, const std::string& from, const std::string& to) {
    const std::size_t at = bytes.find(from);
    EXPECT_NE(at, std::string::npos) << "marker missing";
    EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << "marker not unique";
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

std::string Int32(std::int32_t value) {
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(static_cast<std::uint32_t>(value) >> shift));
    return bytes;
}
std::string Ref(std::int32_t id) { return std::string("\x09").append(Int32(id)); }
std::string Text(const std::string& text) {
    std::string bytes;
    std::size_t length = text.size();
    for (; length >= 0x80; length >>= 7) bytes.push_back(static_cast<char>(length | 0x80));
    bytes.push_back(static_cast<char>(length));
    return bytes + text;
}

// One entry whose record holds a two-item list. Ids: dictionary 1, comparer 2, pair array 3,
// pair -4, library 5, key 6, record 7, its name 8, list 9, items 10, the items' texts 11 and 12.
std::string OneEntry() { return Write({{"KEY1", Item("NAME", 1, std::vector<std::string>{"DEP1", "DEP2"})}}); }

// Records nested in members deeper than any expected shape.
std::string DeepNesting() {
    std::string bytes = std::string("\x00", 1) + Int32(1) + Int32(-1) + Int32(1) + Int32(0);
    for (int depth = 0; depth < 200; ++depth) {
        // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
        bytes += "\x04" + Int32(depth + 1) + Text("N") + Int32(1) + Text("m") + "\x03" + Text("N");
#pragma GCC diagnostic pop
    }
    return bytes;
}

struct Hostile {
    const char* name;
    std::string bytes;
    const NrbfClass* valueClass = &kItem;
};

TEST(NrbfTest, RefusesHostileStreams) {
    const NrbfClass other{"Qolibs.Other", kItem.members};
    NrbfClass renamed = kItem;
    renamed.members[0].name = "Title";
    NrbfClass retyped = kItem;
    retyped.members[1].kind = NrbfKind::Int32;
    const std::string valid = OneEntry();
    const std::string strings = Write({{"KEY1", "VAL1"}}, nullptr);
    // Ids: dictionary 1, comparer 2, pair array 3, pairs -4 and -7, texts 5, 6, 8, 9.
    const std::string twoStrings = Write({{"A", "B"}, {"C", "D"}}, nullptr);
    const std::string pairType = engine::nrbf::PairType("Qolibs.Item, " + kLibrary);
    const std::string listType = engine::nrbf::kListType;
    const std::string stringArray = std::string("\x11") + Int32(10) + Int32(4);
    // The pair array of twoStrings made one longer, with a null or a run of nulls after its pairs.
    const std::string pairsHeader = std::string("\x07").append(Int32(3)).append(1, '\0').append(Int32(1));
    std::string nullPair = Patch(twoStrings, pairsHeader + Int32(2), pairsHeader + Int32(3));
    nullPair.insert(nullPair.size() - 1, "\x0a");

    const Hostile cases[] = {
        {"empty stream", ""},
        {"not an object stream", "\x01" + valid.substr(1)},
        {"unknown stream version", Patch(valid, Int32(-1) + Int32(1), Int32(-1) + Int32(2))},
        {"unknown record class", Write({{"KEY1", Item("NAME", 1, std::nullopt)}}, &other)},
        {"strings where records are expected", strings},
        {"records where strings are expected", valid, nullptr},
        {"a member renamed", Write({{"KEY1", Item("NAME", 1, std::nullopt)}}, &renamed)},
        {"a member of another type",
         Write({{"KEY1", NrbfRecord{std::optional<std::string>("N"), std::int32_t{1}, std::int32_t{1}, true,
                                    engine::NrbfStringList()}}},
               &retyped)},
        {"huge string length", Patch(valid, Text("KEY1"), "\xff\xff\xff\xff\x0f" "KEY1")},
        {"overlong string length", Patch(valid, Text("KEY1"), "\xff\xff\xff\xff\xff\xff\x01" "KEY1")},
        {"huge member count", Patch(valid, Text(listType) + Int32(3), Text(listType) + Int32(0x7fffffff))},
        {"negative member count", Patch(valid, Text(listType) + Int32(3), Text(listType) + Int32(-3))},
        {"huge array of nulls", Patch(valid, stringArray + "\x06" + Int32(11) + Text("DEP1") + "\x06" + Int32(12) + Text("DEP2") + "\x0d\x02",
                                      std::string("\x11") + Int32(10) + Int32(0x7fffffff) + "\x0e" + Int32(0x7fffffff))},
        {"null run past its array", Patch(valid, "\x0d\x02", "\x0d\x03")},
        {"negative null run", Patch(valid, "\x0d\x02", "\x0e" + Int32(-2))},
        {"list size past its items", Patch(valid, Ref(10) + Int32(2), Ref(10) + Int32(5))},
        {"null list item", Patch(valid, "\x06" + Int32(11) + Text("DEP1"), "\x0a")},
        {"null key", Patch(valid, "\x06" + Int32(6) + Text("KEY1"), "\x0a")},
        {"null value", Patch(strings, "\x06" + Int32(6) + Text("VAL1"), "\x0a"), nullptr},
        {"a null entry after the pairs", nullPair, nullptr},
        {"pairs referring to the dictionary", Patch(valid, Ref(3) + "\x04", Ref(1) + "\x04")},
        {"record referring to the dictionary", Patch(valid, Ref(7), Ref(1))},
        {"list referring to its own record", Patch(valid, Ref(9), Ref(7))},
        {"items referring to their list", Patch(valid, Ref(10), Ref(9))},
        {"reference to a missing object", Patch(valid, Ref(9), Ref(99))},
        {"object id used twice", Patch(valid, "\x06" + Int32(12), "\x06" + Int32(11))},
        {"repeated key", Patch(twoStrings, "\x06" + Int32(8) + Text("C"), "\x06" + Int32(8) + Text("A")), nullptr},
        {"reference to missing class metadata", Patch(twoStrings, "\x01" + Int32(-7) + Int32(-4), "\x01" + Int32(-7) + Int32(-40)), nullptr},
        {"reference to a missing library", Patch(valid, Text(listType) + Int32(5), Text(listType) + Int32(50))},
        {"two-dimensional array", Patch(valid, "\x07" + Int32(3) + std::string(1, 0) + Int32(1), "\x07" + Int32(3) + std::string(1, 0) + Int32(2))},
        {"array of another element type", Patch(valid, Int32(1) + "\x03" + Text(pairType), Int32(1) + "\x03" + Text(listType))},
        {"unsupported record type", Patch(valid, "\x06" + Int32(11) + Text("DEP1"), "\x08\x08" + Int32(11))},
        {"bytes after the end", valid + "\x0b"},
        {"records nested too deep", DeepNesting()},
    };
    for (const Hostile& hostile : cases) {
        SCOPED_TRACE(hostile.name);
        EXPECT_THROW(NrbfReader::ReadDictionary(hostile.bytes, hostile.valueClass), engine::NrbfException);
    }
}

// A pair array that claims two billion entries, all but two of them one run of nulls: the reader
// refuses it before a reader of entries is asked to make room for more than the bytes can hold.
TEST(NrbfTest, MakesRoomOnlyForEntriesTheBytesCanHold) {
    const std::string twoStrings = Write({{"A", "B"}, {"C", "D"}}, nullptr);
    const std::string pairsHeader = std::string("\x07").append(Int32(3)).append(1, '\0').append(Int32(1));
    std::string bytes = Patch(twoStrings, pairsHeader + Int32(2), pairsHeader + Int32(0x7fffffff));
    bytes.insert(bytes.size() - 1, std::string("\x0e").append(Int32(0x7fffffff - 2)));
    std::size_t room = 0;
    EXPECT_THROW(NrbfReader::ReadDictionary(
                     bytes, nullptr, [](std::string, engine::NrbfValue&) {}, [&room](std::size_t count) { room = count; }),
                 engine::NrbfException);
    EXPECT_LE(room, bytes.size());
}

// Two entries whose second record carries metadata of its own, as another writer may give it:
// its members in the order Size, Name, Kind, Core, Depends, Size of the primitive type `sizeType`
// (9 for the class's Int64). The first record keeps the writer's metadata.
std::string SecondRecordWithItsOwnMetadata(char sizeType) {
    std::string bytes = Write({{"A", Item("NA", 1, std::nullopt)}, {"B", Item("NB", 2, std::nullopt)}});
    const std::size_t name = bytes.find(Text("NB"));
    const std::size_t record = name - 5 - 9;  // ClassWithId (id, metadata), then the name's string record
    EXPECT_EQ(bytes[record], '\x01') << "the second record refers to the first one's metadata";
    const std::string id = bytes.substr(record + 1, 4);
    const std::string nameRecord = bytes.substr(name - 5, 5 + Text("NB").size());
    const std::string size = sizeType == '\x09' ? std::string("\x02\0\0\0\0\0\0\0", 8) : Int32(2);
    std::string own = std::string("\x04").append(id).append(Text("Qolibs.Item")).append(Int32(5));
    for (const char* member : {"Size", "Name", "Kind", "Core", "Depends"}) own.append(Text(member));
    own.append(std::string("\x00\x01\x00\x00\x03", 5)).append(1, sizeType).append("\x08\x01").append(Text(engine::nrbf::kListType));
    own.append(size).append(nameRecord).append(Int32(-7)).append("\x01\x0a");
    const std::size_t end = name + Text("NB").size() + 8 + 4 + 1 + 1;  // Size, Kind, Core, a null Depends
    EXPECT_EQ(bytes[end - 1], '\x0a');
    return bytes.replace(record, end - record, own);
}

// Records of one class under two metadata: each is read through its own member order and kinds.
TEST(NrbfTest, ReadsEachRecordThroughItsOwnMetadata) {
    const NrbfEntries expected{{"A", Item("NA", 1, std::nullopt)}, {"B", Item("NB", 2, std::nullopt)}};
    EXPECT_EQ(NrbfReader::ReadDictionary(SecondRecordWithItsOwnMetadata('\x09'), &kItem), expected);
    EXPECT_THROW(NrbfReader::ReadDictionary(SecondRecordWithItsOwnMetadata('\x08'), &kItem), engine::NrbfException);
}

TEST(NrbfTest, RefusesEveryTruncation) {
    const std::pair<std::string, const NrbfClass*> streams[] = {
        {OneEntry(), &kItem}, {Write(Items()), &kItem}, {Write({{"k", "v"}, {"k2", "v"}}, nullptr), nullptr}};
    for (const auto& [bytes, valueClass] : streams) {
        ASSERT_NO_THROW(NrbfReader::ReadDictionary(bytes, valueClass));
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            SCOPED_TRACE(length);
            EXPECT_THROW(NrbfReader::ReadDictionary(std::string_view(bytes).substr(0, length), valueClass), engine::NrbfException);
        }
    }
}

// A small stream that refers to one large text many times would expand far beyond its size.
TEST(NrbfTest, RefusesStreamsThatExpandBeyondTheirSize) {
    NrbfEntries entries;
    const std::string large(1 << 16, 'x');
    // GCC 12 reports a false -Wrestrict overlap in std::string's inlined copy here (its bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    for (int i = 0; i < 2000; ++i) entries.emplace_back("k" + std::to_string(i), large);
#pragma GCC diagnostic pop
    const std::string bytes = Write(entries, nullptr);
    ASSERT_LT(bytes.size(), 128u << 10);  // for 125 MiB of texts
    EXPECT_THROW(NrbfReader::ReadDictionary(bytes, nullptr), engine::NrbfException);
}

// A file is read a window at a time. A list longer than many windows, whose records repeat texts
// written far before them (package names) and hold texts longer than a window, must read from its
// file as from its bytes in memory; cut short anywhere, it is refused as the bytes are.
TEST(NrbfTest, ReadsAFileAsItsBytesInMemory) {
    NrbfEntries list;
    for (int i = 0; i < 6000; ++i) {
        const std::string name = "arts/panel_" + std::to_string(i / 64) + "/sprite_" + std::to_string(i) + ".k";
        const std::string package = "pack_" + std::to_string(i % 13);
        list.emplace_back(name, Item(i % 7 == 0 ? package : name, i, std::vector<std::string>{package, name}));
    }
    const std::string longText(100'000, 'l');
    list.emplace_back("long", Item(longText, 0, std::vector<std::string>{longText}));
    list.emplace_back("pack_3", Item("pack_0", 1, std::nullopt));
    NrbfEntries strings;
    for (int i = 0; i < 6000; ++i) strings.emplace_back("k" + std::to_string(i), i % 2 == 0 ? "v" + std::to_string(i % 11) : longText.substr(i));
    const std::pair<NrbfEntries, const NrbfClass*> cases[] = {
        {Items(), &kItem}, {list, &kItem}, {strings, nullptr}, {{}, &kItem}};
    engine::testing::TempDir dir;
    const std::string file = dir / "list.b";
    const auto readFile = [&file](const NrbfClass* valueClass) {
        engine::NrbfBytes bytes{std::filesystem::path(file)};
        NrbfEntries read;
        NrbfReader::ReadDictionary(bytes, valueClass, [&read](std::string key, engine::NrbfValue& value) {
            read.emplace_back(std::move(key), std::move(value));
        });
        return read;
    };
    for (const auto& [entries, valueClass] : cases) {
        SCOPED_TRACE(entries.size());
        const std::string bytes = Write(entries, valueClass);
        engine::testing::TempDir::Write(file, bytes);
        EXPECT_EQ(readFile(valueClass), entries);
        for (const std::size_t length : {bytes.size() - 1, bytes.size() / 2, std::size_t{0}}) {
            engine::testing::TempDir::Write(file, bytes.substr(0, length));
            EXPECT_THROW(readFile(valueClass), engine::NrbfException);
        }
    }
}

}  // namespace
