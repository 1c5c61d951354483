// Lists of loads: the current scheme's forces, line loads, temperatures,
// shrinkage, tensioning and initial displacements, the sums of every
// scheme, and the moving forces.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "jobfiles/bound_files.h"
#include "vavez/lists/list_builders.h"
#include "vavez/lists/list_reading.h"

namespace tarvo::lists {
namespace {

std::array<float, 6> forceValues(const TNodalForceRec& f) { return {f.px, f.py, f.pz, f.mx, f.my, f.mz}; }
std::array<float, 6> displacementValues(const TInitialDisplacementRec& d) {
  return {d.ux, d.uy, d.uz, d.rx, d.ry, d.rz};
}

Result<std::vector<TLineLoadTypeRec>> lineLoadTypes(const ListInput& in) {
  if (!in.store.job.exists(files::kTYL.extension())) return std::vector<TLineLoadTypeRec>{};
  return in.store.job.readAll(files::kTYL);
}

// One value column over the picked items from a table keyed by number.
template <typename T, typename Key, typename Value>
BuiltList singleColumn(const ListInput& in, const std::string& title, const std::vector<T>& table, Key key,
                       Value cellOf) {
  const auto index = indexBy(table, key);
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    if (const T* e = entry(index, table, n)) row.cells.push_back(cellOf(*e));
  });
  return buildTable({{title}}, rows, in.measurer);
}

}  // namespace

Result<BuiltList> nodalForceList(ListInput& in) {
  const auto& forces = in.scheme.SchemeNodalForces;
  const auto index = indexBy(forces, [](const TNodalForceRec& f) { return f.node; });
  std::array<bool, 6> used{};
  for (std::int32_t n : in.picked)
    if (const TNodalForceRec* f = entry(index, forces, n)) {
      const auto v = forceValues(*f);
      for (int c = 0; c < 6; ++c) used[c] = used[c] || v[c] != 0;
    }
  const auto names = componentNames(in);
  std::vector<ListColumn> columns;
  for (int c = 0; c < 6; ++c)
    if (used[c]) columns.push_back({names[c] + (c < 3 ? "[kN]" : "[kNm]")});
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    const TNodalForceRec* f = entry(index, forces, n);
    if (!f) return;
    const auto v = forceValues(*f);
    for (int c = 0; c < 6; ++c)
      if (used[c]) row.cells.push_back(value(in, v[c]));
  });
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> lineLoadTypeList(ListInput& in) {
  auto types = lineLoadTypes(in);
  if (!types) return types.status();
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < types->size(); ++i) rows.push_back({std::to_string(i + 1), {(*types)[i].name}, {}});
  return buildTable({{"Opis", CellAlign::Name}}, rows, in.measurer);
}

Result<BuiltList> lineLoadList(ListInput& in) {
  auto types = lineLoadTypes(in);
  if (!types) return types.status();
  auto typeName = [&](std::int32_t type) {
    return type >= 1 && static_cast<std::size_t>(type) <= types->size()
               ? (*types)[static_cast<std::size_t>(type - 1)].name
               : std::string();
  };
  std::unordered_map<std::int32_t, std::size_t> index;
  const std::vector<TLineLoadRec>* table = &in.scheme.SchemeBeamLineLoads;
  if (hasSurfaceElements(modelKind(in))) {
    table = &in.scheme.SchemePlateLineLoads;
    for (std::size_t i = 0; i < table->size(); ++i) {
      const TLineLoadRec& l = (*table)[i];
      if (l.edge[0] <= 0) continue;
      index[l.edge[0]] = i;
      index[l.edge[1]] = i;
    }
  } else {
    index = indexBy(*table, [](const TLineLoadRec& l) { return l.bar; });
  }
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    if (const TLineLoadRec* l = entry(index, *table, n)) row.cells.push_back(typeName(l->type));
  });
  BuiltList list = buildTable({{"Opis", CellAlign::Name}}, rows, in.measurer);
  return list;
}

Result<BuiltList> temperatureList(ListInput& in) {
  return singleColumn(in, "°C", in.scheme.SchemeNodeTemperatures,
                      [](const TNodeTemperatureRec& t) { return t.node; },
                      [&](const TNodeTemperatureRec& t) { return value(in, t.temperature); });
}

Result<BuiltList> incrementList(ListInput& in) {
  const std::string unit = in.store.header.temperatureGradient != 0 ? "°C/m" : "°C";
  const auto byBar = [](const TTemperatureIncrementRec& r) { return r.bar; };
  const auto second = [&](const TTemperatureIncrementRec& r) { return value(in, r.increment2); };
  const auto first = [&](const TTemperatureIncrementRec& r) { return value(in, r.increment1); };
  switch (modelKind(in)) {
    case ModelKind::Plate:
    case ModelKind::Solid: return singleColumn(in, unit, in.scheme.SchemePlateIncrements, byBar, second);
    case ModelKind::StraightBeam:
    case ModelKind::PlaneFrame: return singleColumn(in, unit, in.scheme.SchemeBeamIncrements, byBar, first);
    case ModelKind::Grillage: return singleColumn(in, unit, in.scheme.SchemeBeamIncrements, byBar, second);
    case ModelKind::SpaceFrame: {
      const auto& table = in.scheme.SchemeBeamIncrements;
      const auto index = indexBy(table, byBar);
      auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
        if (const auto* e = entry(index, table, n)) row.cells = {first(*e), second(*e)};
      });
      return buildTable({{"y" + unit}, {"z" + unit}}, rows, in.measurer);
    }
    default: {
      auto rows = pickedRows(in, [](std::int32_t, ListRow&) {});
      return buildTable({{"y" + unit}}, rows, in.measurer);
    }
  }
}

Result<BuiltList> shrinkageList(ListInput& in) {
  const auto& table =
      hasSurfaceElements(modelKind(in)) ? in.scheme.SchemePlateShrinkage : in.scheme.SchemeBeamShrinkage;
  return singleColumn(in, "%", table, [](const TShrinkageRec& r) { return r.bar; },
                      [&](const TShrinkageRec& r) { return value(in, r.strain); });
}

Result<BuiltList> tensioningList(ListInput& in) {
  return singleColumn(in, "Wart.", in.scheme.SchemeTensioning, [](const TTensioningRec& r) { return r.bar; },
                      [&](const TTensioningRec& r) { return value(in, r.value) + (r.kind != 0 ? " kN" : " mm"); });
}

Result<BuiltList> displacementList(ListInput& in) {
  const auto& table = in.scheme.SchemeInitialDisplacements;
  std::array<bool, 6> used{};
  for (const auto& d : table) {
    const auto v = displacementValues(d);
    for (int c = 0; c < 6; ++c) used[c] = used[c] || v[c] != 0;
  }
  const auto names = componentNames(in);
  std::vector<ListColumn> columns;
  for (int c = 0; c < 6; ++c)
    if (used[c]) columns.push_back({names[c] + (c < 3 ? "[mm]" : "[st]")});
  const auto index = indexBy(table, [](const TInitialDisplacementRec& d) { return d.node; });
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    const auto* d = entry(index, table, n);
    if (!d) return;
    const auto v = displacementValues(*d);
    for (int c = 0; c < 6; ++c)
      if (used[c]) row.cells.push_back(v[c] == 0 ? std::string("-") : value(in, v[c]));
  });
  return buildTable(columns, rows, in.measurer);
}

namespace {

std::vector<int> sumComponents(ModelKind kind) {
  switch (kind) {
    case ModelKind::PlaneTruss: return {0, 2};
    case ModelKind::SpaceTruss: return {0, 1, 2};
    case ModelKind::StraightBeam: return {0, 1, 5};
    case ModelKind::PlaneFrame: return {0, 2, 4};
    case ModelKind::Grillage: case ModelKind::Plate: return {2, 3, 4};
    case ModelKind::SpaceFrame: case ModelKind::Solid: return {0, 1, 2, 3, 4, 5};
    case ModelKind::Axisymmetric: case ModelKind::Disc: return {0, 1};
    default: return {};
  }
}

}  // namespace

// Reads each scheme's moving forces, nodal forces and line loads into the
// editor's scheme tables in turn and sums them; the tables are left as the
// last scheme left them, save the nodal forces and line loads, which are
// emptied (opening a scheme reads them again).
Result<BuiltList> schemeSumsList(ListInput& in) {
  const auto components = sumComponents(modelKind(in));
  const auto names = componentNames(in);
  std::vector<ListColumn> columns;
  for (int c : components) columns.push_back({names[c] + (c < 3 ? "[kN]" : "[kNm]")});
  columns.push_back({"Opis", CellAlign::Name});
  std::vector<ListRow> rows;
  const JobFiles& job = in.store.job;
  const std::int32_t count = in.store.header.schemeCount;
  if (count > 0 && in.SumSchemeLoads && job.exists(files::kWAR.extension())) {
    auto schemes = job.readFirstRequired(files::kWAR, count);
    if (!schemes) return schemes.status();
    SchemeState& s = in.scheme;
    for (std::int32_t k = 1; k <= count; ++k) {
      const TLoadSchemeRec& rec = (*schemes)[static_cast<std::size_t>(k - 1)];
      auto fill = [&](LoadKind kind, const auto& file, auto& table) -> Status {
        table.clear();
        if (rec.loadKinds[static_cast<std::size_t>(kind)] == 0) return Status::ok();
        auto records = readSchemeRecords(job, file, k);
        if (!records) return records.status();
        table = std::move(*records);
        return Status::ok();
      };
      Status st = fill(LoadKind::MovingForces, files::kSRU, s.SchemeMovingForces);
      if (st) st = fill(LoadKind::NodalForces, files::kSKU, s.SchemeNodalForces);
      if (st) st = fill(LoadKind::BarLineLoads, files::kLIB, s.SchemeBeamLineLoads);
      if (st) st = fill(LoadKind::PlateLineLoads, files::kLIP, s.SchemePlateLineLoads);
      if (!st) return st;
      s.CurrentSchemeRecord = rec;
      const std::array<double, 6> sums = in.SumSchemeLoads(k);
      ListRow row{std::to_string(k), {}, {}};
      // A summation stopped by an unreadable section file has no totals to show.
      for (int c : components)
        row.cells.push_back(s.LoadSumsStopped ? std::string() : value(in, sums[static_cast<std::size_t>(c)]));
      row.cells.push_back(rec.name);
      rows.push_back(std::move(row));
    }
    s.SchemeNodalForces.clear();
    s.SchemeBeamLineLoads.clear();
    s.SchemePlateLineLoads.clear();
    // The name column: the longest name, a blank and one more.
    for (const ListRow& row : rows)
      columns.back().startWidth =
          std::max(columns.back().startWidth, static_cast<int>(characterCount(row.cells.back())) + 2);
  }
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> movingForceList(ListInput& in, bool fromFile) {
  const auto& table = fromFile ? in.scheme.SchemeFieldForces : in.scheme.SchemeMovingForces;
  auto forceOf = [&](std::int32_t n) -> const TMovingForceRec* {
    return n >= 1 && static_cast<std::size_t>(n) <= table.size() ? &table[static_cast<std::size_t>(n - 1)] : nullptr;
  };
  std::array<bool, 3> used{};
  for (std::int32_t n : in.picked)
    if (const auto* f = forceOf(n))
      for (int c = 0; c < 3; ++c) used[c] = used[c] || f->force[c] != 0;
  std::vector<ListColumn> columns;
  static const char* const kForceTitles[] = {"PX[kN]", "PY[kN]", "PZ[kN]"};
  for (int c = 0; c < 3; ++c)
    if (used[c]) columns.push_back({kForceTitles[c]});
  const std::vector<int> axes = pointAxes(in);
  static const char* const kPointTitles[] = {"X[m]", "Y[m]", "Z[m]"};
  for (int a : axes) columns.push_back({kPointTitles[a]});
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < in.picked.size(); ++i) {
    ListRow row{std::to_string(i + 1), {}, {}};
    if (const auto* f = forceOf(in.picked[i])) {
      for (int c = 0; c < 3; ++c)
        if (used[c]) row.cells.push_back(value(in, f->force[c]));
      for (int a : axes) row.cells.push_back(value(in, f->point[a]));
    }
    rows.push_back(std::move(row));
  }
  return buildTable(columns, rows, in.measurer);
}

}  // namespace tarvo::lists
