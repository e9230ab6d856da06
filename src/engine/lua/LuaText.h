#pragma once
// What a script holds of a text: a weak reference, so that a destroyed text reads as dead
// (IsNull, and a Lua error on use) instead of pointing at freed memory.
#include "engine/scene/Weak.h"
#include "engine/ui/Text.h"

namespace engine {

class LuaText {
public:
    explicit LuaText(Text* text) : mText(text) {}

    Text* get() const { return mText.get(); }
    bool IsAlive() const { return static_cast<bool>(mText); }

    // Registers the class for the scripts as "Engine.Text", and the enumerations its members take.
    static void Register();

private:
    Weak<Text> mText;
};

}  // namespace engine
