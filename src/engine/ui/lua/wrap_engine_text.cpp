/*
 * Makes Text usable from scripts: first the enums its properties take, then the class with its
 * properties and methods, then its component name. Scripts hold a LuaComponentRef rather than the
 * Text itself, and every accessor reaches the component through get(). Values pass through the
 * public getters and setters of Text, so a script's change marks the mesh and layout dirty just as
 * one from C++ does.
 */
#include <memory>
#include <string>

#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/wrap_engine.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterEngineTextLua() {
    // A named local, so that it lasts to the end of the function and covers all the registrations
    // below.
    const engine::LuaModuleScope scope("qo_engine");
    using T = LuaComponentRef<Text>;
    auto& registry = LuaRegistry::Instance();
    // The numbers are written by hand and have to equal the C++ enumerators, so a reordering there
    // must be repeated here. They run row by row, three to a row: LowerCenter is row 2, column 1,
    // so 2 * 3 + 1 = 7.
    registry.Enum<TextAnchor>("Engine.TextAnchor", {{"UpperLeft", 0},
                                                    {"UpperCenter", 1},
                                                    {"UpperRight", 2},
                                                    {"MiddleLeft", 3},
                                                    {"MiddleCenter", 4},
                                                    {"MiddleRight", 5},
                                                    {"LowerLeft", 6},
                                                    {"LowerCenter", 7},
                                                    {"LowerRight", 8}});
    // BoldAndItalic is the sum of the two styles, 1 + 2 = 3.
    registry.Enum<FontStyle>("Engine.FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    // Both wrap enums have an Overflow of 1; being separate types under separate names, they do
    // not clash.
    registry.Enum<HorizontalWrapMode>("Engine.HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    registry.Enum<VerticalWrapMode>("Engine.VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    // The accessors dereference get() directly, so they need a live component; Alive is how the
    // registry can ask for that. A property given one function, such as gameObject or
    // preferredWidth, has no setter.
    registry.Class<T>("Engine.Text")
        .Alive([](const T* text) { return text->IsAlive(); })
        .Property("gameObject", [](T* t) { return std::make_unique<LuaGameObject>(t->get()->gameObject()); })
        .Property(
            "text", [](T* t) { return t->get()->text(); },
            [](T* t, std::string text) { t->get()->SetText(std::move(text)); })
        .Property(
            "fontSize", [](T* t) { return t->get()->fontSize(); },
            [](T* t, int size) { t->get()->SetFontSize(size); })
        .Property(
            "fontStyle", [](T* t) { return t->get()->fontStyle(); },
            [](T* t, FontStyle style) { t->get()->SetFontStyle(style); })
        .Property(
            "color", [](T* t) { return std::make_unique<Color>(t->get()->color()); },
            [](T* t, Color* color) {
                // The color arrives as a pointer, and a null one leaves the text's color
                // unchanged. The getter hands out a fresh copy, so a script that alters a channel
                // of what it read must assign the color back for the text to change.
                if (color) t->get()->SetColor(*color);
            })
        .Property(
            "alignment", [](T* t) { return t->get()->alignment(); },
            [](T* t, TextAnchor alignment) { t->get()->SetAlignment(alignment); })
        .Property(
            "lineSpacing", [](T* t) { return t->get()->lineSpacing(); },
            [](T* t, float spacing) { t->get()->SetLineSpacing(spacing); })
        .Property(
            "supportRichText", [](T* t) { return t->get()->supportRichText(); },
            [](T* t, bool richText) { t->get()->SetSupportRichText(richText); })
        .Property(
            "horizontalOverflow", [](T* t) { return t->get()->horizontalOverflow(); },
            [](T* t, HorizontalWrapMode mode) { t->get()->SetHorizontalOverflow(mode); })
        .Property(
            "verticalOverflow", [](T* t) { return t->get()->verticalOverflow(); },
            [](T* t, VerticalWrapMode mode) { t->get()->SetVerticalOverflow(mode); })
        .Property(
            "raycastTarget", [](T* t) { return t->get()->raycastTarget(); },
            [](T* t, bool target) { t->get()->SetRaycastTarget(target); })
        .Property(
            "enabled", [](T* t) { return t->get()->enabled(); },
            [](T* t, bool enabled) { t->get()->SetEnabled(enabled); })
        .Property("preferredWidth", [](T* t) { return t->get()->preferredWidth(); })
        .Property("preferredHeight", [](T* t) { return t->get()->preferredHeight(); })
        .Method("SetAllDirty", [](T* t) { t->get()->SetAllDirty(); })
        .Method("SetVerticesDirty", [](T* t) { t->get()->SetVerticesDirty(); });
    // The component name is plain "Text", apart from the class name "Engine.Text" registered
    // above.
    LuaComponentTypes::Add<Text>("Text");
}

}  // namespace engine
