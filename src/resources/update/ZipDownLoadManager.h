#pragma once

namespace Qolibs {

// The zip package update; here its core-download sign "ZIP_DOWNLOADING_CORE_FILR": 1 while core
// packages download, 0 otherwise.
class ZipDownLoadManager {
public:
    static constexpr const char* ZIP_DOWNLOADING_CORE_FILR = "ZIP_DOWNLOADING_CORE_FILR";

    static ZipDownLoadManager* Instance();

    bool IsHasMatchSign() const;
    void DelMatchSign();
};

}  // namespace Qolibs
