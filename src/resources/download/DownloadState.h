#pragma once

namespace Qolibs {

// Where one download job stands; an attempt ends in Complete or in one of the states after it.
enum class DownloadState { None = 0, CheckSize = 1, Download = 2, Md5 = 3, Complete = 4, Error = 5, Cancel = 6, ReDownload = 7, Abort = 8 };

const char* DownloadStateName(DownloadState state);

}  // namespace Qolibs
