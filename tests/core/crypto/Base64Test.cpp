/*
 * Checks Base64 against fixed pairs in both directions, with whitespace skipped when decoding, and
 * expects a FormatException for malformed text.
 */
#include "core/crypto/Base64.h"

#include <gtest/gtest.h>

#include "engine/text/FormatException.h"

namespace {

using Qolibs::Base64;

TEST(Base64Test, StandardVectorsBothWays) {
    // The last pair gives its length of 3 explicitly, because a plain C string would end at the
    // zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},
        {"foo", "Zm9v"},  {"foob", "Zm9vYg=="},  {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
    EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy \t"), "foobar");
}

TEST(Base64Test, MalformedTextThrows) {
    for (const char* text : {"Zg=", "Zg", "Z===", "Zm9*", "Zg==Zg==", "=Zg=", "Zm9v="}) {
        EXPECT_THROW(Base64::Decode(text), engine::FormatException) << text;
    }
}

}  // namespace
