/*
 * Holds one pointer, null until Install, without taking ownership of the object.
 */
#include "core/launch/IUiServices.h"

namespace Qolibs {
namespace {
IUiServices* gInstalled = nullptr;
}

IUiServices* IUiServices::Installed() { return gInstalled; }
void IUiServices::Install(IUiServices* services) { gInstalled = services; }

}  // namespace Qolibs
