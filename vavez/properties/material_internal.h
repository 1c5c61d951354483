#pragma once
// Shared by the material units: the one way the job's material files are
// written.

#include <functional>
#include <vector>

#include "jobfiles/property_records.h"
#include "platform/core/status.h"
#include "vavez/core/model_store.h"

namespace tarvo {

// Stages <job>.MAT with `records` (none: left alone; empty: deleted), the
// bar file when `barsChanged` and the job has bars, and the header, and
// commits them as one set.
Status commitMaterialFiles(ModelStore& store, const std::vector<TMaterialRec>* records, bool barsChanged);
// Runs `change` on the bars and the header and commits the files; a failed
// write puts the bars' material bytes and the header back as they were.
Status changeMaterials(ModelStore& store, const std::function<void()>& change,
                       const std::vector<TMaterialRec>* records, bool barsChanged);

}  // namespace tarvo
