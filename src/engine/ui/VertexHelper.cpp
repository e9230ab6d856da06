#include "engine/ui/VertexHelper.h"

#include <algorithm>

#include "engine/runtime/Debug.h"

namespace engine {

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector4& uv0) {
    UIVertex vertex;
    vertex.position = position;
    vertex.color = color;
    vertex.uv0 = uv0;
    AddVert(vertex);
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    if (!InRange(a) || !InRange(b) || !InRange(c)) return;
    mMesh.indices.insert(mMesh.indices.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    const std::span<UIVertex, 4> added = AddQuad();
    std::copy(quad.begin(), quad.end(), added.begin());
}

std::span<UIVertex, 4> VertexHelper::AddQuad() {
    const int start = currentVertCount();
    // Copied from one default vertex that is never written: constructing each afresh clears it
    // with a string store, slow to start for a vertex's few words.
    static const UIVertex kDefault;
    mMesh.vertices.insert(mMesh.vertices.end(), 4, kDefault);
    // The quad's own vertices, in range by construction, written in place: copied from a list made
    // aside they would stall on reloading its stores.
    const std::size_t at = mMesh.indices.size();
    mMesh.indices.resize(at + 6);
    int* index = &mMesh.indices[at];
    index[0] = start;
    index[1] = start + 1;
    index[2] = start + 2;
    index[3] = start + 2;
    index[4] = start + 3;
    index[5] = start;
    return std::span<UIVertex, 4>(&mMesh.vertices[static_cast<std::size_t>(start)], 4);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    Clear();
    mMesh.vertices = stream;
    const int whole = static_cast<int>(stream.size()) / 3 * 3;
    for (int i = 0; i < whole; ++i) mMesh.indices.push_back(i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(mMesh.indices.size());
    for (int index : mMesh.indices) stream.push_back(mMesh.vertices[static_cast<size_t>(index)]);
}

UIVertex VertexHelper::PopulateUIVertex(int index) const {
    if (!InRange(index)) return {};
    return mMesh.vertices[static_cast<size_t>(index)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int index) {
    if (InRange(index)) mMesh.vertices[static_cast<size_t>(index)] = vertex;
}

bool VertexHelper::InRange(int index) const {
    if (index >= 0 && index < currentVertCount()) return true;
    Debug::LogError("VertexHelper: vertex index " + std::to_string(index) + " out of range (" +
                    std::to_string(currentVertCount()) + " vertices)");
    return false;
}

}  // namespace engine
