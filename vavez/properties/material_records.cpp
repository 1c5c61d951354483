// The files of the materials: <job>.MAT with the bars and the header that
// refer to it, written as one set so the bars never point past the records,
// and the materials database of the job's folder.

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "jobfiles/load_scheme_record.h"
#include "platform/core/file_set_commit.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/material_internal.h"
#include "vavez/properties/materials.h"

namespace tarvo {

namespace {

// The bars' material bytes and the header, to put back when a write fails.
struct MaterialSnapshot {
  std::vector<std::pair<std::uint8_t, std::uint8_t>> bars;
  TJobHeaderRec header;

  explicit MaterialSnapshot(const ModelStore& store) : header(store.header) {
    bars.reserve(store.BarTable().size());
    for (const TBarRec& b : store.BarTable()) bars.emplace_back(b.material, b.secondMaterial);
  }
  void restore(ModelStore& store) const {
    auto edit = store.editableBars();
    for (std::size_t i = 0; i < edit.size() && i < bars.size(); ++i) {
      edit[i].material = bars[i].first;
      edit[i].secondMaterial = bars[i].second;
    }
    store.header = header;
  }
};

Result<std::vector<TMaterialRec>> readMaterials(const ModelStore& store) {
  return store.job.readFirstRequired(files::kMAT, store.header.materialCount);
}

TypedFile<TMaterialRec> database(const ModelStore& store) {
  return TypedFile<TMaterialRec>(store.job.materialsDatabase());
}

}  // namespace

Status commitMaterialFiles(ModelStore& store, const std::vector<TMaterialRec>* records, bool barsChanged) {
  FileSetCommit commit;
  if (records) commit.replace(store.job.path(files::kMAT.extension()), encodeRecords(*records));
  if (barsChanged && !store.BarTable().empty()) stageBarFile(store, commit);
  stageJobHeader(store, commit);
  return commit.commit();
}

Status changeMaterials(ModelStore& store, const std::function<void()>& change,
                       const std::vector<TMaterialRec>* records, bool barsChanged) {
  const MaterialSnapshot before(store);
  change();
  Status written = commitMaterialFiles(store, records, barsChanged);
  if (!written) before.restore(store);
  return written;
}

Status StoreMaterialRecord(ModelStore& store, int number, const TMaterialRec& record) {
  const int count = store.header.materialCount;
  if (number < 1 || number > count + 1) return Status::invalid("Materiał " + std::to_string(number) + " poza 1.." + std::to_string(count + 1));
  if (number > kMaxMaterials) return Status::invalid("Najwyżej 255 materiałów");
  auto records = readMaterials(store);
  if (!records) return records.status();
  if (number > count)
    records->push_back(record);
  else
    (*records)[static_cast<std::size_t>(number - 1)] = record;
  return changeMaterials(
      store,
      [&store, number, count] {
        store.setModelChanged();
        if (number > count) store.header.materialCount = count + 1;
      },
      &*records, false);
}

bool materialLoadsAbsent(const ModelStore& store) {
  if (store.header.schemeCount <= 0) return true;
  // A scheme file that cannot be read holds nothing that could be checked.
  const auto schemes = store.job.readFirst(files::kWAR, store.header.schemeCount);
  if (!schemes) return true;
  constexpr LoadKind kMaterialKinds[] = {LoadKind::NodeTemperatures,   LoadKind::BarTemperatureIncrements,
                                         LoadKind::PlateTemperatureIncrements, LoadKind::BarShrinkage,
                                         LoadKind::PlateShrinkage,     LoadKind::Tensioning,
                                         LoadKind::InitialDisplacements};
  for (const TLoadSchemeRec& s : *schemes) {
    if (std::any_of(s.gravity.begin(), s.gravity.end(), [](float g) { return g != 0; })) return false;
    if (s.rotationSpeed > 0 || s.angularAcceleration != 0) return false;
    for (LoadKind k : kMaterialKinds)
      if (s.hasLoadKind(k)) return false;
  }
  return true;
}

bool replaceMaterialOfBars(ModelStore& store, int from, int to) {
  if (from == to) return false;
  bool changed = false;
  for (TBarRec& b : store.editableBars()) {
    if (b.material == from) b.material = static_cast<std::uint8_t>(to), changed = true;
    if (b.secondMaterial == from) b.secondMaterial = static_cast<std::uint8_t>(to), changed = true;
  }
  return changed;
}

Status removeUnusedMaterials(ModelStore& store) {
  const int count = store.header.materialCount;
  auto records = readMaterials(store);
  if (!records) return records.status();
  // used[k] is the new number of material k, 0 when no bar uses it.
  std::vector<int> used(static_cast<std::size_t>(count) + 1, 0);
  const auto inRange = [count](int m) { return m >= 1 && m <= count; };
  for (const TBarRec& b : store.BarTable()) {
    if (inRange(b.material)) used[b.material] = 1;
    if (inRange(b.secondMaterial)) used[b.secondMaterial] = 1;
  }
  std::vector<TMaterialRec> kept;
  for (int k = 1, gap = 0; k <= count; ++k) {
    if (!used[static_cast<std::size_t>(k)]) {
      ++gap;
      continue;
    }
    used[static_cast<std::size_t>(k)] = k - gap;
    kept.push_back((*records)[static_cast<std::size_t>(k - 1)]);
  }
  return changeMaterials(
      store,
      [&] {
        for (TBarRec& b : store.editableBars()) {
          if (inRange(b.material)) b.material = static_cast<std::uint8_t>(used[b.material]);
          if (inRange(b.secondMaterial)) b.secondMaterial = static_cast<std::uint8_t>(used[b.secondMaterial]);
        }
        store.header.materialCount = static_cast<std::int32_t>(kept.size());
        store.setModelChanged();
      },
      &kept, true);
}

Result<std::vector<TMaterialRec>> readMaterialsDatabase(const ModelStore& store) { return database(store).readAll(); }

Status appendToMaterialsDatabase(const ModelStore& store, const TMaterialRec& record) {
  auto records = readMaterialsDatabase(store);
  if (!records) return records.status();
  records->push_back(record);
  return database(store).rewrite(*records);
}

Status rewriteMaterialsDatabase(const ModelStore& store, const std::vector<TMaterialRec>& records) {
  return database(store).rewriteOrDelete(records);
}

}  // namespace tarvo
