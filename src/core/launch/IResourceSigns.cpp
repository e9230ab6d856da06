/*
 * Holds one pointer that is null until Install sets it; a later Install replaces it.
 */
#include "core/launch/IResourceSigns.h"

namespace Qolibs {
namespace {
IResourceSigns* gInstalled = nullptr;
}

IResourceSigns* IResourceSigns::Installed() { return gInstalled; }
void IResourceSigns::Install(IResourceSigns* signs) { gInstalled = signs; }

}  // namespace Qolibs
