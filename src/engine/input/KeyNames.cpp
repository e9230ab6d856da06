#include "engine/input/KeyNames.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, KeyCode>, 30> kNamed{{
    {"space", KeyCode::Space},         {"return", KeyCode::Return},          {"escape", KeyCode::Escape},
    {"tab", KeyCode::Tab},             {"backspace", KeyCode::Backspace},    {"delete", KeyCode::Delete},
    {"up", KeyCode::UpArrow},          {"down", KeyCode::DownArrow},         {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},    {"left shift", KeyCode::LeftShift},   {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl}, {"right ctrl", KeyCode::RightControl}, {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},  {"f1", KeyCode::F1},                  {"f2", KeyCode::F2},
    {"f5", KeyCode::F5},               {"+", KeyCode::Plus},                 {"-", KeyCode::Minus},
    {"[+]", KeyCode::KeypadPlus},      {"[-]", KeyCode::KeypadMinus},        {"mouse 0", KeyCode::Mouse0},
    {"mouse 1", KeyCode::Mouse1},      {"mouse 2", KeyCode::Mouse2},         {"mouse 3", KeyCode::Mouse3},
    {"mouse 4", KeyCode::Mouse4},      {"mouse 5", KeyCode::Mouse5},         {"mouse 6", KeyCode::Mouse6},
}};

}  // namespace

std::optional<KeyCode> KeyFromName(std::string_view name) {
    if (name.size() == 1 && ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9'))) {
        return static_cast<KeyCode>(name[0]);
    }
    for (const auto& [known, key] : kNamed) {
        if (known == name) return key;
    }
    return std::nullopt;
}

}  // namespace engine
