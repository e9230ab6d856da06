/*
 * Forwards calls to a native library that is opened on demand. Each wrapper goes through
 * QO_MSC_CALL to Resolve, which finds the entry point's address in a shared table, or looks it up
 * and stores it, and then calls that address with the wrapper's arguments. The table and the open
 * library share one mutex, held while an address is found but not while the entry point runs.
 * Unload empties both, after which the next call starts again from nothing.
 */
#include "net/speech/MSCDLL.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/config/Settings.h"
#include "engine/native/NativeLibrary.h"

namespace {

// The mutex guards both other members. The addresses in symbols point into the open library, so
// they are valid only as long as it stays open, and the two must be dropped together. The
// transparent std::less<> lets find take a const char* without building a std::string for each
// call.
struct Library {
    std::mutex mutex;
    std::unique_ptr<engine::NativeLibrary> library;
    std::map<std::string, void*, std::less<>> symbols;
};
// A function-local static is built on first use, and the language makes that safe when several
// threads arrive at once.
Library& library() {
    static Library l;
    return l;
}

// F must match the entry point's real C signature: the address is an untyped pointer, so neither
// the compiler nor the loader can notice a mismatch. The lock ends when this returns, before the
// caller invokes the result, so a slow native call on one thread does not hold up another.
template <class F>
F Resolve(const char* name) {
    Library& l = library();
    std::lock_guard lock(l.mutex);
    // The settings are read at each opening, which is how a changed folder takes effect after
    // Unload. If the constructor throws, the pointer stays null and the next call tries again.
    if (!l.library) {
        l.library =
            std::make_unique<engine::NativeLibrary>("msc_x64", Qolibs::Settings::Instance().SpeechLibraryFolder());
    }
    auto found = l.symbols.find(name);
    // Symbol runs before emplace, so a lookup that throws stores nothing and is repeated on the
    // next call.
    if (found == l.symbols.end()) found = l.symbols.emplace(name, l.library->Symbol(name)).first;
    return reinterpret_cast<F>(found->second);
}

using MSPLoginFn = int (*)(const char*, const char*, const char*);
using MSPLogoutFn = int (*)();
using MSPUploadDataFn = const char* (*)(const char*, void*, unsigned int, const char*, int*);
using MSPAppendDataFn = int (*)(void*, unsigned int, unsigned int);
using MSPDownloadDataFn = const char* (*)(const char*, unsigned int*, int*);
using MSPSetParamFn = int (*)(const char*, const char*);
using MSPGetParamFn = int (*)(const char*, char*, unsigned int*);
using MSPGetVersionFn = const char* (*)(const char*, int*);
using QISRSessionBeginFn = const char* (*)(const char*, const char*, int*);
using QISRAudioWriteFn = int (*)(const char*, const void*, unsigned int, int, int*, int*);
using QISRGetResultFn = const char* (*)(const char*, int*, int, int*);
using QISRSessionEndFn = int (*)(const char*, const char*);
using QISRGetParamFn = int (*)(const char*, const char*, char*, unsigned int*);
using QTTSSessionBeginFn = const char* (*)(const char*, int*);
using QTTSTextPutFn = int (*)(const char*, const char*, unsigned int, const char*);
using QTTSAudioGetFn = const void* (*)(const char*, unsigned int*, int*, int*);
using QTTSAudioInfoFn = const char* (*)(const char*);
using QTTSSessionEndFn = int (*)(const char*, const char*);
using QTTSSetParamFn = int (*)(const char*, const char*, const char*);
using QTTSGetParamFn = int (*)(const char*, const char*, char*, unsigned int*);

// Calls the library's entry point of that name, with its C signature.
#define QO_MSC_CALL(name, ...) Resolve<name##Fn>(#name)(__VA_ARGS__)

}  // namespace

// The macro builds both names from one word: MSPLogin becomes Resolve<MSPLoginFn>("MSPLogin")(usr,
// pwd, params). An alias must therefore be the entry point's name plus Fn.
int MSCDLL::MSPLogin(const char* usr, const char* pwd, const char* params) {
    return QO_MSC_CALL(MSPLogin, usr, pwd, params);
}
// The macro gets no variable arguments here, which C++20 allows, and expands to an empty argument
// list.
int MSCDLL::MSPLogout() { return QO_MSC_CALL(MSPLogout); }
const char* MSCDLL::MSPUploadData(const char* dataName, void* data, std::uint32_t dataLen, const char* params,
                                  int* errorCode) {
    return QO_MSC_CALL(MSPUploadData, dataName, data, dataLen, params, errorCode);
}
int MSCDLL::MSPAppendData(void* data, std::uint32_t dataLen, std::uint32_t dataStatus) {
    return QO_MSC_CALL(MSPAppendData, data, dataLen, dataStatus);
}
// The std::uint32_t pointer passes as unsigned int* without a cast, which compiles only where the
// two are the same type.
const char* MSCDLL::MSPDownloadData(const char* params, std::uint32_t* dataLen, int* errorCode) {
    return QO_MSC_CALL(MSPDownloadData, params, dataLen, errorCode);
}
int MSCDLL::MSPSetParam(const char* paramName, const char* paramValue) {
    return QO_MSC_CALL(MSPSetParam, paramName, paramValue);
}
int MSCDLL::MSPGetParam(const char* paramName, char* paramValue, std::uint32_t* valueLen) {
    return QO_MSC_CALL(MSPGetParam, paramName, paramValue, valueLen);
}
const char* MSCDLL::MSPGetVersion(const char* verName, int* errorCode) {
    return QO_MSC_CALL(MSPGetVersion, verName, errorCode);
}
const char* MSCDLL::QISRSessionBegin(const char* grammarList, const char* params, int* errorCode) {
    return QO_MSC_CALL(QISRSessionBegin, grammarList, params, errorCode);
}
int MSCDLL::QISRAudioWrite(const char* sessionID, const void* waveData, std::uint32_t waveLen, int audioStatus,
                           int* epStatus, int* recogStatus) {
    return QO_MSC_CALL(QISRAudioWrite, sessionID, waveData, waveLen, audioStatus, epStatus, recogStatus);
}
// The text comes back as the library's own pointer, uncopied. Recognise appends it to its own
// string before it polls again.
const char* MSCDLL::QISRGetResult(const char* sessionID, int* rsltStatus, int waitTime, int* errorCode) {
    return QO_MSC_CALL(QISRGetResult, sessionID, rsltStatus, waitTime, errorCode);
}
int MSCDLL::QISRSessionEnd(const char* sessionID, const char* hints) {
    return QO_MSC_CALL(QISRSessionEnd, sessionID, hints);
}
int MSCDLL::QISRGetParam(const char* sessionID, const char* paramName, char* paramValue, std::uint32_t* valueLen) {
    return QO_MSC_CALL(QISRGetParam, sessionID, paramName, paramValue, valueLen);
}
const char* MSCDLL::QTTSSessionBegin(const char* params, int* errorCode) {
    return QO_MSC_CALL(QTTSSessionBegin, params, errorCode);
}
int MSCDLL::QTTSTextPut(const char* sessionID, const char* textString, std::uint32_t textLen, const char* params) {
    return QO_MSC_CALL(QTTSTextPut, sessionID, textString, textLen, params);
}
const void* MSCDLL::QTTSAudioGet(const char* sessionID, std::uint32_t* audioLen, int* synthStatus, int* errorCode) {
    return QO_MSC_CALL(QTTSAudioGet, sessionID, audioLen, synthStatus, errorCode);
}
const char* MSCDLL::QTTSAudioInfo(const char* sessionID) { return QO_MSC_CALL(QTTSAudioInfo, sessionID); }
int MSCDLL::QTTSSessionEnd(const char* sessionID, const char* hints) {
    return QO_MSC_CALL(QTTSSessionEnd, sessionID, hints);
}
int MSCDLL::QTTSSetParam(const char* sessionID, const char* paramName, const char* paramValue) {
    return QO_MSC_CALL(QTTSSetParam, sessionID, paramName, paramValue);
}
int MSCDLL::QTTSGetParam(const char* sessionID, const char* paramName, char* paramValue, std::uint32_t* valueLen) {
    return QO_MSC_CALL(QTTSGetParam, sessionID, paramName, paramValue, valueLen);
}

// Both go under one lock. If the addresses stayed behind, Resolve would open the library anew and
// still return an address from the closed one.
void MSCDLL::Unload() {
    Library& l = library();
    std::lock_guard lock(l.mutex);
    l.symbols.clear();
    l.library.reset();
}
