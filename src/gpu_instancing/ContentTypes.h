#pragma once
// Makes the library's content reachable: baked controllers as ".asset" data assets, the mesh
// components, the skeleton's detail levels and the crowd component as template components, the
// instance mesh engine's compute program, which the engine loads by name, and the GL program of
// its default instanced shader, which the offscreen render draws with (registering it loads no
// GL). Once, at start-up, on the main thread.
namespace GPUInstance {

struct ContentTypes {
    static void Register();
};

}  // namespace GPUInstance
