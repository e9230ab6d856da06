#pragma once
// Where the files of a file-list entry lie: on the content server, installed, staged, partial.
#include <cstdint>
#include <string>

#include "core/data/FileVersionVo.h"

namespace Qolibs {

// The name on the content server: the hash tag before the extension.
std::string GetUrlName(const FileVersionVo& vo);
std::string GetPersistentSavePath(const FileVersionVo& vo);
// In the module's staging folder, which is created when missing.
std::string GetDownLoadSavePath(const FileVersionVo& vo);
// The partial file carries the hash of the version it belongs to, so a partial file of another
// version of the same name is never resumed.
std::string GetTempDownLoadSavePath(const FileVersionVo& vo);
// Bytes of this version already staged: a complete staged file, else the partial file. A staged
// file of the wrong length is deleted.
std::int64_t GetExistSize(const FileVersionVo& vo);

// Whether the entry's name stays below its root; a name that would leave it is logged.
bool IsSafeListName(const FileVersionVo& vo);

}  // namespace Qolibs
