#pragma once

namespace Qolibs {

// The steps of the loose-file update as the scripts hear them through "onResStateHandler".
enum class UpdateState {
    Init = 0,
    ReadLocalVersion = 1,
    ReadCdnVersion = 2,
    CompareVersion = 3,
    CompareAssetVersion = 4,
    DownloadFiles = 5,
    DownloadFilesMove = 6,
    DownloadFilesSuc = 7,
    DownloadFilesFail = 8,
    SaveVersion = 9,
    Finished = 10,
};

}  // namespace Qolibs
