#pragma once

namespace Qolibs {

// Registers the resource layer's classes the scripts reach by name. Safe to call more than once.
void RegisterResourcesLua();
// Part of the above, one translation unit per class family.
void RegisterResourceCacheLua();
void RegisterPoolLua();

// The update road: downloader, versions and file lists, loose-file update (called by
// RegisterResourcesLua).
void RegisterUpdateLua();
// The zip package update (called by RegisterResourcesLua).
void RegisterZipUpdateLua();

}  // namespace Qolibs
