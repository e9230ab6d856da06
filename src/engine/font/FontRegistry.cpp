/*
 * Keeps two maps by name: the files a font comes from and the fonts already loaded from them. Get
 * answers from the loaded map first and otherwise loads from the files and remembers the result;
 * Register replaces the files and drops the loaded font, so that the next Get loads again.
 */
#include "engine/font/FontRegistry.h"

#include <cassert>
#include <map>

#include "engine/runtime/Debug.h"
#include "engine/runtime/MainThread.h"

namespace engine {
namespace {

struct Registry {
    // The transparent comparison lets Get search with a string_view without building a string.
    std::map<std::string, Font::Files, std::less<>> files{
        {std::string(FontRegistry::kDefaultName), FontRegistry::DejaVuSans()}};
    std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

Font::Files FontRegistry::DejaVuSans() {
    const std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu";
    return {folder / "DejaVuSans.ttf", folder / "DejaVuSans-Bold.ttf", folder / "DejaVuSans-Oblique.ttf",
            folder / "DejaVuSans-BoldOblique.ttf"};
}

std::shared_ptr<Font> FontRegistry::Get(std::string_view name) {
    assert(MainThread::IsMainThread());
    Registry& registry = State();
    if (const auto it = registry.loaded.find(name); it != registry.loaded.end()) return it->second;
    const auto files = registry.files.find(name);
    if (files == registry.files.end()) {
        Debug::LogError("Font: no font named " + std::string(name));
        return nullptr;
    }
    auto font = Font::Load(std::string(name), files->second);
    if (font) registry.loaded.emplace(name, font);
    return font;
}

void FontRegistry::Register(std::string name, Font::Files files) {
    assert(MainThread::IsMainThread());
    Registry& registry = State();
    // Must come before the next line, which moves the name away. Only the registry's own reference
    // is dropped.
    registry.loaded.erase(name);
    registry.files.insert_or_assign(std::move(name), std::move(files));
}

}  // namespace engine
