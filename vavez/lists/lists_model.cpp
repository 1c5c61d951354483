// Lists of model data: coordinates, elements, sections, supports and their
// types, hinges, masses, removed degrees of freedom, dependent nodes and
// subsoil.

#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "vavez/lists/list_builders.h"
#include "vavez/state/editor_state.h"

namespace tarvo::lists {

std::string value(const ListInput& in, double v) {
  return FormatResultValue(NumberFormat::decimalsFromHeaderByte(in.store.header.listDecimals), v, in.format);
}

std::string rowNumber(const ListInput& in, std::size_t index) {
  if (in.store.header.showNumbers == 1) return std::to_string(in.picked[index]);
  return std::to_string(index + 1);
}

ModelKind modelKind(const ListInput& in) { return in.store.header.kind(); }

bool planeInXZ(const ListInput& in) {
  return isPlaneBarModel(modelKind(in)) && in.store.header.planeInXZ == 1;
}

std::array<std::string, 6> componentNames(const ListInput& in) { return componentNamesFor(modelKind(in)); }

std::vector<int> pointAxes(const ListInput& in) {
  const ModelKind kind = modelKind(in);
  std::vector<int> axes = {0};
  if (planeInXZ(in)) {
    axes.push_back(2);
  } else {
    if (kind != ModelKind::StraightBeam) axes.push_back(1);
    if (isSpaceModel(kind)) axes.push_back(2);
  }
  return axes;
}

namespace {

template <typename T>
Result<std::vector<T>> readOptional(const ListInput& in, const JobFile<T>& file) {
  if (!in.store.job.exists(file.extension())) return std::vector<T>{};
  return in.store.job.readAll(file);
}

bool validNode(const ListInput& in, std::int32_t n) {
  return n >= 1 && static_cast<std::size_t>(n) <= in.store.NodeTable().size();
}
bool validBar(const ListInput& in, std::int32_t b) {
  return b >= 1 && static_cast<std::size_t>(b) <= in.store.BarTable().size();
}

BuiltList emptyList(const ListInput& in) { return buildTable({}, {}, in.measurer); }

}  // namespace

Result<BuiltList> nodeList(ListInput& in) {
  const ModelKind kind = modelKind(in);
  std::vector<ListColumn> columns;
  std::vector<int> axes;  // 0 X, 1 Y, 2 Z
  if (isSpaceModel(kind)) axes = {0, 1, 2};
  else if (kind == ModelKind::StraightBeam) axes = {0};
  else if (planeInXZ(in)) axes = {0, 2};
  else axes = {0, 1};
  static const char* const kTitles[] = {"X[m]", "Y[m]", "Z[m]"};
  for (int a : axes) columns.push_back({kTitles[a]});
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    if (!validNode(in, n)) return;
    const TNodeRec& node = in.store.node(n);
    const double xyz[] = {node.x, node.y, node.z};
    for (int a : axes) row.cells.push_back(value(in, xyz[a]));
  });
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> barList(ListInput& in) {
  bool second = false;
  for (std::int32_t b : in.picked)
    if (validBar(in, b)) {
      const TBarRec& bar = in.store.BarTable()[static_cast<std::size_t>(b - 1)];
      second = second || bar.secondMaterial != 0 || bar.secondSection != 0;
    }
  auto pair = [&](int first, int other) {
    return second ? std::to_string(first) + "/" + std::to_string(other) : std::to_string(first);
  };
  auto rows = pickedRows(in, [&](std::int32_t b, ListRow& row) {
    if (!validBar(in, b)) return;
    const TBarRec& bar = in.store.BarTable()[static_cast<std::size_t>(b - 1)];
    row.cells = {std::to_string(std::abs(bar.firstNode)), std::to_string(bar.secondNode),
                 pair(bar.material, bar.secondMaterial), pair(bar.section, bar.secondSection)};
  });
  return buildTable({{"I"}, {"J"}, {"Mat"}, {"Prz"}}, rows, in.measurer);
}

Result<BuiltList> sectionList(ListInput& in) {
  auto sections = in.store.job.exists(files::kPRZ.extension())
                      ? in.store.job.readFirst(files::kPRZ, in.store.header.sectionCount)
                      : Result<std::vector<TSectionRec>>(std::vector<TSectionRec>{});
  if (!sections) return sections.status();
  const bool full = modelKind(in) > ModelKind::SpaceTruss;
  std::vector<ListColumn> columns = {{"Opis"}, {"A[cm2]"}};
  if (full)
    for (const char* t : {"Ay[cm2]", "Az[cm2]", "Js[cm4]", "Jy[cm4]", "Jz[cm4]"}) columns.push_back({t});
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < sections->size(); ++i) {
    const TSectionRec& s = (*sections)[i];
    ListRow row{std::to_string(i + 1), {s.name, value(in, s.area)}, {}};
    if (full)
      for (double v : {s.shearAreaY, s.shearAreaZ, s.torsionConstant, s.inertiaY, s.inertiaZ})
        row.cells.push_back(value(in, v));
    rows.push_back(std::move(row));
  }
  BuiltList list = buildTable(columns, rows, in.measurer);
  list.sections[1].leftAligned = true;
  return list;
}

Result<BuiltList> supportList(ListInput& in) {
  auto supports = readOptional(in, files::kPOD);
  if (!supports) return supports.status();
  const auto index = indexBy(*supports, [](const TSupportRec& s) { return s.node; });
  auto entryOf = [&](std::int32_t node) -> const TSupportRec* {
    auto it = index.find(node);
    return it == index.end() ? nullptr : &(*supports)[it->second];
  };
  std::array<bool, 6> used{};
  for (std::int32_t n : in.picked)
    if (const TSupportRec* s = entryOf(n))
      for (int c = 0; c < 6; ++c) used[c] = used[c] || s->fixed[c] != 0;
  const auto names = componentNames(in);
  std::vector<ListColumn> columns;
  for (int c = 0; c < 6; ++c)
    if (used[c]) columns.push_back({names[c]});
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    const TSupportRec* s = entryOf(n);
    if (!s) return;
    std::string type = std::to_string(s->supportType);
    if (s->secondSupportType != 0) {
      type += '/';
      type += std::to_string(s->secondSupportType);
    }
    for (int c = 0; c < 6; ++c)
      if (used[c]) row.cells.push_back(s->fixed[c] != 0 ? type : std::string());
  });
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> supportTypeList(ListInput& in) {
  auto types = readOptional(in, files::kTYP);
  if (!types) return types.status();
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < types->size(); ++i) rows.push_back({std::to_string(i + 1), {(*types)[i].description}, {}});
  return buildTable({{"Opis", CellAlign::Name}}, rows, in.measurer);
}

namespace {

std::string hingeCell(const ListInput& in, const std::vector<THingeTypeRec>& types, int code) {
  if (code < 1 || code > 99) return "-";
  std::string text;
  if (types.size() >= 2) text = std::to_string(code) + ".";
  if (static_cast<std::size_t>(code) > types.size()) return text;
  const THingeTypeRec& t = types[static_cast<std::size_t>(code - 1)];
  static const char* const kLocal[] = {"x", "y", "z", "xx", "yy", "zz"};
  auto released = [&](auto name) {
    std::string out;
    for (int c = 0; c < 6; ++c)
      if (t.releases[c] != 0) out += (out.empty() ? "" : "/") + std::string(name(c));
    return out;
  };
  switch (t.hingeKind) {
    case 1: text += "Belkowy"; break;
    case 2: text += "Kulowy"; break;
    case 3: text += "Teleskopowy"; break;
    case 7: text += "Def(" + released([](int c) { return kLocal[c]; }) + ")"; break;
    case 8: {
      const auto names = componentNames(in);
      text += "Obiekt(" + released([&](int c) { return names[c]; }) + ")";
      break;
    }
    default: break;
  }
  if (t.distance > 0) text += "/" + FormatReal(RealMode::Variable, 4, t.distance, 2, in.format);
  return text;
}

}  // namespace

Result<BuiltList> hingeList(ListInput& in) {
  std::vector<ListColumn> columns = {{"Typ", CellAlign::LeftPadded}, {"Typ", CellAlign::LeftPadded}};
  if (hasSurfaceElements(modelKind(in))) {
    BuiltList list = buildTable(columns, {}, in.measurer);
    return list;
  }
  auto types = readOptional(in, files::kTYG);
  if (!types) return types.status();
  auto rows = pickedRows(in, [&](std::int32_t b, ListRow& row) {
    if (!validBar(in, b)) return;
    const TBarRec& bar = in.store.BarTable()[static_cast<std::size_t>(b - 1)];
    row.cells = {hingeCell(in, *types, bar.firstEndCode), hingeCell(in, *types, bar.secondEndCode)};
  });
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> massList(ListInput& in) {
  const auto& masses = in.scheme.ConcentratedMasses;
  const auto index = indexBy(masses, [](const TMassRec& m) { return m.node; });
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    if (auto it = index.find(n); it != index.end()) row.cells.push_back(value(in, masses[it->second].mass));
  });
  return buildTable({{"[kg]"}}, rows, in.measurer);
}

namespace {

// The removable components by model kind; plane trusses and frames drawn
// in XZ remove X, Z and Yy, the components they have.
std::vector<int> removableComponents(const ListInput& in) {
  const bool xz = planeInXZ(in);
  switch (modelKind(in)) {
    case ModelKind::PlaneTruss: return xz ? std::vector<int>{0, 2} : std::vector<int>{0, 1};
    case ModelKind::Axisymmetric: case ModelKind::Disc: return {0, 1};
    case ModelKind::SpaceTruss: return {0, 1, 2};
    case ModelKind::StraightBeam: return {0, 1, 5};
    case ModelKind::PlaneFrame: return xz ? std::vector<int>{0, 2, 4} : std::vector<int>{0, 1, 5};
    case ModelKind::Grillage: case ModelKind::Plate: return {2, 3, 4};
    case ModelKind::SpaceFrame: return {0, 1, 2, 3, 4, 5};
    default: return {};
  }
}

}  // namespace

Result<BuiltList> removedDofList(ListInput& in) {
  const auto components = removableComponents(in);
  const auto names = componentNames(in);
  std::vector<ListColumn> columns;
  for (int c : components) columns.push_back({names[c], CellAlign::Right, 2});
  const auto& removed = recordsOf(in.boundary.RemovedDofs);
  const auto index = indexBy(removed, [](const TRemovedDofRec& r) { return r.node; });
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    auto it = index.find(n);
    const TRemovedDofRec* r = it == index.end() ? nullptr : &removed[it->second];
    const bool nodal = r && nodalSystemOfNode(in.store.NodalSystems(), n) != nullptr;
    for (int c : components) {
      if (!r || r->removed[c] == 0) row.cells.push_back("-");
      else row.cells.push_back(nodal ? "w" : "G");
    }
  });
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> dependentNodeList(ListInput& in) {
  const auto& pairs = recordsOf(in.boundary.DependentNodePairs);
  std::array<bool, 6> used{};
  for (const TDependentNodesRec& p : pairs)
    for (int c = 0; c < 6; ++c) used[c] = used[c] || p.common[c] == 1;
  const auto names = componentNames(in);
  std::vector<ListColumn> columns = {{"NrZ"}};
  for (int c = 0; c < 6; ++c)
    if (used[c]) columns.push_back({names[c], CellAlign::Right, 2});
  // The first pair of each node, as first or second node.
  std::unordered_map<std::int32_t, std::size_t> first;
  for (std::size_t i = pairs.size(); i-- > 0;) {
    first[pairs[i].nodeA] = i;
    first[pairs[i].nodeB] = i;
  }
  auto rows = pickedRows(in, [&](std::int32_t n, ListRow& row) {
    auto it = first.find(n);
    if (it == first.end()) return;
    const TDependentNodesRec& p = pairs[it->second];
    row.number = std::to_string(p.nodeA);
    row.cells.push_back(std::to_string(p.nodeB));
    for (int c = 0; c < 6; ++c)
      if (used[c]) row.cells.push_back(p.common[c] == 1 ? "*" : "-");
  });
  return buildTable(columns, rows, in.measurer);
}

namespace {

std::uint8_t subsoilNumber(const TSubsoilTypeRec& t) { return t.typeNumber; }
float rawF32(const TSubsoilTypeRec& t, std::size_t offset) { return decodeF32(t.raw.data() + offset); }
std::string fr4(const ListInput& in, double v) { return FormatReal(RealMode::Variable, 4, v, 4, in.format); }

Result<BuiltList> winklerTypes(ListInput& in, const std::vector<TSubsoilTypeRec>& types) {
  bool tangential = false;
  for (const auto& t : types) tangential = tangential || t.tangential != 0;
  std::vector<ListColumn> columns = {{"[MPa/m]"}};
  if (tangential) columns.push_back({"t[MPa/m]"});
  columns.push_back({"Opis", CellAlign::Name});
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const TSubsoilTypeRec& t = types[i];
    ListRow row{std::to_string(i + 1), {value(in, t.bedding)}, {}};
    if (tangential) row.cells.push_back(value(in, t.tangentialBedding));
    row.cells.push_back(t.description);
    if (t.oneSided != 0) {
      row.after.push_back("Jednostronne");
      row.after.push_back("Góra= " + fr4(in, t.upperLimit) + " kPa");
    }
    if (t.limited != 0) {
      row.after.push_back("Z ograniczoną nośnością");
      row.after.push_back("Góra/dół= " + fr4(in, t.upperLimit) + "/" + fr4(in, t.lowerLimit) + "kPa");
    }
    if (t.friction > 0) {
      row.after.push_back("Podłoże z tarciem");
      row.after.push_back("mi= " + fr4(in, t.friction));
    }
    if (!row.after.empty()) row.after.push_back(std::string(37, '-'));
    rows.push_back(std::move(row));
  }
  return buildTable(columns, rows, in.measurer);
}

Result<BuiltList> homogeneousTypes(ListInput& in, const std::vector<TSubsoilTypeRec>& types) {
  std::vector<ListRow> rows;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const TSubsoilTypeRec& t = types[i];
    rows.push_back({std::to_string(i + 1),
                    {value(in, t.bedding), value(in, t.tangentialBedding), value(in, rawF32(t, 60)), t.description},
                    {}});
  }
  return buildTable({{"[MPa]"}, {"ni"}, {"[kN/m3]"}, {"Opis", CellAlign::Name}}, rows, in.measurer);
}

// A layered subsoil in a model other than a solid takes the plate's columns.
Result<BuiltList> layeredTypes(ListInput& in, const std::vector<TSubsoilTypeRec>& types) {
  const bool solid = modelKind(in) == ModelKind::Solid;
  std::vector<ListColumn> columns = {{"[MPa]"}, {"ni"}, {"[m]"}};
  if (solid) columns.push_back({"styczny"});
  for (const char* t : {"[kN/m^3]", "s/s", "wykop[m]"}) columns.push_back({t});
  columns.push_back({"Opis", CellAlign::Name});
  std::vector<ListRow> rows;
  std::vector<bool> firstLayer;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const TSubsoilTypeRec& t = types[i];
    const bool first = i == 0 || subsoilNumber(types[i - 1]) != subsoilNumber(t);
    ListRow row;
    row.number = first ? std::to_string(subsoilNumber(t)) : std::string();
    row.cells = {value(in, t.bedding), value(in, t.tangentialBedding), value(in, rawF32(t, 56))};
    if (solid) row.cells.push_back(first ? value(in, t.maxElementLength) : std::string());
    row.cells.push_back(value(in, rawF32(t, 60)));
    row.cells.push_back(first ? value(in, rawF32(t, 64)) : std::string());
    row.cells.push_back(first ? value(in, t.friction) : std::string());
    row.cells.push_back(t.description);
    rows.push_back(std::move(row));
    firstLayer.push_back(first);
  }
  BuiltList table = buildTable(columns, rows, in.measurer);
  // Dashes before every subsoil but the first, as long as the line before
  // them plus ten.
  std::vector<std::string> lines;
  lines.reserve(table.lines.size() * 2);
  for (std::size_t i = 0; i < table.lines.size(); ++i) {
    if (i > 0 && firstLayer[i])
      lines.push_back(std::string(characterCount(lines.back()) + 10, '-'));
    lines.push_back(table.lines[i]);
  }
  table.lines = std::move(lines);
  return table;
}

}  // namespace

Result<BuiltList> subsoilTypeList(ListInput& in) {
  auto types = readOptional(in, files::kTGR);
  if (!types) return types.status();
  const int kind = in.store.header.subsoilKind;
  if (kind > 2) return winklerTypes(in, *types);
  if (kind == 2) return homogeneousTypes(in, *types);
  if (kind == 1) return layeredTypes(in, *types);
  return emptyList(in);
}

// Header +386 = 4 selects a per-element table the editor never fills: like
// the other values it gives the empty list.
Result<BuiltList> subsoilList(ListInput& in) {
  const int kind = in.store.header.subsoilKind;
  if (kind != 1 && kind != 3) return emptyList(in);
  std::vector<TSubsoilTypeRec> types;
  if (kind == 3) {
    auto read = readOptional(in, files::kTGR);
    if (!read) return read.status();
    types = std::move(*read);
  }
  static const std::vector<TSubsoilElementRec> kNone;
  const auto& elements = in.boundary.SubsoilElements ? *in.boundary.SubsoilElements : kNone;
  std::unordered_map<std::int32_t, std::size_t> first;
  for (std::size_t i = elements.size(); i-- > 0;) first[elements[i].bar] = i;
  auto rows = pickedRows(in, [&](std::int32_t b, ListRow& row) {
    auto it = first.find(b);
    if (it == first.end()) return;
    const int type = elements[it->second].subsoilType;
    if (kind == 1) row.cells.push_back(std::to_string(type));
    else if (type >= 1 && static_cast<std::size_t>(type) <= types.size())
      row.cells.push_back(value(in, types[static_cast<std::size_t>(type - 1)].bedding));
  });
  return buildTable({{kind == 1 ? "Nr" : "MPa/m"}}, rows, in.measurer);
}

}  // namespace tarvo::lists
