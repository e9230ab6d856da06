#pragma once
// Scene-object helpers for the scripts and the framework.
#include <string_view>

namespace engine {
class Transform;
}

namespace Qolibs {

class GoUtil {
public:
    // The first transform, trans itself first and then its descendants depth first, whose object
    // is active in the hierarchy and named exactly `name`; inactive objects are not searched.
    static engine::Transform* FindNameInChilds(engine::Transform* trans, std::string_view name);
};

}  // namespace Qolibs
