#pragma once
#include <stdexcept>
#include <string>

namespace Qolibs {

// A call on an object that has been disposed; the text names the object's class.
class ObjectDisposedException : public std::logic_error {
public:
    explicit ObjectDisposedException(const std::string& objectName)
        : std::logic_error("Cannot access a disposed object. Object name: '" + objectName + "'."),
          mObjectName(objectName) {}

    const std::string& ObjectName() const { return mObjectName; }

private:
    std::string mObjectName;
};

}  // namespace Qolibs
