#pragma once
// Reports its object's creation ("Awake") and start ("Start", before the first frame update) to
// LifeCyclelManager under the object's name with every "(Clone)" removed, so an instance of a
// template reports under the template's name.
#include <string>

#include "engine/scene/MonoBehaviour.h"

class LifeCycleCompoment final : public engine::MonoBehaviour {
public:
    // The object's name without "(Clone)".
    std::string templateName() const;

protected:
    void Awake() override { Report("Awake"); }
    void Start() override { Report("Start"); }

private:
    void Report(const std::string& lifeCycleName) const;
};
