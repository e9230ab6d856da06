// The key-loaded images, the frame animation, the localised label and the rich text label, by
// the names the scripts reach them with; each also by type name for GetComponent.
#include <memory>
#include <string>
#include <vector>

#include "core/text/Utf8.h"
#include "engine/lua/LuaAsset.h"
#include "engine/lua/LuaComponentRef.h"
#include "engine/lua/LuaComponentTypes.h"
#include "engine/lua/LuaCopyArg.h"
#include "engine/lua/LuaFunction.h"
#include "engine/lua/LuaGameObject.h"
#include "engine/lua/LuaRegistry.h"
#include "engine/lua/LuaTable.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "ui/image/AutoRefImage.h"
#include "ui/image/AutoRefRawImage.h"
#include "ui/image/ImageFrame.h"
#include "ui/image/LanText.h"
#include "ui/lua/LuaMembers.h"
#include "ui/lua/wrap_ui.h"
#include "ui/richtext/RichText.h"
#include "ui/richtext/RichTextManager.h"

namespace Qolibs {
namespace {

template <class T>
using Ref = engine::LuaComponentRef<T>;

// The emoji table as the scripts read it: name to {index = ..., frame = ...}.
struct EmojiTable {
    // Borrowed, not owned: it points at the map that GetConfigData returns, so no row is copied
    // before Push builds the Lua table. Push dereferences it without a test, so it must be set by
    // then.
    const std::map<std::string, RichTextManager::SpriteInfo>* rows = nullptr;
};

}  // namespace
}  // namespace Qolibs

// The specialization has to stand in a namespace that encloses engine, hence the break in Qolibs,
// and ahead of the GetConfigData registration that makes use of it.
template <>
struct engine::LuaStack<Qolibs::EmojiTable> {
    static void Push(lua_State* L, const Qolibs::EmojiTable& table) {
        // The row count only presizes the table; an empty map gives an empty table, not nil.
        lua_createtable(L, 0, static_cast<int>(table.rows->size()));
        for (const auto& [name, row] : *table.rows) {
            lua_createtable(L, 0, 2);
            lua_pushinteger(L, row.index);
            lua_setfield(L, -2, "index");
            lua_pushinteger(L, row.frame);
            lua_setfield(L, -2, "frame");
            // The finished row is on top with the outer table below it, at -2. This call pops the
            // row into the outer table, so each pass ends with the stack as it began and Push
            // leaves exactly one value. A row with index 3 and frame 2 named "smile" reads as
            // smile = {index = 3, frame = 2}.
            lua_setfield(L, -2, name.c_str());
        }
    }
};

namespace Qolibs {
namespace {

// Adds the members that both key-loaded image classes share. T must offer each method used here,
// so dropping one from either class stops the build.
template <class T>
void KeyedMembers(engine::LuaClassBuilder<Ref<T>>& builder) {
    using R = Ref<T>;
    // SetImg is registered once for each parameter list. The short form calls the C++ method with
    // the key alone, so what happens without `native` is decided in the image class and not
    // repeated here.
    builder.Method("SetImg", [](R* r, std::string key) { r->get()->SetImg(key); })
        .Method("SetImg", [](R* r, std::string key, bool native) { r->get()->SetImg(key, native); })
        .Method("GetImgKey", [](R* r) { return r->get()->GetImgKey(); })
        .Method("SetImgKey", [](R* r, std::string key) { r->get()->SetImgKey(key); })
        .Method("SetNativeSize", [](R* r, bool native) { r->get()->SetNativeSize(native); })
        .Method("SetGray", [](R* r, bool gray) { r->get()->SetGray(gray); })
        .Method("SetupLanUpdate", [](R* r) { r->get()->SetupLanUpdate(); })
        .Property("Depth", [](R* r) { return r->get()->Depth(); });
}

void RegisterImages() {
    using AI = Ref<AutoRefImage>;
    auto image = lua_members::Component<AutoRefImage>("Qolibs.AutoRefImage", "AutoRefImage");
    KeyedMembers(image);
    // Scripts pass the type as its number and the cast takes it over unchanged, so renumbering
    // Image::Type would change what existing scripts ask for.
    image.Method("SetImgType", [](AI* r, int type) { r->get()->SetImgType(static_cast<engine::Image::Type>(type)); })
        .Property("Width", [](AI* r) { return r->get()->Width(); })
        .Property("Height", [](AI* r) { return r->get()->Height(); });

    using AR = Ref<AutoRefRawImage>;
    auto raw = lua_members::Component<AutoRefRawImage>("Qolibs.AutoRefRawImage", "AutoRefRawImage");
    KeyedMembers(raw);
    // The same pairing as SetImg: without useCache, the choice is left to the component.
    raw.Method("SetImgWebKey", [](AR* r, std::string url) { r->get()->SetImgWebKey(url); })
        .Method("SetImgWebKey", [](AR* r, std::string url, bool useCache) { r->get()->SetImgWebKey(url, useCache); })
        .Method("GetImgWebKey", [](AR* r) { return r->get()->GetImgWebKey(); })
        .Method("IsTextureNull", [](AR* r) { return r->get()->IsTextureNull(); });
}

void RegisterFramesAndLabels() {
    using F = Ref<ImageFrame>;
    auto frames = lua_members::Component<ImageFrame>("Qolibs.ImageFrame", "ImageFrame");
    // Frames can be set in two ways: SetSpriteList hands paths to the component, while writing
    // SpriteFramesList takes sprites the script already holds.
    frames.Method("SetSpriteList", [](F* r, std::vector<std::string> paths) { r->get()->SetSpriteList(paths); })
        .Method("Play", [](F* r) { r->get()->Play(); })
        .Method("PlayReverse", [](F* r) { r->get()->PlayReverse(); })
        .Method("Pause", [](F* r) { r->get()->Pause(); })
        .Method("Resume", [](F* r) { r->get()->Resume(); })
        .Method("Stop", [](F* r) { r->get()->Stop(); })
        .Method("Rewind", [](F* r) { r->get()->Rewind(); })
        .Property("FrameCount", [](F* r) { return r->get()->FrameCount(); })
        .Property(
            "SpriteFramesList",
            [](F* r) {
                // An empty frame reads as an asset that is gone, so the array keeps its length.
                std::vector<engine::LuaCopyArg<engine::LuaAsset>> frames;
                for (const auto& sprite : r->get()->SpriteFramesList) frames.push_back({engine::LuaAsset(sprite)});
                return frames;
            },
            [](F* r, std::vector<engine::LuaAsset*> frames) {
                // Writing replaces the whole list; it does not append.
                r->get()->SpriteFramesList.clear();
                for (const engine::LuaAsset* frame : frames) {
                    // A missing asset, or one that is not a sprite, becomes an empty frame, so the
                    // frame count and order stay as the script gave them: a sprite, a null and a
                    // texture make three entries, the last two empty. A sprite that fits is shared
                    // with the script's wrapper, not copied.
                    r->get()->SpriteFramesList.push_back(frame ? std::dynamic_pointer_cast<engine::Sprite>(frame->get())
                                                               : nullptr);
                }
            });
    // Field writes the member directly, so setting IsPlaying from a script runs neither Play nor
    // Stop.
    lua_members::Field(frames, "Foward", &ImageFrame::Foward);
    lua_members::Field(frames, "Loop", &ImageFrame::Loop);
    lua_members::Field(frames, "IsPlaying", &ImageFrame::IsPlaying);
    lua_members::Field(frames, "AutoPlay", &ImageFrame::AutoPlay);
    lua_members::Field(frames, "FPS", &ImageFrame::FPS);

    using L = Ref<LanText>;
    lua_members::Component<LanText>("Qolibs.LanText", "LanText")
        .Method("SetLanKey", [](L* r, int key) { r->get()->SetLanKey(key); })
        .Property(
            "text", [](L* r) { return r->get()->text(); }, [](L* r, std::string text) { r->get()->SetText(text); });
}

// A script's fill handler: the made child as its wrapper, and the link; none for nil.
template <class Child>
std::function<void(Child*, const std::string&)> FillHandler(const engine::LuaFunction& call) {
    // An empty std::function is what makes the handler properties below read as false again after
    // a script clears them.
    if (!call.IsValid()) return nullptr;
    // The function is captured by copy, as the handler outlives the property call that made it. On
    // each call the child is wrapped in a fresh Ref and passed as a copy, so the script gets a
    // component wrapper and not the raw pointer.
    return [call](Child* child, const std::string& link) {
        call.Invoke(engine::LuaCopyArg<Ref<Child>>{Ref<Child>(child)}, link);
    };
}

void RegisterRichText() {
    auto& registry = engine::LuaRegistry::Instance();
    using R = Ref<RichText>;
    using V2 = std::unique_ptr<engine::Vector2>;
    // Built from Class and not from the Component helper, so the liveness check, gameObject and
    // the type name for GetComponent are each set up by hand here. The text property returns the
    // markup, converted from UTF-16, and not the text as laid out.
    registry.Class<R>("Qolibs.RichText")
        .Alive([](const R* r) { return r->IsAlive(); })
        .Property("gameObject", [](R* r) { return std::make_unique<engine::LuaGameObject>(r->get()->gameObject()); })
        .Property(
            "text", [](R* r) { return FromUtf16(r->get()->markup()); },
            [](R* r, std::string text) { r->get()->SetText(std::move(text)); })
        .Method("SetNonBreakingSpace", [](R* r, bool isAuto) { r->get()->SetNonBreakingSpace(isAuto); })
        .Method("SetForceEmojiSize", [](R* r, int size) { r->get()->SetForceEmojiSize(size); })
        .Method("SetEventCall",
                [](R* r, engine::LuaTable table, engine::LuaFunction call) {
                    // The table and the function are this call's own values; moving them makes the
                    // label their holder.
                    r->get()->SetEventCall(std::move(table), std::move(call));
                })
        .Method("SetVerticesDirty", [](R* r) { r->get()->SetVerticesDirty(); })
        .Property("preferredWidth", [](R* r) { return r->get()->preferredWidth(); })
        .Property("preferredHeight", [](R* r) { return r->get()->preferredHeight(); })
        .Method("GetFontTextureSize", [](R* r) { return V2(new engine::Vector2(r->get()->GetFontTextureSize())); })
        .Method("GetRectSize", [](R* r) { return V2(new engine::Vector2(r->get()->GetRectSize())); })
        .Method("Clear", [](R* r) { r->get()->Clear(); })
        .Property("m_allEmojiGoList",
                  [](R* r) {
                      std::vector<engine::LuaCopyArg<engine::LuaGameObject>> children;
                      for (const auto& child : r->get()->m_allEmojiGoList) {
                          // Children that are gone are left out, so the array has no holes, but a
                          // position in it can differ from the one in m_allEmojiGoList.
                          if (child) children.push_back({engine::LuaGameObject(child.get())});
                      }
                      return children;
                  })
        .Property(
            "m_emojiFillHandler", [](R* r) { return static_cast<bool>(r->get()->m_emojiFillHandler); },
            [](R* r, engine::LuaFunction call) { r->get()->m_emojiFillHandler = FillHandler<engine::Image>(call); })
        .Property(
            "m_customFillHandler", [](R* r) { return static_cast<bool>(r->get()->m_customFillHandler); },
            [](R* r, engine::LuaFunction call) {
                // Both fill handlers take a function but read as a boolean: a script can ask
                // whether one is set, not get it back. This one wraps the child as a
                // RectTransform, the emoji one as an Image.
                r->get()->m_customFillHandler = FillHandler<engine::RectTransform>(call);
            });
    // Adds the type under its short name, which is how GetComponent finds it; the class name above
    // carries the Qolibs prefix.
    engine::LuaComponentTypes::Add<RichText>("RichText");

    using M = RichTextManager;
    // The manager is not a component: scripts get it through Instance, and its members take a
    // plain pointer with no Ref around it.
    auto manager = registry.Class<M>("Qolibs.RichTextManager");
    manager.StaticProperty("Instance", [] { return M::Instance(); })
        .Method("GetConfigData", [](M* m) { return EmojiTable{&m->GetConfigData()}; })
        .Property(
            "RegexTag", [](M* m) { return m->RegexTag(); }, [](M* m, std::string p) { m->SetRegexTag(std::move(p)); })
        .Property(
            "RegexEffect", [](M* m) { return m->RegexEffect(); },
            [](M* m, std::string p) { m->SetRegexEffect(std::move(p)); });
    // These pairs must share one type for the list to compile, so a member that is not of the same
    // type as the others needs its own Property call.
    for (auto [name, field] :
         {std::pair{"ConfigName", &M::ConfigName}, std::pair{"PngName", &M::PngName}, std::pair{"MatName", &M::MatName},
          std::pair{"StartSign", &M::StartSign}, std::pair{"EndSign", &M::EndSign},
          std::pair{"SplitSign", &M::SplitSign}, std::pair{"HYPER_LINK_SIGN", &M::HYPER_LINK_SIGN},
          std::pair{"TEXTURE_SIGN", &M::TEXTURE_SIGN}, std::pair{"GAMEOBJECT_SIGN", &M::GAMEOBJECT_SIGN},
          std::pair{"TEXT_EMOJI_SIGN", &M::TEXT_EMOJI_SIGN}}) {
        // With a getter alone, the names and signs are read-only to scripts, unlike the two
        // patterns above, which have setters. The member pointer is captured by value because the
        // loop variable ends with each pass.
        manager.Property(name, [field](M* m) { return m->*field; });
    }
}

}  // namespace

void RegisterImagesLua() {
    const engine::LuaModuleScope scope("qo_ui");
    // These three run at once, not through OnDemand, so `scope` has to be declared before them and
    // live until the last one returns.
    RegisterImages();
    RegisterFramesAndLabels();
    RegisterRichText();
}

}  // namespace Qolibs
