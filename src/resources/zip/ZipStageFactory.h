#pragma once
// How the pipeline makes the task of the next stage for a package: the unzip task from a
// download's result and the validation task from an unzip's result, each with the pipeline's
// stop token.
#include <functional>
#include <memory>
#include <stop_token>

#include "resources/zip/IMissionTask.h"

namespace Qolibs {

struct ZipStageFactory {
    std::function<std::shared_ptr<IMissionTask>(std::shared_ptr<ZipUnzipResult>, std::stop_token)> makeUnzipTask;
    std::function<std::shared_ptr<IMissionTask>(std::shared_ptr<ZipValidationData>, std::stop_token)>
        makeValidationTask;
};

}  // namespace Qolibs
