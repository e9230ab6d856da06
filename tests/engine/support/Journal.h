#pragma once
// One ordered record of what happened, shared by the recording components, routines and posts
// of a test.
#include <string>
#include <vector>

namespace engine::testing {

class Journal {
public:
    static void Add(std::string entry) { entries().push_back(std::move(entry)); }
    static void Clear() { entries().clear(); }
    // Takes what was recorded so far and starts afresh.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(entries());
        return taken;
    }

private:
    static std::vector<std::string>& entries() {
        static std::vector<std::string> recorded;
        return recorded;
    }
};

}  // namespace engine::testing
