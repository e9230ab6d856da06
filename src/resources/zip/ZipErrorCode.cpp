/*
 * Turns a status code into text for log lines: a known code gives its enumerator's spelling,
 * anything else its number.
 */
#include "resources/zip/ZipErrorCode.h"

#include <string>

namespace Qolibs {

// The switch has no default, so a compiler that checks enum switches can point at an enumerator
// added to the header but not here. Until it gets a case, such a code still yields text through
// the fallback below the switch.
std::string ZipErrorCodeName(ZipErrorCode code) {
    switch (code) {
        case ZipErrorCode::NoNeedToDownload:
            return "NoNeedToDownload";
        case ZipErrorCode::Success:
            return "Success";
        case ZipErrorCode::DownloadFailed:
            return "DownloadFailed";
        case ZipErrorCode::VersionCompareFailed:
            return "VersionCompareFailed";
        case ZipErrorCode::DownloadTimeOutFailed:
            return "DownloadTimeOutFailed";
        case ZipErrorCode::DownloadMaxErrorCountFailed:
            return "DownloadMaxErrorCountFailed";
        case ZipErrorCode::SharingViolation:
            return "SharingViolation";
        case ZipErrorCode::MissionPerDownloadVoError:
            return "MissionPerDownloadVoError";
        case ZipErrorCode::MissionPerDownloadTimeOutFailed:
            return "MissionPerDownloadTimeOutFailed";
        case ZipErrorCode::MissionPerDownloadCanceled:
            return "MissionPerDownloadCanceled";
        case ZipErrorCode::ZipDownloadCanceled:
            return "ZipDownloadCanceled";
        case ZipErrorCode::ThreadAbort:
            return "ThreadAbort";
        case ZipErrorCode::UnzipFailed:
            return "UnzipFailed";
        case ZipErrorCode::UnZipEmpty:
            return "UnZipEmpty";
        case ZipErrorCode::UnZipTimeout:
            return "UnZipTimeout";
        case ZipErrorCode::UnZipCanceled:
            return "UnZipCanceled";
        case ZipErrorCode::ValidationFailed:
            return "ValidationFailed";
        case ZipErrorCode::MD5NotMatch:
            return "MD5NotMatch";
        case ZipErrorCode::ValidationTimeout:
            return "ValidationTimeout";
        case ZipErrorCode::ValidationCanceled:
            return "ValidationCanceled";
        case ZipErrorCode::ValidationFileSizeNotMatch:
            return "ValidationFileSizeNotMatch";
        case ZipErrorCode::EnterFailed:
            return "EnterFailed";
        case ZipErrorCode::ReadZipListFailed:
            return "ReadZipListFailed";
        case ZipErrorCode::ReadZipFileListFailed:
            return "ReadZipFileListFailed";
        // Each text repeats its enumerator letter for letter, this one included, so a renamed
        // enumerator needs its string changed by hand.
        case ZipErrorCode::ReadZipVersionJsonFaied:
            return "ReadZipVersionJsonFaied";
        case ZipErrorCode::StateError:
            return "StateError";
        case ZipErrorCode::StateNotInitialized:
            return "StateNotInitialized";
        case ZipErrorCode::StateNotGetSubZipInfo:
            return "StateNotGetSubZipInfo";
        case ZipErrorCode::StateNotRsynced:
            return "StateNotRsynced";
        case ZipErrorCode::StateDownloaded:
            return "StateDownloaded";
    }
    // Reached for a value without an enumerator, which the fixed underlying type allows: -16 cast
    // to ZipErrorCode matches no case and gives "-16". The cast to an integer is needed because a
    // scoped enum does not convert to a number by itself.
    return std::to_string(static_cast<std::int32_t>(code));
}

}  // namespace Qolibs
