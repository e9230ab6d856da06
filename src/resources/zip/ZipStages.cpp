/*
 * Builds the two stage makers as lambdas that hold their own copies of the staging paths, so they
 * stay usable after MakeZipStages returns; the unzip maker also shares the sub-zip file list.
 */
#include "resources/zip/ZipStages.h"

#include "resources/zip/ZipUnzipTask.h"
#include "resources/zip/ZipValidationTask.h"

namespace Qolibs {

ZipStageFactory MakeZipStages(ZipStaging staging, SharedZipFileList subZipFileList) {
    return {
        [staging, subZipFileList](std::shared_ptr<ZipUnzipResult> result, std::stop_token token) {
            return std::make_shared<ZipUnzipTask>(std::move(result), std::move(token), staging, subZipFileList);
        },
        [staging](std::shared_ptr<ZipValidationData> data, std::stop_token token) {
            return std::make_shared<ZipValidationTask>(std::move(data), std::move(token), staging);
        },
    };
}

}  // namespace Qolibs
