#pragma once
// The drawing state of the frame, recorded as data. Each Blit keeps its source, its destination
// (none for the screen), the pass and a copy of the material as it stood at the call, so later
// changes to the material do not rewrite what was drawn. Each camera render keeps the camera, the
// matrices it drew with, its target and whether back-face culling was inverted then. Both records
// hold what happened since the start of the frame's render phase (or since their Clear). Beside
// them: the global inverted-culling flag and the global shader vectors, whose every write is
// recorded too. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Weak.h"

namespace engine {

class Camera;

struct BlitRecord {
    std::shared_ptr<Texture> source;
    // nullptr: the screen.
    std::shared_ptr<RenderTexture> destination;
    // nullptr: a plain copy.
    std::shared_ptr<Material> material;
    // -1: every pass of the material.
    int pass = -1;
};

struct RenderRecord {
    Weak<Camera> camera;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    // nullptr: the screen.
    std::shared_ptr<Texture> target;
    bool invertCulling = false;
};

struct GlobalVectorWrite {
    std::string name;
    Vector4 value;
};

class Graphics {
public:
    static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& destination,
                     const std::shared_ptr<Material>& material = nullptr, int pass = -1);
    static const std::vector<BlitRecord>& blits();
    static void ClearBlits();

    // Notes a camera's render with its current matrices, target and culling flag.
    static void RecordRender(const Camera& camera);
    static const std::vector<RenderRecord>& renders();
    static void ClearRenders();

    // Back faces are drawn instead of front faces while set (a mirrored projection needs it).
    static bool invertCulling();
    static void SetInvertCulling(bool inverted);

    static void SetGlobalVector(const std::string& name, const Vector4& value);
    // The zero vector for a name never set.
    static Vector4 GetGlobalVector(const std::string& name);
    // The history of vector writes, kept only while recording is on (tests turn it on).
    static const std::vector<GlobalVectorWrite>& globalVectorWrites();
    static void ClearGlobalVectorWrites();
    static void SetRecordGlobalVectorWrites(bool record);
    // Forgets the vectors, their writes and the culling flag, and stops recording writes (tests
    // start clean).
    static void ResetGlobals();
};

}  // namespace engine
