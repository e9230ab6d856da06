#pragma once
// Makes the library's content reachable: baked controllers as ".asset" data assets, the mesh
// components, the skeleton's detail levels and the crowd component as template components, and the
// instance mesh engine's compute program, which the engine loads by name. Once, at start-up, on the
// main thread.
namespace GPUInstance {

struct ContentTypes {
    static void Register();
};

}  // namespace GPUInstance
