#pragma once
// The codes of the zip package flow, passed to the scripts as integers. They are grouped by
// stage in tens: run (1 to -4), download (-10s), unzip (-20s), validation (-30s), entering (-40),
// lists (-50s) and state (-100s).
#include <cstdint>
#include <string>

namespace Qolibs {

enum class ZipErrorCode : std::int32_t {
    NoNeedToDownload = 1,
    Success = 0,
    DownloadFailed = -1,
    VersionCompareFailed = -2,
    DownloadTimeOutFailed = -3,
    DownloadMaxErrorCountFailed = -4,
    SharingViolation = -10,
    MissionPerDownloadVoError = -11,
    MissionPerDownloadTimeOutFailed = -12,
    MissionPerDownloadCanceled = -13,
    ZipDownloadCanceled = -14,
    ThreadAbort = -15,
    UnzipFailed = -20,
    UnZipEmpty = -21,
    UnZipTimeout = -22,
    UnZipCanceled = -23,
    ValidationFailed = -30,
    MD5NotMatch = -31,
    ValidationTimeout = -32,
    ValidationCanceled = -33,
    ValidationFileSizeNotMatch = -34,
    EnterFailed = -40,
    ReadZipListFailed = -50,
    ReadZipFileListFailed = -51,
    ReadZipVersionJsonFaied = -52,
    StateError = -100,
    StateNotInitialized = -110,
    StateNotGetSubZipInfo = -120,
    StateNotRsynced = -130,
    StateDownloaded = -140,
};

// The code's own name ("UnZipTimeout"); the number as text for a value outside the list.
std::string ZipErrorCodeName(ZipErrorCode code);

}  // namespace Qolibs
