// The enum caches: values by number (the first name of a shared value), boxed values, and the
// listing EnumInt32 gives with its name table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReflectedTypes.h"
#include "tools/util/EnumHelper.h"
#include "tools/util/Type.h"

namespace tooltest {
namespace {

using engine::BoxedEnum;
using engine::BoxedValue;
using ShaderVariantCollector::EnumHelper;
using ShaderVariantCollector::EnumInt32;
using ShaderVariantCollector::EnumValues;
using ShaderVariantCollector::Type;

class EnumHelperTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterReflectedTypes(); }
};

TEST_F(EnumHelperTest, CachesTheListingWithTheFirstNameOfASharedValue) {
    const EnumValues* cache = EnumHelper::GetCache(Type::Of<Mood>());
    ASSERT_NE(cache, nullptr);
    // The same pointer on a second request shows that the listing is kept and not built again.
    EXPECT_EQ(EnumHelper::GetCache(Type::Of<Mood>()), cache);

    std::vector<std::string> names;
    for (std::size_t i = 0; i < cache->_values.size(); ++i) {
        EXPECT_EQ(cache->_values[i].index, static_cast<std::int32_t>(i));
        names.push_back(cache->_values[i].name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Calm", "Glad", "Happy", "Cross"}));
    // Four names share three numbers, since Glad and Happy are both 1. The table by value
    // therefore has three entries, and 1 leads to Glad at index 1.
    EXPECT_EQ(cache->_infoLUT.size(), 3u);
    EXPECT_EQ(cache->_infoLUT.at(1).name, "Glad");
    EXPECT_EQ(cache->_infoLUT.at(1).index, 1);
}

TEST_F(EnumHelperTest, ToObjectGivesTheBoxedValueOrNone) {
    const Type mood = Type::Of<Mood>();
    // The values 0, 1 and 4 belong to Mood; 2, 5 and -1 do not and must give an empty box.
    const struct {
        std::int64_t value;
        BoxedValue boxed;
    } cases[] = {
        {0, BoxedEnum{mood.Enum(), 0}}, {1, BoxedEnum{mood.Enum(), 1}}, {4, BoxedEnum{mood.Enum(), 4}},
        {2, std::monostate{}},          {5, std::monostate{}},  // 1 | 4: no flag combinations
        {-1, std::monostate{}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumHelper::ToObject(mood, c.value), c.boxed) << c.value;
        // The same cases go through the 32-bit argument as well, so both widths must agree.
        EXPECT_EQ(EnumHelper::ToObject(mood, static_cast<std::int32_t>(c.value)), c.boxed) << c.value;
    }
    // The low 32 bits of this number are all zero, so cutting it to 32 bits would wrongly find
    // Calm.
    EXPECT_EQ(EnumHelper::ToObject(mood, std::int64_t{1} << 40), BoxedValue());
}

TEST_F(EnumHelperTest, TypesThatAreNoRegisteredEnumHaveNoCache) {
    // The default-made `Type()` is included, so a type that names nothing must be handled too.
    for (const Type type : {Type::Of<Zoo>(), Type::Of<Unlisted>(), Type()}) {
        EXPECT_EQ(EnumHelper::GetCache(type), nullptr) << type.FullName();
        EXPECT_EQ(EnumHelper::ToObject(type, 1), BoxedValue()) << type.FullName();
    }
}

TEST_F(EnumHelperTest, EnumInt32ListsTheValuesInOrderAndNamesThem) {
    const auto& defines = EnumInt32<Mood>::GetDefines();
    // Unlike the table by value, this list keeps both names of a shared number: Happy stands third
    // with value 1.
    ASSERT_EQ(defines.size(), 4u);
    EXPECT_EQ(defines[2].name, "Happy");
    EXPECT_EQ(defines[2].value, 1);
    EXPECT_EQ(&EnumInt32<Mood>::GetDefines(), &defines);
    const EnumValues* cache = EnumHelper::GetCache(Type::Of<Mood>());
    // Looking up by name needs all four entries, and both Glad and Happy lead to 1.
    EXPECT_EQ(cache->_name2ValueLUT.size(), 4u);
    EXPECT_EQ(cache->_name2ValueLUT.at("Happy"), 1);
    EXPECT_EQ(cache->_name2ValueLUT.at("Cross"), 4);
    // An enum that is not registered gives an empty list, so callers can loop over it without a
    // check.
    EXPECT_TRUE(EnumInt32<Unlisted>::GetDefines().empty());
}

}  // namespace
}  // namespace tooltest
