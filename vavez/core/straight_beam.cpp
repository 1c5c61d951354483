#include "vavez/core/straight_beam.h"

#include <algorithm>
#include <cctype>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "platform/core/record_bytes.h"
#include "vavez/core/model_writers.h"

namespace tarvo {

namespace {

using G = BeamLengthGroup;

constexpr std::array<BeamTemplateInfo, kBeamTemplateCount> kTemplates{{
    {"SpeedButtonB1", "Belka zwykła", "Belka prosta L = ", G::L},
    {"SpeedButtonB2", "Belka z wysięgnikiem", "Belka z wysięgnikiem L/a = ", G::AB},
    {"SpeedButtonB3", "Belka z dwoma wysięgnikami", "Belka z wysięgnikami L/a/c = ", G::ABC},
    {"SpeedButtonB4", "Belka dwuprzęsłowa", "Belka dwuprzęsłowa L/a/b = ", G::AB},
    {"SpeedButtonB5", "Belka trójprzęsłowa", "Belka trójprzęsłowa L/a/b/c = ", G::ABC},
    {"SpeedButtonW1", "Wspornik", "Wspornik L = ", G::L},
    {"SpeedButtonW2", "Wspornik z przegubem", "Wspornik z przegubem L/a = ", G::AB},
    {"SpeedButtonW3", "Wspornik z przegubem i wysięgiem", "Wspornik z przegubem i wysięgiem L/a/c = ", G::ABC},
    {"SpeedButtonW4", "Belka obustronnie utwierdzona", "Belka obustronnie utwierdzona L = ", G::L},
    {"SpeedButtonD", "Belka dowolna", "Belka prosta L = ", G::L},
}};

constexpr float kRigid = 1e10f;
constexpr std::size_t kTitleLength = 80;
constexpr int kProjectionXY = 3;
constexpr std::uint8_t kAxisAlongY = 2;
constexpr std::uint8_t kBeamHingeKind = 1;

// Rigid support types: the translations X, Y and the rotation about Z they fix.
enum class Fixes { Y, XY, XYZz };

TSupportTypeRec rigidType(Fixes fixes) {
  TSupportTypeRec t;
  t.supportKind = 1;
  const bool x = fixes != Fixes::Y, zz = fixes == Fixes::XYZz;
  t.description = fixes == Fixes::Y ? "Sztywna Y" : zz ? "Sztywna X/Y/Zz" : "Sztywna X/Y";
  t.fixed = {static_cast<std::uint8_t>(x), 1, 0, 0, 0, static_cast<std::uint8_t>(zz)};
  if (x) t.translationStiffness[0] = kRigid;
  t.translationStiffness[1] = kRigid;
  if (zz) t.rotationStiffness[2] = kRigid;
  return t;
}

TSupportRec support(std::int32_t node, int typeNumber, const std::vector<TSupportTypeRec>& types) {
  TSupportRec s;
  s.node = node;
  s.supportType = static_cast<std::uint8_t>(typeNumber);
  s.fixed = types[static_cast<std::size_t>(typeNumber) - 1].fixed;
  return s;
}

bool isCount(const std::string& text) {
  std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
  if (first == std::string::npos) return false;
  for (std::size_t i = first; i <= last; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

}  // namespace

const BeamTemplateInfo& beamTemplateInfo(BeamTemplate shape) { return kTemplates[static_cast<std::size_t>(shape)]; }

BeamLengths lengthsAfterEnterInL(BeamLengthGroup group, BeamLengths l) {
  if (group == G::AB) {
    if (l.a + l.b >= l.L) l.L = l.a + l.b;
    else l.b = l.L - l.a;
  } else if (group == G::ABC) {
    if (l.a + l.b + l.c >= l.L) l.L = l.a + l.b + l.c;
    else l.c = l.L - l.a - l.b;
  }
  return l;
}

BeamLengths lengthsAfterEnterInSegment(BeamLengthGroup group, BeamLengths l) {
  if (group == G::AB) l.L = l.a + l.b;
  else if (group == G::ABC) l.L = l.a + l.b + l.c;
  return l;
}

BeamLengths lengthsAfterUpDownL(BeamLengthGroup group, BeamLengths l, int step) {
  const double floor = group == G::L ? 1 : group == G::AB ? l.a + l.b : l.a + l.b + l.c;
  l.L = std::max(l.L + step, floor);
  if (group == G::AB) l.b = l.L - l.a;
  else if (group == G::ABC) l.c = l.L - l.a - l.b;
  return l;
}

Result<StraightBeamInput> readBeamTexts(BeamTemplate shape, const BeamTexts& texts) {
  const G group = beamTemplateInfo(shape).group;
  const int segments = group == G::L ? 1 : group == G::AB ? 2 : 3;
  StraightBeamInput input;
  input.shape = shape;
  const std::array<const std::string*, 3> counts{&texts.Pa, &texts.Pb, &texts.Pc};
  for (int i = 0; i < segments; ++i) {
    const std::string& text = *counts[static_cast<std::size_t>(i)];
    const double value = isCount(text) ? ParseReal(text) : 0;
    if (value < 1 || value > 1e6) return Status::invalid(std::string(kDivisionRefused));
    input.divisions[static_cast<std::size_t>(i)] = static_cast<int>(value);
  }
  std::vector<const std::string*> lengths{&texts.L};
  if (group != G::L) lengths.insert(lengths.end(), {&texts.a, &texts.b});
  if (group == G::ABC) lengths.push_back(&texts.c);
  std::vector<double> values;
  for (const std::string* text : lengths) {
    const double v = ParseReal(*text);
    if (!(v > 0) || v > 1e9) return Status::invalid(std::string(kLengthRefused));
    values.push_back(v);
  }
  input.lengths.L = values[0];
  if (group != G::L) {
    input.lengths.a = values[1];
    input.lengths.b = values[2];
  }
  if (group == G::ABC) input.lengths.c = values[3];
  return input;
}

StraightBeamModel generateStraightBeam(const StraightBeamInput& in) {
  const G group = beamTemplateInfo(in.shape).group;
  const auto& [L, a, b, c] = in.lengths;
  const int Pa = in.divisions[0];
  const int Pb = group == G::L ? 0 : in.divisions[1];
  const int Pc = group == G::ABC ? in.divisions[2] : 0;
  const int n = Pa + Pb + Pc;

  StraightBeamModel m;
  std::vector<double> x;
  if (group == G::L) {
    for (int i = 0; i <= n; ++i) x.push_back(L * i / n);
  } else {
    for (int i = 0; i < Pa; ++i) x.push_back(a * i / Pa);
    for (int i = 0; i < Pb + (group == G::AB ? 1 : 0); ++i) x.push_back(a + b * i / Pb);
    for (int i = 0; group == G::ABC && i <= Pc; ++i) x.push_back(a + b + c * i / Pc);
  }
  x.back() = L;
  for (double xi : x) m.nodes.push_back(TNodeRec{xi, 0, 0});
  for (int j = 1; j <= n; ++j) {
    TBarRec bar;
    bar.firstNode = j;
    bar.secondNode = j + 1;
    bar.axisCode = kAxisAlongY;
    m.bars.push_back(bar);
  }

  const std::int32_t last = n + 1, pa = Pa + 1, pab = Pa + Pb + 1;
  using T = BeamTemplate;
  auto types = [&](std::initializer_list<Fixes> list) {
    for (Fixes f : list) m.supportTypes.push_back(rigidType(f));
  };
  auto put = [&](std::initializer_list<std::pair<std::int32_t, int>> list) {
    for (auto [node, type] : list) m.supports.push_back(support(node, type, m.supportTypes));
  };
  switch (in.shape) {
    case T::B1: types({Fixes::Y, Fixes::XY}); put({{1, 2}, {last, 1}}); break;
    case T::B2: types({Fixes::Y, Fixes::XY}); put({{1, 2}, {pa, 1}}); break;
    case T::B3: types({Fixes::Y, Fixes::XY}); put({{pa, 2}, {pab, 1}}); break;
    case T::B4: types({Fixes::Y, Fixes::XY}); put({{1, 2}, {pa, 1}, {last, 1}}); break;
    case T::B5: types({Fixes::Y, Fixes::XY}); put({{1, 2}, {pa, 1}, {pab, 1}, {last, 1}}); break;
    case T::W1: types({Fixes::XYZz}); put({{1, 1}}); break;
    case T::W2: types({Fixes::Y, Fixes::XYZz}); put({{1, 2}, {last, 1}}); break;
    case T::W3: types({Fixes::Y, Fixes::XYZz}); put({{1, 2}, {pab, 1}}); break;
    case T::W4: types({Fixes::XYZz}); put({{1, 1}, {last, 1}}); break;
    case T::D: break;
  }
  if (in.shape != T::D) m.supportCount = static_cast<int>(m.supports.size());
  if (in.shape == T::W2 || in.shape == T::W3) {
    THingeTypeRec hinge;
    hinge.hingeKind = kBeamHingeKind;
    hinge.releases[5] = 1;
    m.hingeTypes.push_back(hinge);
    m.bars[static_cast<std::size_t>(Pa) - 1].secondEndCode = 1;
  }
  return m;
}

std::string straightBeamTitle(BeamTemplate shape, const BeamTexts& texts) {
  const BeamTemplateInfo& info = beamTemplateInfo(shape);
  std::string title = std::string(info.titlePrefix) + texts.L;
  // The texts after the prefix name the lengths its letters list.
  const std::string_view letters = info.titlePrefix.substr(info.titlePrefix.find('L') + 1);
  for (std::size_t i = 0; i + 1 < letters.size() && letters[i] == '/'; i += 2) {
    const char letter = letters[i + 1];
    title += "/" + (letter == 'a' ? texts.a : letter == 'b' ? texts.b : texts.c);
  }
  return cutToCharacters(title, kTitleLength);
}

Status storeStraightBeam(ModelStore& store, const StraightBeamModel& model, const std::string& title) {
  const TJobHeaderRec before = store.header;
  TJobHeaderRec& h = store.header;
  h.title = title;
  h.viewMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  h.viewProjection = kProjectionXY;
  h.nodeCount = static_cast<std::int32_t>(model.nodes.size());
  h.barCount = static_cast<std::int32_t>(model.bars.size());
  if (model.supportCount) h.supportCount = *model.supportCount;
  FileSetCommit commit;
  commit.replace(store.job.path("WEZ"), encodeRecords(model.nodes));
  commit.replace(store.job.path("BEL"), encodeRecords(model.bars));
  if (model.supportCount) {
    commit.replace(store.job.path("TYP"), encodeRecords(model.supportTypes));
    commit.replace(store.job.path("POD"), encodeRecords(model.supports));
  }
  if (!model.hingeTypes.empty()) commit.replace(store.job.path("TYG"), encodeRecords(model.hingeTypes));
  stageJobHeader(store, commit);
  if (Status s = commit.commit(); !s) {
    store.header = before;
    return s;
  }
  store.replaceGeometry(model.nodes, model.bars);
  ElementFlags flags;
  flags.nodeVisible.assign(model.nodes.size(), 1);
  flags.barVisible.assign(model.bars.size(), 1);
  flags.nodePickable.assign(model.nodes.size(), 0);
  flags.barPickable.assign(model.bars.size(), 0);
  store.setElementFlags(std::move(flags));
  return Status::ok();
}

}  // namespace tarvo
