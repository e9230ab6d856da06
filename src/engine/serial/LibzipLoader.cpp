// libzip's entry points, defined here under their own names and forwarded to the library, which
// is opened on the first call instead of being linked. A plain run opens no workbook and no
// update archive, and the library brings libbz2 besides, which every start would otherwise map,
// relocate and search. Callers keep including <zip.h>. When the library cannot be opened, every
// call fails the way libzip reports that failure (no archive, -1, no name), and the error texts
// give the dynamic loader's text, so callers log their own message with it.
#include <zip.h>

#include "engine/native/DeferredLibrary.h"

namespace {

const engine::DeferredLibrary& Libzip() {
    static const engine::DeferredLibrary library(QO_LIBZIP_LIBRARY);
    return library;
}

template <auto Self, class Result, class... Args>
Result Forward(const char* name, Result failed, Args... args) {
    return engine::Forward<&Libzip, Self>(name, failed, args...);
}

template <auto Self, class... Args>
void ForwardVoid(const char* name, Args... args) {
    engine::ForwardVoid<&Libzip, Self>(name, args...);
}

// What an error text answers when libzip cannot give one; the library's record lives as long as
// the process, so the text may be kept.
const char* Missing() {
    return Libzip().opened() ? "libzip lacks the entry point for this error text" : Libzip().error().c_str();
}

}  // namespace

extern "C" {

zip_t* zip_open(const char* path, int flags, int* errorp) {
    const auto entry = engine::EntryFor<&Libzip, &zip_open>("zip_open");
    if (entry != nullptr) return entry(path, flags, errorp);
    if (errorp != nullptr) *errorp = ZIP_ER_OPEN;
    return nullptr;
}

// The error record is plain data: without the library it is filled as libzip fills it, and its
// text is the loader's.
void zip_error_init_with_code(zip_error_t* error, int code) {
    const auto entry = engine::EntryFor<&Libzip, &zip_error_init_with_code>("zip_error_init_with_code");
    if (entry != nullptr) {
        entry(error, code);
        return;
    }
    *error = zip_error_t{code, 0, nullptr};
}

const char* zip_error_strerror(zip_error_t* error) {
    return Forward<&zip_error_strerror>("zip_error_strerror", Missing(), error);
}

void zip_error_fini(zip_error_t* error) { ForwardVoid<&zip_error_fini>("zip_error_fini", error); }

// The calls below take an archive or an entry that only a successful open gives; without the
// library they fail.
const char* zip_strerror(zip_t* archive) {
    return Forward<&zip_strerror>("zip_strerror", Missing(), archive);
}

const char* zip_file_strerror(zip_file_t* file) {
    return Forward<&zip_file_strerror>("zip_file_strerror", Missing(), file);
}

int zip_close(zip_t* archive) { return Forward<&zip_close>("zip_close", -1, archive); }

void zip_discard(zip_t* archive) { ForwardVoid<&zip_discard>("zip_discard", archive); }

zip_int64_t zip_get_num_entries(zip_t* archive, zip_flags_t flags) {
    return Forward<&zip_get_num_entries>("zip_get_num_entries", zip_int64_t{-1}, archive, flags);
}

const char* zip_get_name(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    return Forward<&zip_get_name>("zip_get_name", static_cast<const char*>(nullptr), archive, index, flags);
}

zip_int64_t zip_name_locate(zip_t* archive, const char* name, zip_flags_t flags) {
    return Forward<&zip_name_locate>("zip_name_locate", zip_int64_t{-1}, archive, name, flags);
}

zip_file_t* zip_fopen_index(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
    return Forward<&zip_fopen_index>("zip_fopen_index", static_cast<zip_file_t*>(nullptr), archive, index, flags);
}

zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t count) {
    return Forward<&zip_fread>("zip_fread", zip_int64_t{-1}, file, buffer, count);
}

int zip_fclose(zip_file_t* file) { return Forward<&zip_fclose>("zip_fclose", int{ZIP_ER_INVAL}, file); }

zip_source_t* zip_source_file(zip_t* archive, const char* path, zip_uint64_t start, zip_int64_t length) {
    return Forward<&zip_source_file>("zip_source_file", static_cast<zip_source_t*>(nullptr), archive, path, start,
                                     length);
}

void zip_source_free(zip_source_t* source) { ForwardVoid<&zip_source_free>("zip_source_free", source); }

zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags) {
    return Forward<&zip_file_add>("zip_file_add", zip_int64_t{-1}, archive, name, source, flags);
}

int zip_set_file_compression(zip_t* archive, zip_uint64_t index, zip_int32_t method, zip_uint32_t level) {
    return Forward<&zip_set_file_compression>("zip_set_file_compression", -1, archive, index, method, level);
}

int zip_file_set_mtime(zip_t* archive, zip_uint64_t index, time_t mtime, zip_flags_t flags) {
    return Forward<&zip_file_set_mtime>("zip_file_set_mtime", -1, archive, index, mtime, flags);
}

}  // extern "C"
