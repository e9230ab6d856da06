#pragma once
// The frame's indirect instanced draws (Graphics' draw records) rendered from a camera's view into
// an RGBA8 framebuffer with a depth buffer, read back with glReadPixels. Each draw uses the GL
// program registered for its material's shader (RenderProgramRegistry, one variant per set of
// enabled keywords), the material's compute buffers as storage blocks by name, its main texture's
// CPU texels, its mesh's vertices, texture coordinates, bone weights and indices, and issues
// glDrawElementsIndirect of sub-mesh 0 at the draw's byte offset of its arguments buffer.
// The render runs on the GL device's context: compute buffers of that device are bound as they
// are, behind the device's barrier before draws; those of the CPU device are uploaded for the
// render (DrawBuffers). A draw that cannot be made (no program for its shader, a storage block
// the material has no buffer for, a released buffer, a program that does not build, arguments
// reaching past its mesh) is skipped, logged; the other draws go on. Meshes, textures and uploads
// live for one render; programs are kept, since compiling one costs tens of milliseconds.
// Ownership: owns its GL objects and keeps its device (and so the context) open. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/gl/DrawBuffers.h"
#include "engine/render/gl/GlRenderFunctions.h"
#include "engine/render/gl/GlRenderProgram.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"

namespace engine {
struct DrawRecord;
}

namespace engine::gl {

// Pixels read from the framebuffer: rows from the bottom, as screen points count.
struct RenderedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    Color32 At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

class OffscreenRender {
public:
    static constexpr int kMaxSize = 8192;

    // Nullptr, logged naming the entry point, when the device's driver lacks one the draws need.
    static std::unique_ptr<OffscreenRender> Open(std::shared_ptr<GlDevice> device);
    OffscreenRender(const OffscreenRender&) = delete;
    OffscreenRender& operator=(const OffscreenRender&) = delete;

    // Every draw the frame record holds for `camera` (or for every camera), in record order,
    // over the camera's background colour, through the camera's own matrices (so its
    // width-to-height ratio is the caller's to match to width / height). Nothing, logged, for a
    // size outside 1 to kMaxSize or when the driver reports an error.
    std::optional<RenderedImage> Render(const Camera& camera, int width, int height);

private:
    OffscreenRender(std::shared_ptr<GlDevice> device, const GlRenderFunctions& gl) : mDevice(std::move(device)), mGl(gl) {}
    struct Scratch;
    void Draw(const DrawRecord& draw, const Camera& camera, DrawBuffers& buffers, Scratch& scratch);
    GlRenderProgram* ProgramFor(const DrawRecord& draw);

    std::shared_ptr<GlDevice> mDevice;
    GlRenderFunctions mGl;
    // By shader name, enabled keywords and both sources.
    std::map<std::tuple<std::string, std::set<std::string>, std::string, std::string>, std::unique_ptr<GlRenderProgram>> mPrograms;
};

}  // namespace engine::gl
