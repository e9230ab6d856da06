/*
 * Registers one reader for each asset kind, a tag with a function that turns a name and bytes into
 * an asset. Sprites add a second function that links them to another asset after they are built,
 * since the texture's name is known only from the sprite itself.
 */
#include "engine/render/RenderAssetReaders.h"

#include "engine/assets/AssetReaders.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

void RegisterRenderAssetReaders() {
    AssetReaders::Register(AssetKind::Texture, {"texture", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<Texture2D>(name, std::move(bytes));
    }});
    AssetReaders::Register(AssetKind::Sprite,
                           {"sprite",
                            [](const std::string& name, std::string bytes) -> AssetPtr {
                                return std::make_shared<Sprite>(name, std::move(bytes));
                            },
                            [](Asset& asset, const SiblingLoader& load) {
                                // The cast relies on this function being registered under the
                                // Sprite kind, whose reader above makes only Sprite objects.
                                auto& sprite = static_cast<Sprite&>(asset);
                                if (sprite.textureName().empty()) return;
                                // If the loaded asset is not a texture, the dynamic cast gives
                                // null and the sprite is set to no texture.
                                sprite.SetTexture(std::dynamic_pointer_cast<Texture2D>(load(sprite.textureName())));
                            }});
    AssetReaders::Register(AssetKind::Material, {"material", [](const std::string& name, std::string bytes) -> AssetPtr {
        return std::make_shared<Material>(name, std::move(bytes));
    }});
    AssetReaders::Register(AssetKind::Shader, {"shader", [](const std::string& name, std::string bytes) -> AssetPtr {
        auto shader = std::make_shared<Shader>(name, std::move(bytes));
        Shader::Register(shader);
        return shader;
    }});
    AssetReaders::Register(AssetKind::Mesh, {"mesh", [](const std::string& name, std::string bytes) -> AssetPtr {
        // Exceptions from FromJson for a malformed mesh pass through to whoever called the reader.
        return Mesh::FromJson(name, bytes);
    }});
}

}  // namespace engine
