/*
 * Exposes the interface text to scripts: one registration call hands the registry four
 * enumerations and then the class, whose entries are small lambdas over the weak handle. A read or
 * write from a script arrives at a lambda with that handle, which fetches the Text through get()
 * and forwards to its accessor. No lambda tests the fetched pointer for null, so they depend on
 * the liveness predicate given to Alive being consulted first. Entries that return a unique_ptr
 * give Lua an object of its own to delete.
 */
#include "engine/lua/LuaText.h"

#include <memory>

#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"

namespace engine {

void LuaText::Register() {
    auto& registry = LuaRegistry::Instance();
    // The values run row by row with three columns to a row, so MiddleRight is row 1, column 2: 1
    // * 3 + 2 = 5.
    registry.Enum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", 0},
                                                    {"UpperCenter", 1},
                                                    {"UpperRight", 2},
                                                    {"MiddleLeft", 3},
                                                    {"MiddleCenter", 4},
                                                    {"MiddleRight", 5},
                                                    {"LowerLeft", 6},
                                                    {"LowerCenter", 7},
                                                    {"LowerRight", 8}});
    // BoldAndItalic is the sum of its parts, 1 + 2.
    registry.Enum<FontStyle>("Engine.FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    registry.Enum<HorizontalWrapMode>("Engine.HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    // Overflow is 1 in both wrap enumerations, but they stay separate types: horizontalOverflow
    // takes the one above, verticalOverflow this one.
    registry.Enum<VerticalWrapMode>("Engine.VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    // A property given a single lambda has a getter and no setter: gameObject and the two
    // preferred sizes. Reading color yields a fresh copy, so changing a channel of it leaves the
    // text alone until the script assigns the colour back.
    registry.Class<LuaText>("Engine.Text")
        .Alive([](const LuaText* text) { return text->IsAlive(); })
        .Property("gameObject", [](LuaText* t) { return std::make_unique<LuaGameObject>(t->get()->gameObject()); })
        .Property(
            "text", [](LuaText* t) { return t->get()->text(); },
            [](LuaText* t, std::string text) { t->get()->SetText(std::move(text)); })
        .Property(
            "fontSize", [](LuaText* t) { return t->get()->fontSize(); },
            [](LuaText* t, int size) { t->get()->SetFontSize(size); })
        .Property(
            "fontStyle", [](LuaText* t) { return t->get()->fontStyle(); },
            [](LuaText* t, FontStyle style) { t->get()->SetFontStyle(style); })
        .Property(
            "color", [](LuaText* t) { return std::make_unique<Color>(t->get()->color()); },
            [](LuaText* t, Color* color) {
                // A null colour leaves the text's current one in place.
                if (color) t->get()->SetColor(*color);
            })
        .Property(
            "alignment", [](LuaText* t) { return t->get()->alignment(); },
            [](LuaText* t, TextAnchor alignment) { t->get()->SetAlignment(alignment); })
        .Property(
            "lineSpacing", [](LuaText* t) { return t->get()->lineSpacing(); },
            [](LuaText* t, float spacing) { t->get()->SetLineSpacing(spacing); })
        .Property(
            "supportRichText", [](LuaText* t) { return t->get()->supportRichText(); },
            [](LuaText* t, bool richText) { t->get()->SetSupportRichText(richText); })
        .Property(
            "horizontalOverflow", [](LuaText* t) { return t->get()->horizontalOverflow(); },
            [](LuaText* t, HorizontalWrapMode mode) { t->get()->SetHorizontalOverflow(mode); })
        .Property(
            "verticalOverflow", [](LuaText* t) { return t->get()->verticalOverflow(); },
            [](LuaText* t, VerticalWrapMode mode) { t->get()->SetVerticalOverflow(mode); })
        .Property(
            "raycastTarget", [](LuaText* t) { return t->get()->raycastTarget(); },
            [](LuaText* t, bool target) { t->get()->SetRaycastTarget(target); })
        .Property(
            "enabled", [](LuaText* t) { return t->get()->enabled(); },
            [](LuaText* t, bool enabled) { t->get()->SetEnabled(enabled); })
        .Property("preferredWidth", [](LuaText* t) { return t->get()->preferredWidth(); })
        .Property("preferredHeight", [](LuaText* t) { return t->get()->preferredHeight(); })
        .Method("SetAllDirty", [](LuaText* t) { t->get()->SetAllDirty(); })
        .Method("SetVerticesDirty", [](LuaText* t) { t->get()->SetVerticesDirty(); });
}

}  // namespace engine
