#pragma once
// The steps that stop the client's services at quit, each stopping its threads and joining them
// before the singletons they touch go. Each library registers its steps at start-up, in the
// building order of the libraries, so a step runs after the steps of the libraries below it
// that it may still call into; the thread runner of this library comes first. Main thread.
#include <functional>
#include <string>
#include <vector>

namespace Qolibs {

class QuitTeardown {
public:
    // The client's list, holding the thread runner's shutdown first.
    static QuitTeardown& Instance();

    // Appends a step; a step registered again under its name keeps its place and takes the new action.
    void Register(std::string name, std::function<void()> step);
    // Runs every step in order, once per call. A step that throws is logged and the later ones still run,
    // so their threads are joined.
    void Run() const;
    std::vector<std::string> Names() const;

private:
    struct Step {
        std::string name;
        std::function<void()> action;
    };
    std::vector<Step> mSteps;
};

}  // namespace Qolibs
