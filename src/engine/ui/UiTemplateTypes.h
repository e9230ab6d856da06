#pragma once
// Registers the interface components that scripts do not name, the camera and the particle
// system with the component factory by class name, so that object templates can carry them with their fields (each class's
// field table) and copies keep them. Assets (sprites, textures) are not template fields. Call
// once at start-up.
namespace engine {

class UiTemplateTypes {
public:
    static void Register();
};

}  // namespace engine
