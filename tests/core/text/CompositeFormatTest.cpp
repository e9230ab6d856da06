/*
 * Checks a composite formatter that fills numbered items such as {0,8:F2} from an argument list.
 * Valid formats are compared by their output, and faulty ones by the exact text of the
 * FormatException. Two messages separate the causes: one for broken syntax and one for an index
 * outside the arguments.
 */
#include "core/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/text/FormatException.h"

namespace {

using Qolibs::CompositeFormat;
using engine::FormatArg;
using engine::FormatException;

const char* kBadFormat = "Input string was not in a correct format.";
const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";

std::string Format(std::string_view format, std::vector<engine::FormatArg> args) { return CompositeFormat::Format(format, args); }

// Returns the message of the FormatException, or a fixed text when nothing was thrown, so a
// missing error shows up as a readable mismatch. An exception of another type passes through and
// fails the test.
std::string ErrorOf(std::string_view format, std::vector<engine::FormatArg> args) {
    try {
        Format(format, std::move(args));
    } catch (const engine::FormatException& e) {
        return e.what();
    }
    return "no exception";
}

struct Case {
    const char* format;
    std::vector<engine::FormatArg> args;
    const char* text;
};

TEST(CompositeFormatTest, ItemsAlignmentAndEscapes) {
    // Alignment pads but never cuts: "abcdef" in width 2 stays whole. In "[{0,8:F2}]" the number
    // is formatted first, to the four characters 3.14, and then gets four spaces. In "{{{0}}}" the
    // outer pairs become single braces around the item. Inside a format part "}}" is an escaped
    // brace, so "{0:a}}b}" is one item whose format the string ignores.
    const Case cases[] = {
        {"plain", {}, "plain"},
        {"{0}", {std::int64_t{5}}, "5"},
        {"{1}-{0}-{1}", {std::string("a"), std::string("b")}, "b-a-b"},
        {"[{0,5}]", {std::int64_t{42}}, "[   42]"},
        {"[{0,-5}]", {std::int64_t{42}}, "[42   ]"},
        {"[{0,2}]", {std::string("abcdef")}, "[abcdef]"},
        {"[{0 , 4 }]", {std::string("x")}, "[   x]"},
        {"[{0,4}]", {std::string("\xC3\xA9")}, "[   \xC3\xA9]"},  // one character, two bytes
        {"{{0}}", {std::int64_t{1}}, "{0}"},
        {"a}}b{{c", {}, "a}b{c"},
        {"{{{0}}}", {std::int64_t{7}}, "{7}"},
        {"{0:F2}", {3.14159}, "3.14"},
        {"[{0,8:F2}]", {3.14159}, "[    3.14]"},
        {"[{0,-6:X}]", {std::int64_t{255}}, "[FF    ]"},
        {"{0:}", {0.1 + 0.2}, "0.3"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}|{1}|{2}", {true, engine::FormatArg{}, std::string("{0}")}, "True||{0}"},
        // Format strings are for numbers; other values ignore them.
        {"{0:F2}|{1:X}|{2:D3}", {std::string("abc"), false, engine::FormatArg{}}, "abc|False|"},
        {"{0:a}}b}", {std::string("s")}, "s"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.text) << c.format;
}

TEST(CompositeFormatTest, MalformedFormatsThrow) {
    // Index 0 is valid for each of these, so only the syntax can fail. In "{0}}" the item closes
    // and a lone brace remains, whereas in "x{0:F2}}" the doubled brace belongs to the format part
    // and the item never closes.
    const char* malformed[] = {"{", "}", "a{", "a}b", "{0", "{0,", "{0,}", "{0,-}", "{0,x}", "{a}", "{ 0}",
                               "{-1}", "{0:F2", "{0 1}", "{0,5", "{0:{}", "{0}}", "x{0:F2}}"};
    for (const char* format : malformed) EXPECT_EQ(ErrorOf(format, {std::int64_t{1}}), kBadFormat) << format;
}

TEST(CompositeFormatTest, IndexBeyondTheArgumentsThrows) {
    EXPECT_EQ(ErrorOf("{1}", {std::int64_t{1}}), kBadIndex);
    EXPECT_EQ(ErrorOf("{0}", {}), kBadIndex);
    // A very large index is still well-formed, so it must give the index message and not the
    // syntax one.
    EXPECT_EQ(ErrorOf("{1000000}", {std::int64_t{1}}), kBadIndex);
}

TEST(CompositeFormatTest, BadNumericSpecifierThrows) {
    EXPECT_EQ(ErrorOf("{0:Q}", {std::int64_t{1}}), "Format specifier was invalid.");
}

}  // namespace
