#include "resources/download/DownloadState.h"

namespace Qolibs {

const char* DownloadStateName(DownloadState state) {
    switch (state) {
        case DownloadState::None: return "None";
        case DownloadState::CheckSize: return "CheckSize";
        case DownloadState::Download: return "Download";
        case DownloadState::Md5: return "Md5";
        case DownloadState::Complete: return "Complete";
        case DownloadState::Error: return "Error";
        case DownloadState::Cancel: return "Cancel";
        case DownloadState::ReDownload: return "ReDownload";
        case DownloadState::Abort: return "Abort";
    }
    return "None";
}

}  // namespace Qolibs
