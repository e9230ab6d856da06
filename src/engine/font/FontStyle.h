#pragma once
// The face a character is drawn with. Bold and italic combine bitwise, so a bold tag inside an
// italic label gives BoldAndItalic.
namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

inline FontStyle operator|(FontStyle a, FontStyle b) {
    return static_cast<FontStyle>(static_cast<int>(a) | static_cast<int>(b));
}

}  // namespace engine
