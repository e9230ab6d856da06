#pragma once
// The fonts of the process by name, each loaded once on first use and shared by every text.
// kDefaultName is the toolkit's default font name; it is DejaVu Sans (its regular, bold, oblique
// and bold-oblique faces) from the system's font folder. Register points a name at other files.
// Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/font/Font.h"

namespace engine {

class FontRegistry {
public:
    static constexpr std::string_view kDefaultName = "Arial";

    // Null (logged) for an unknown name or a font whose regular face cannot be opened; a failed
    // load is tried again at the next call.
    static std::shared_ptr<Font> Get(std::string_view name);
    static std::shared_ptr<Font> Default() { return Get(kDefaultName); }
    // Later Gets of the name load these files; a font handed out before stays valid as it is.
    static void Register(std::string name, Font::Files files);
    static Font::Files DejaVuSans();
};

}  // namespace engine
