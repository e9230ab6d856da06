#pragma once
// The entry points of the native speech library "msc_x64", with its C types and argument orders.
// The library is opened on the first call of any entry point (from the setting
// speech.library_folder, then the loader's search path) and each entry point is resolved on its
// own first call. A missing library or entry point throws engine::NativeLibraryException with the
// loader's text. Any thread: opening and resolving take one lock.
#include <cstdint>

class MSCDLL {
public:
    static int MSPLogin(const char* usr, const char* pwd, const char* params);
    static int MSPLogout();
    static const char* MSPUploadData(const char* dataName, void* data, std::uint32_t dataLen, const char* params,
                                     int* errorCode);
    static int MSPAppendData(void* data, std::uint32_t dataLen, std::uint32_t dataStatus);
    static const char* MSPDownloadData(const char* params, std::uint32_t* dataLen, int* errorCode);
    static int MSPSetParam(const char* paramName, const char* paramValue);
    static int MSPGetParam(const char* paramName, char* paramValue, std::uint32_t* valueLen);
    static const char* MSPGetVersion(const char* verName, int* errorCode);

    static const char* QISRSessionBegin(const char* grammarList, const char* params, int* errorCode);
    static int QISRAudioWrite(const char* sessionID, const void* waveData, std::uint32_t waveLen, int audioStatus,
                              int* epStatus, int* recogStatus);
    static const char* QISRGetResult(const char* sessionID, int* rsltStatus, int waitTime, int* errorCode);
    static int QISRSessionEnd(const char* sessionID, const char* hints);
    static int QISRGetParam(const char* sessionID, const char* paramName, char* paramValue, std::uint32_t* valueLen);

    static const char* QTTSSessionBegin(const char* params, int* errorCode);
    static int QTTSTextPut(const char* sessionID, const char* textString, std::uint32_t textLen, const char* params);
    static const void* QTTSAudioGet(const char* sessionID, std::uint32_t* audioLen, int* synthStatus, int* errorCode);
    static const char* QTTSAudioInfo(const char* sessionID);
    static int QTTSSessionEnd(const char* sessionID, const char* hints);
    static int QTTSSetParam(const char* sessionID, const char* paramName, const char* paramValue);
    static int QTTSGetParam(const char* sessionID, const char* paramName, char* paramValue, std::uint32_t* valueLen);

    // Closes the library and forgets the resolved entry points, so the next call opens it again
    // (after the settings changed, and at quit). No entry point may be running.
    static void Unload();
};
