#pragma once
// Makes the library's content reachable: baked controllers as ".asset" data assets, and the mesh
// components and the skeleton's detail levels as template components. Once, at start-up, on the
// main thread.
namespace GPUInstance {

struct ContentTypes {
    static void Register();
};

}  // namespace GPUInstance
