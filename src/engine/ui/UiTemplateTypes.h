#pragma once
// Registers the interface components and the camera with the component factory, by class name,
// so that object templates can carry them with their fields and copies keep them. Object
// references (sprites, textures, cameras) are not template fields. Call once at start-up.
namespace engine {

class UiTemplateTypes {
public:
    static void Register();
};

}  // namespace engine
