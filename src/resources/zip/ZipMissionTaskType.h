#pragma once
// The stage of the zip pipeline, shown with its progress.
namespace Qolibs {

enum class ZipMissionTaskType { Idle = 0, Download = 1, Unzip = 2, Validation = 3 };

}  // namespace Qolibs
