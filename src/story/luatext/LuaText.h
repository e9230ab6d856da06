#pragma once
// The pieces of the Lua table text the authoring tools write for the scripts' configuration:
// quoted text with Lua escapes, bare values that are checked to stay one token, and numbers in
// the forms the configuration reads. Stateless.
#include <stdexcept>
#include <string>
#include <string_view>

namespace EStory {

// A bare value that would change the generated script: the message names the field.
class LuaTextError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class LuaText {
public:
    // The text between double quotes, with \\, \", \n, \r and every other control byte as \ddd.
    static std::string Quoted(std::string_view text);
    // The text itself when it is made only of letters, digits, "_", "/", ".", "-", "#" and
    // non-ASCII bytes and holds no "--"; otherwise (or when empty) throws LuaTextError naming `field`.
    static std::string Bare(std::string_view field, std::string_view text);
    // Fixed point with two decimals: 0.5 as "0.50".
    static std::string Fixed(double value);
    // The shortest text that reads back as the same double: 0.5 as "0.5", 120 as "120".
    static std::string Number(double value);
};

}  // namespace EStory
