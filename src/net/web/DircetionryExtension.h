#pragma once
// Text dictionaries written as a query or as a flat JSON object, in the dictionary's order and
// without escaping: the receiving side reads exactly these texts.
#include <string>

#include "core/data/Dictionary.h"
#include "net/web/WebUtil.h"

namespace Qolibs {

class DircetionryExtension {
public:
    using TextDictionary = Dictionary<std::string, std::string>;

    // "?a=1&b=2" for GET, "a=1&b=2" for POST.
    static std::string DicToString(const TextDictionary& dic, WebUtil::HttpMethod method);
    // {"a":"1","b":{...}}: a value in braces is kept raw; an empty dictionary gives "".
    static std::string DicToJson(const TextDictionary& dic);
};

}  // namespace Qolibs
