#pragma once
// The post-process effect manager scripts may reach: one instance, made on first use, whose
// depth-of-field switches are kept for callers but change nothing (the chain's own DOFToggle and
// DOFTransform drive the depth of field). Main thread only (asserted).

namespace engine {
class Transform;
}

namespace VornekFX {

class PostProcessingEffectManager {
public:
    static PostProcessingEffectManager& Instance();

    void EnableDOF(engine::Transform* target);
    void DisableDOF();

private:
    PostProcessingEffectManager() = default;
};

}  // namespace VornekFX
