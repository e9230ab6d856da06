// The client's command line as parsed: the limits that may be given together, and each refusal
// with the one line the user reads.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;
using qoclient::ParseCommandLine;

// The seconds come before the frames here, the reverse of the help text, so their order on the
// line is free. 2.5 has an exact binary form, which lets plain equality check it.
TEST(CommandLineTest, FramesAndSecondsMayBeGivenTogether) {
    const qoclient::Options options = ParseCommandLine({"--game", "g", "--seconds", "2.5", "--frames", "30"});
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_NE(qoclient::HelpText().find("[--frames N] [--seconds S]"), std::string::npos)
        << "the synopsis shows both may be given";
}

// A case holds one fault, so the message shows which check refused it: in "--frames 3" the value
// is good and the missing game folder is what gets named. "3x" is refused whole rather than read
// as 3.
TEST(CommandLineTest, ARefusedCommandLineNamesItsFaultInOneLine) {
    const struct {
        Args args;
        std::string message;
    } cases[] = {
        {{"--game", "g", "--nope"}, "unknown option '--nope'"},
        {{"--frames", "3"}, "--game DIR is required"},
        {{"--game"}, "option --game needs a value"},
        {{"--game", "g", "--frames", "0"}, "--frames needs a positive whole number, not '0'"},
        {{"--game", "g", "--frames", "3x"}, "--frames needs a positive whole number, not '3x'"},
        {{"--game", "g", "--seconds", "-1"}, "--seconds needs a positive number, not '-1'"},
        {{"--game", "g", "--seconds", "nan"}, "--seconds needs a positive number, not 'nan'"},
        {{"--game", "g", "--platform", "web"}, "--platform takes desktop, android or ios, not 'web'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ParseCommandLine(c.args);
            ADD_FAILURE() << "accepted";
        } catch (const qoclient::UsageError& error) {
            // Compares characters, since one side is a std::string, and needs the full text to
            // match, not a fragment of it.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

}  // namespace
