#pragma once
// The component on the launch object that runs GET and form POST requests, files included,
// over several frames and calls back with the address, the error ("" when none) and the reply.
// It calls its callback whatever the game's state; errors reach only the callback and the log.
// The log gets no query, field value or reply text, only the address, field names and lengths.
#include <functional>
#include <string>

#include "core/data/Dictionary.h"
#include "engine/lua/LuaTable.h"
#include "engine/lua/LuaValue.h"
#include "engine/scene/MonoBehaviour.h"

namespace Qolibs {

class HttpRequest final : public engine::MonoBehaviour {
public:
    using TextDictionary = Dictionary<std::string, std::string>;
    struct FilePart {
        std::string fileName;
        std::string bytes;
    };
    using FileDictionary = Dictionary<std::string, FilePart>;
    using GETCB = std::function<void(const std::string& url, const std::string& error, const std::string& reply,
                                     const engine::LuaValue& userData)>;
    using POSTCB = std::function<void(const std::string& url, const TextDictionary& data, const std::string& error,
                                      const std::string& reply, const engine::LuaValue& userData)>;

    // A second installation is refused with a logged error; the first stays.
    static void SetupInstance(HttpRequest* ins);
    // Logs an error and gives nullptr before installation.
    static HttpRequest* getInstance();

    void GET(std::string url, GETCB callback, engine::LuaValue userData = {});
    void POST(std::string url, TextDictionary data, POSTCB callback, engine::LuaValue userData = {});
    void POST(std::string url, TextDictionary data, FileDictionary files, POSTCB callback, engine::LuaValue userData);
    // Each entry of `values` becomes a field with the value's text; each entry of `files` names
    // a file to send under its key, by its name without folders. A missing file is logged and
    // left out.
    void POST(std::string url, const engine::LuaTable& values, const engine::LuaTable& files, POSTCB callback);

    void OnDestroy() override;
};

}  // namespace Qolibs
