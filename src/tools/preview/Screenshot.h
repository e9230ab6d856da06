#pragma once
// Saves a screenshot on Left Shift + Q into the folder "截图" under the working directory (made
// when missing), named by `texName` and the wall clock's local time. Main thread only.
#include <string>

#include "engine/scene/MonoBehaviour.h"

namespace engine {
template <class>
class FieldTable;
}  // namespace engine

class Screenshot final : public engine::MonoBehaviour {
public:
    // The fields templates set, write back and copy.
    static const engine::FieldTable<Screenshot>& Fields();

    // The file name prefix.
    std::string texName;

protected:
    void Update() override;

private:
    void Capture() const;
};
