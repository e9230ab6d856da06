/*
 * Tests the insertion-ordered Dictionary and the serializable wrappers built on it. A wrapper
 * keeps its entries in m_srcDict and mirrors them in the parallel lists m_keys and m_values:
 * OnAfterDeserialize turns the lists into entries, and OnBeforeSerialize writes the entries back
 * to the lists. Keys that cannot become entries wait in m_tempKeys and are appended again on save
 * with a default value. The tests fill the lists or the dictionary by hand and call these hooks
 * themselves, as an engine would around loading and saving.
 */
#include "core/data/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Dictionary.h"
#include "core/data/DictionaryKIntVInt.h"
#include "core/data/DictionaryKIntVString.h"
#include "core/data/DictionaryKStringVBool.h"
#include "core/data/DictionaryKStringVFloat.h"
#include "core/data/DictionaryKStringVInt.h"
#include "core/data/DictionaryKStringVString.h"
#include "core/data/ComponentStrDict.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Qolibs::Dictionary;
using Keys = std::vector<std::optional<std::string>>;

// Copies the entries in enumeration order, so comparing two results checks order as well as
// content.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(const Dictionary<K, V>& dict) {
    return {dict.begin(), dict.end()};
}

TEST(DictionaryTest, EnumeratesInInsertionOrderAcrossRemovals) {
    Dictionary<std::string, int> dict;
    // The right side of an assignment is evaluated first, so Count is read before the key is
    // inserted: z gets 0, a gets 1, m gets 2 and b gets 3.
    for (const char* key : {"z", "a", "m", "b"}) dict[key] = static_cast<int>(dict.Count());
    EXPECT_TRUE(dict.Remove("a"));
    EXPECT_FALSE(dict.Remove("a"));
    // A key added again after removal goes to the end; it does not get its old second place back.
    dict["a"] = 9;
    EXPECT_EQ(Entries(dict), (std::vector<std::pair<std::string, int>>{{"z", 0}, {"m", 2}, {"b", 3}, {"a", 9}}));
    // Look-ups still find every entry after the positions behind the removed one moved.
    EXPECT_EQ(*dict.Find("b"), 3);
    EXPECT_EQ(*dict.Find("a"), 9);
    EXPECT_EQ(dict.Find("q"), nullptr);
}

TEST(DictionaryTest, AddingAPresentKey) {
    Dictionary<int, std::string> dict;
    EXPECT_TRUE(dict.TryAdd(1, "one"));
    EXPECT_FALSE(dict.TryAdd(1, "uno"));
    // Add throws on a present key where TryAdd answers false. Neither touches the stored value, so
    // "one" survives both.
    EXPECT_THROW(dict.Add(1, "eins"), std::invalid_argument);
    EXPECT_EQ(*dict.Find(1), "one");
    EXPECT_EQ(dict.Count(), 1u);
}

// A dictionary made from its entries in one step keeps their order, finds each (crowded keys
// included), grows on from there, and refuses a repeated key wherever it lies.
TEST(DictionaryTest, MadeFromEntriesFindsEachAndRefusesARepeatedKey) {
    using Numbers = Dictionary<int, int>;
    struct Case {
        // Number of entries; 0 covers building from an empty list.
        int count;
        int stride;  // multiples of a power of two crowd a plain mask
        int repeat;  // the entry whose key repeats the first one's; -1 for none
    };
    // The two failing cases put the repeat at the far end of a long list and right beside the
    // first entry, so a check of neighbours only, or of a short prefix, would not pass. Stride
    // 1024 makes keys whose low ten bits are all zero.
    for (const Case& c : {Case{0, 1, -1}, Case{1, 1, -1}, Case{3000, 1024, -1}, Case{3000, 1, 2999}, Case{8, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.count << " entries, stride " << c.stride << ", repeat " << c.repeat);
        std::vector<std::pair<int, int>> entries;
        // The repeated entry takes key 0, the key of entry 0. With count 8 and repeat 1 the keys
        // run 0, 0, 2, 3 and on to 7.
        for (int i = 0; i < c.count; ++i) entries.emplace_back(i == c.repeat ? 0 : i * c.stride, i);
        if (c.repeat >= 0) {
            EXPECT_THROW(Numbers{entries}, std::invalid_argument);
            continue;
        }
        Numbers dict(entries);
        EXPECT_EQ(Entries(dict), entries);
        for (int i = 0; i < c.count; ++i) {
            const int* found = dict.Find(i * c.stride);
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, i);
        }
        // All keys made above are zero or positive, so -1 is sure to be absent here and free to be
        // added below.
        EXPECT_EQ(dict.Find(-1), nullptr);
        // Key 0 exists only when there is at least one entry; an empty dictionary would accept it.
        if (c.count > 0) {
            EXPECT_THROW(dict.Add(0, 1), std::invalid_argument);
        }
        dict.TryAdd(-1, -1);
        EXPECT_EQ(*dict.Find(-1), -1);
    }
}

// Enough keys to grow the index several times and to put many of them in one probe run; the
// removals then move most entries to new places, and every key must still lead to its value.
TEST(DictionaryTest, LargeListsFindEveryEntryAfterGrowingAndRemoving) {
    struct Case {
        int count;
        int stride;      // between integer keys: multiples of a power of two crowd a plain mask
        // Every index divisible by this is removed. 3 out of 1000 entries removes 334 and keeps
        // 666, while 1 removes them all and leaves an empty dictionary.
        int removeEvery;
    };
    for (const Case& c : {Case{1000, 1, 3}, Case{5000, 1024, 2}, Case{300, 7, 1}}) {
        SCOPED_TRACE(c.count);
        Dictionary<int, int> numbers;
        Dictionary<std::string, int> texts;
        for (int i = 0; i < c.count; ++i) {
            numbers.Add(i * c.stride, i);
            texts.Add("arts/ui/panel_" + std::to_string(i) + ".k", i);
        }
        for (int i = 0; i < c.count; i += c.removeEvery) {
            ASSERT_TRUE(numbers.Remove(i * c.stride));
            ASSERT_TRUE(texts.Remove("arts/ui/panel_" + std::to_string(i) + ".k"));
        }
        std::vector<int> kept;
        for (int i = 0; i < c.count; ++i) {
            const bool removed = i % c.removeEvery == 0;
            // Both dictionaries get the same indexes added and removed, so one flag gives the
            // expected answer for integer and text keys alike.
            const int* number = numbers.Find(i * c.stride);
            const int* text = texts.Find("arts/ui/panel_" + std::to_string(i) + ".k");
            ASSERT_EQ(number == nullptr, removed) << i;
            ASSERT_EQ(text == nullptr, removed) << i;
            if (!removed) {
                EXPECT_EQ(*number, i);
                EXPECT_EQ(*text, i);
                kept.push_back(i);
            }
        }
        std::vector<int> order;
        // Values equal the insertion index, so the surviving values must come out ascending,
        // exactly as gathered in kept.
        for (const auto& [key, value] : numbers) order.push_back(value);
        EXPECT_EQ(order, kept);
        EXPECT_EQ(texts.Count(), kept.size());
        // Room made ahead keeps every entry reachable, and a cleared list starts afresh.
        texts.Reserve(static_cast<std::size_t>(c.count) * 4);
        // With removeEvery at 1 nothing is kept, and calling back() on an empty vector is
        // undefined.
        if (!kept.empty()) {
            EXPECT_EQ(*texts.Find("arts/ui/panel_" + std::to_string(kept.back()) + ".k"), kept.back());
        }
        texts.Clear();
        // In the first two cases panel_1 was still present before Clear, so this look-up shows
        // that stale index data does not lead to a dropped entry.
        EXPECT_EQ(texts.Find("arts/ui/panel_1.k"), nullptr);
        texts["again"] = 1;
        EXPECT_EQ(*texts.Find("again"), 1);
    }
}
// The first occurrence wins: a keeps 1, and the second a goes to m_tempKeys without its value. On
// save it is appended after the real entries with 0, so the 3 is lost but the key count is
// unchanged.
TEST(SerializableDictionaryTest, RepeatedKeyIsSetAsideAndComesBackWithTheDefault) {
    Qolibs::DictionaryKStringVInt dict;
    dict.m_keys = {"a", "b", "a"};
    dict.m_values = {1, 2, 3};
    dict.OnAfterDeserialize();
    EXPECT_EQ(Entries(dict.m_srcDict), (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(dict.m_tempKeys, (Keys{"a"}));

    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.m_keys, (Keys{"a", "b", "a"}));
    EXPECT_EQ(dict.m_values, (std::vector<int>{1, 2, 0}));
}

// A null key cannot be a text key, so it is set aside like a repeat. Saving puts set-aside keys
// last, which moves the null from first to second place, and its value "lost" becomes the empty
// text.
TEST(SerializableDictionaryTest, NullTextKeyIsSetAsideNotAdded) {
    Qolibs::DictionaryKStringVString dict;
    dict.m_keys = {std::nullopt, "k"};
    dict.m_values = {"lost", "v"};
    dict.OnAfterDeserialize();
    EXPECT_EQ(dict.m_srcDict.Count(), 1u);
    EXPECT_EQ(dict.m_tempKeys, (Keys{std::nullopt}));

    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.m_keys, (Keys{"k", std::nullopt}));
    EXPECT_EQ(dict.m_values, (std::vector<std::string>{"v", ""}));
}

// The key list decides how many entries are made. A key without a value gets the default, and
// values beyond the last key are ignored.
TEST(SerializableDictionaryTest, ListsOfUnequalLength) {
    Qolibs::DictionaryKStringVString shortValues;
    shortValues.m_keys = {"a", "b", "c"};
    shortValues.m_values = {"1", "2"};
    shortValues.OnAfterDeserialize();
    EXPECT_EQ(Entries(shortValues.m_srcDict),
              (std::vector<std::pair<std::string, std::string>>{{"a", "1"}, {"b", "2"}, {"c", ""}}));

    Qolibs::DictionaryKIntVInt longValues;
    longValues.m_keys = {5};
    longValues.m_values = {50, 60, 70};
    longValues.OnAfterDeserialize();
    EXPECT_EQ(Entries(longValues.m_srcDict), (std::vector<std::pair<int, int>>{{5, 50}}));
    EXPECT_TRUE(longValues.m_tempKeys.empty());
}

TEST(SerializableDictionaryTest, LoadReplacesWhatWasThere) {
    Qolibs::DictionaryKIntVInt dict;
    // The repeat leaves a key in m_tempKeys, so the second load has both an old entry and an old
    // set-aside key to get rid of.
    dict.m_keys = {1, 1};
    dict.m_values = {10, 11};
    dict.OnAfterDeserialize();
    dict.m_srcDict[2] = 20;

    dict.m_keys = {3};
    dict.m_values = {30};
    dict.OnAfterDeserialize();
    EXPECT_EQ(Entries(dict.m_srcDict), (std::vector<std::pair<int, int>>{{3, 30}}));
    EXPECT_TRUE(dict.m_tempKeys.empty());
}

TEST(SerializableDictionaryTest, SaveReplacesStaleLists) {
    Qolibs::DictionaryKStringVBool dict;
    dict.m_keys = {"old"};
    dict.m_values = {true};
    // The dictionary itself is empty, so saving must clear both lists; otherwise the old key would
    // come back on the next load.
    dict.OnBeforeSerialize();
    EXPECT_TRUE(dict.m_keys.empty());
    EXPECT_TRUE(dict.m_values.empty());

    for (const char* key : {"z", "a", "m"}) dict.m_srcDict[key] = true;
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.m_keys, (Keys{"z", "a", "m"})) << "the order the entries were added in";
}

// Values that are themselves dictionaries are held by pointer, so their default is null.
TEST(SerializableDictionaryTest, NestedDictionaryValuesDefaultToNull) {
    Qolibs::SerializableDictionary<std::int32_t, std::shared_ptr<Qolibs::DictionaryKStringVString>> dict;
    dict.m_keys = {1, 2};
    dict.m_values = {std::make_shared<Qolibs::DictionaryKStringVString>()};
    dict.OnAfterDeserialize();
    // Only one value is given for two keys: key 1 holds the dictionary made above, and key 2 falls
    // back to a null pointer. Find returns a pointer to the value, hence the extra dereference.
    EXPECT_NE(*dict.m_srcDict.Find(1), nullptr);
    EXPECT_EQ(*dict.m_srcDict.Find(2), nullptr);
}

// The suite runs its test once for each type in the list below; a new fixed dictionary is covered
// by adding it there.
template <class D>
class FixedDictionaryTest : public ::testing::Test {};

using FixedDictionaries =
    ::testing::Types<Qolibs::DictionaryKStringVString, Qolibs::DictionaryKStringVInt, Qolibs::DictionaryKStringVBool,
                     Qolibs::DictionaryKStringVFloat, Qolibs::DictionaryKIntVInt, Qolibs::DictionaryKIntVString>;
TYPED_TEST_SUITE(FixedDictionaryTest, FixedDictionaries);

// Makes a recognisable value from a number for each key or value type. For 3 it gives "s3", true,
// 3 or 3.5: the halving is integer division for int, where 1 / 2 is 0, and a real half for float.
template <class T>
T Sample(int i) {
    if constexpr (std::is_same_v<T, std::string>) {
        return "s" + std::to_string(i);
    } else if constexpr (std::is_same_v<T, bool>) {
        return i % 2 == 1;
    } else {
        return static_cast<T>(i) + static_cast<T>(i % 2 == 0 ? 0 : 1) / 2;
    }
}

TYPED_TEST(FixedDictionaryTest, SaveThenLoadGivesTheSameEntries) {
    using Key = std::decay_t<decltype(TypeParam().m_srcDict.begin()->first)>;
    using Value = std::decay_t<decltype(TypeParam().m_srcDict.begin()->second)>;
    TypeParam saved;
    // Counting down adds the keys as 3, 2, 1, so a dictionary that sorted its keys would not
    // match.
    for (int i = 3; i > 0; --i) saved.m_srcDict[Sample<Key>(i)] = Sample<Value>(i);
    saved.OnBeforeSerialize();

    TypeParam loaded;
    // Only the two lists are carried over, as they are all that a saved file would hold; the
    // entries must be rebuilt from them.
    loaded.m_keys = saved.m_keys;
    loaded.m_values = saved.m_values;
    loaded.OnAfterDeserialize();
    EXPECT_EQ(Entries(loaded.m_srcDict), Entries(saved.m_srcDict));
    EXPECT_TRUE(loaded.m_tempKeys.empty());
}

}  // namespace

namespace {

// An absent key gives no value at all, while a stored empty text gives an empty string, so callers
// can tell the two apart.
TEST(ComponentStrDictTest, AMissingKeyGivesNullNotTheEmptyText) {
    auto& table = *engine::GameObject::Create("Table")->AddComponent<Qolibs::ComponentStrDict>();
    table.m_serialDict.m_keys = {std::string("a"), std::string("empty")};
    table.m_serialDict.m_values = {"1", ""};
    // The lists were filled by hand, so the load hook has to be run by hand too before any
    // look-up.
    table.m_serialDict.OnAfterDeserialize();
    EXPECT_EQ(table.GetDictValue("a"), std::optional<std::string>("1"));
    EXPECT_EQ(table.GetDictValue("empty"), std::optional<std::string>(""));
    EXPECT_EQ(table.GetDictValue("missing"), std::nullopt);
    engine::Scene::DestroyAll();
}

}  // namespace
