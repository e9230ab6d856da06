#include "net/web/DircetionryExtension.h"

namespace Qolibs {

std::string DircetionryExtension::DicToString(const TextDictionary& dic, WebUtil::HttpMethod method) {
    std::string text = method == WebUtil::HttpMethod::GET ? "?" : "";
    bool first = true;
    for (const auto& [key, value] : dic) {
        if (!first) text += "&";
        first = false;
        text += key + "=" + value;
    }
    return text;
}

std::string DircetionryExtension::DicToJson(const TextDictionary& dic) {
    if (dic.Count() == 0) return "";
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : dic) {
        if (!first) text += ",";
        first = false;
        const bool rawObject = value.size() >= 2 && value.front() == '{' && value.back() == '}';
        text += "\"" + key + "\":" + (rawObject ? value : "\"" + value + "\"");
    }
    return text + "}";
}

}  // namespace Qolibs
