/*
 * Holds the rules of line-load types and of placing them on bars, working on records and not on
 * the window. A template is first fitted to the load kind and model, then checked for usable
 * values, and FindOrAddLineLoadType turns it into a number in .TYL. lineLoadChainFactors computes
 * the share of the load at both ends of each bar in a chain, and assignLineLoads stores type and
 * shares in the scheme's list; the two match by position in `bars`.
 */
#include "vavez/loads/line_load_types.h"

#include <cmath>

#include "jobfiles/bound_files.h"

namespace tarvo {

namespace {

constexpr auto kind(const TLineLoadTypeRec& t) { return static_cast<LineLoadKind>(t.kind); }

std::string number(double v, const NumberFormat& f) { return FormatReal(RealMode::Variable, 0, v, kVariableDecimals, f); }

void removeUpToBlank(std::string& s, bool withBlank) {
  const std::size_t blank = s.find(' ');
  if (blank != std::string::npos) s.erase(0, withBlank ? blank + 1 : blank);
}

}  // namespace

std::string cutLineLoadName(const std::string& name) { return cutToCharacters(name, kLineLoadNameLength); }

// Rows 0 to 2 stand for the force components X, Y, Z and rows 3 to 5 for the moments in the same
// order.
std::array<bool, 6> offeredLineLoadComponents(ModelKind model, LineLoadKind k) {
  const bool wind = k == LineLoadKind::Wind;
  std::array<bool, 6> rows{};
  switch (model) {
    case ModelKind::PlaneTruss:
      rows = wind ? std::array{true, true, false, false, false, false} : std::array{true, false, true, false, false, false};
      break;
    case ModelKind::SpaceTruss: rows = {true, true, true, false, false, false}; break;
    case ModelKind::StraightBeam: rows = {true, true, false, false, false, true}; break;
    case ModelKind::PlaneFrame:
      rows = wind ? std::array{true, true, false, false, false, true} : std::array{true, false, true, false, true, false};
      break;
    case ModelKind::Grillage: rows = {false, true, false, true, false, false}; break;
    case ModelKind::SpaceFrame:
    case ModelKind::Solid: rows = {true, true, true, true, true, true}; break;
    case ModelKind::Axisymmetric:
    case ModelKind::Disc: rows = {true, true, false, false, false, false}; break;
    case ModelKind::Plate: rows = {false, false, true, true, false, false}; break;
  }
  // Moments are entered in the bending kinds only.
  const int m = static_cast<int>(model);
  // Compares the numeric values of ModelKind, so renumbering that enum changes which models keep
  // their moment rows.
  const bool moments = (m >= 3 && m <= 6) || m == 9 || m == 10;
  if (!moments) rows[3] = rows[4] = rows[5] = false;
  return rows;
}

// Values survive a change of kind only if each non-zero one still has a row. In a plane truss, a
// wind type with Y=2 switched to a linear one, which offers X and Z, is reset as a whole, name
// included. Ice keeps its direction in startForce, so going to or from ice resets too. The kind is
// written last because the reset would wipe it.
void prepareLineLoadTemplate(TLineLoadTypeRec& current, LineLoadKind k, ModelKind model) {
  const bool wasIce = kind(current) == LineLoadKind::Ice;
  bool keep = (k == LineLoadKind::Ice) == wasIce;
  if (keep && k != LineLoadKind::Ice) {
    const std::array<bool, 6> offered = offeredLineLoadComponents(model, k);
    for (std::size_t c = 0; c < 3; ++c) {
      keep = keep && (offered[c] || (current.startForce[c] == 0 && current.endForce[c] == 0));
      keep = keep && (offered[3 + c] || (current.startMoment[c] == 0 && current.endMoment[c] == 0));
    }
  }
  if (!keep) current = TLineLoadTypeRec{};
  current.kind = static_cast<std::uint8_t>(k);
}

bool lineLoadValuesZero(const TLineLoadTypeRec& t) {
  for (const auto* a : {&t.startForce, &t.endForce, &t.startMoment, &t.endMoment})
    for (float v : *a)
      if (v != 0) return false;
  return true;
}

bool iceTypeAccepted(const TLineLoadTypeRec& t) {
  const bool versor = t.startForce[0] != 0 || t.startForce[1] != 0 || t.startForce[2] != 0;
  return versor && t.iceThickness() > 0 && t.iceUnitWeight() != 0;
}

bool forcesVary(const TLineLoadTypeRec& t) { return t.startForce != t.endForce; }

bool valuesVary(const TLineLoadTypeRec& t) { return forcesVary(t) || t.startMoment != t.endMoment; }

// Compares values exactly and leaves the name out, so two types differing only in name count as
// the same.
bool sameLineLoadType(const TLineLoadTypeRec& a, const TLineLoadTypeRec& b) {
  return a.kind == b.kind && a.startForce == b.startForce && a.endForce == b.endForce &&
         a.startMoment == b.startMoment && a.endMoment == b.endMoment;
}

// The result is the 1-based position in .TYL. An existing type with equal values is returned under
// its stored name; otherwise the type goes to the end, and since `types` was read before the
// append, its number is the old size plus 1.
Result<std::int32_t> FindOrAddLineLoadType(const JobFiles& job, const TJobHeaderRec& header,
                                           const TLineLoadTypeRec& type) {
  auto types = job.readAll(files::kTYL);
  if (!types) return types.status();
  for (std::size_t i = 0; i < types->size(); ++i)
    if (sameLineLoadType((*types)[i], type)) return static_cast<std::int32_t>(i + 1);
  TLineLoadTypeRec added = type;
  added.name = cutLineLoadName(added.name);
  if (Status s = job.typed(files::kTYL).append(added); !s) return s;
  if (Status s = writeJobHeader(job.path("OGL"), header); !s) return s;
  return static_cast<std::int32_t>(types->size() + 1);
}

std::string lineLoadTypeText(const TLineLoadTypeRec& t, ModelKind modelKind, const NumberFormat& f) {
  std::string text;
  if (kind(t) == LineLoadKind::Ice) {
    text = "Lód ";
    if (t.startForce[0] != 0) text += "X/";
    if (t.startForce[1] != 0) text += "Y/";
    if (t.startForce[2] != 0) text += "Z";
    if (!text.empty() && text.back() == '/') text.pop_back();
    return text + " t=" + number(t.iceThickness(), f) + "m/g=" + number(t.iceUnitWeight(), f) + "kN/m^3";
  }
  const bool local = kind(t) == LineLoadKind::Wind;
  const bool slab = modelKind == ModelKind::Grillage || modelKind == ModelKind::Plate;
  switch (kind(t)) {
    case LineLoadKind::Weight: text = "Ciężar "; break;
    case LineLoadKind::Snow: text = "Śnieg "; break;
    case LineLoadKind::Wind: text = slab ? "Liniowe " : "Wiatr "; break;
    default: text = "Liniowe "; break;
  }
  // Components that are zero at both ends are left out, and one value is printed when the ends
  // agree: X from 2 to 3 with Z=5 reads "pX=2/3,pZ=5kN/m". In a plate X and Y carry their own
  // "kN", so the closing unit is added only if the text doesn't already end in N.
  const char* labels[] = {local ? "px`=" : "pX=", modelKind == ModelKind::Grillage ? "pZ=" : local ? "py`=" : "pY=",
                          local ? "pz`=" : "pZ="};
  for (std::size_t i = 0; i < 3; ++i) {
    const float a = t.startForce[i], b = t.endForce[i];
    if (a == 0 && b == 0) continue;
    text += labels[i] + number(a, f);
    if (a != b) text += "/" + number(b, f);
    if (i < 2 && modelKind == ModelKind::Plate) text += "kN";
    text += ",";
  }
  if (!text.empty() && text.back() == ',') text.pop_back();
  if (text.empty() || text.back() != 'N') text += "kN/m";
  return text;
}

bool nameGivenByValues(const std::string& name, const TLineLoadTypeRec& t, ModelKind modelKind,
                       const NumberFormat& format) {
  // The text is cut like a stored name before comparing; otherwise a long generated name would
  // pass for one typed by the user.
  return name.empty() || name == cutLineLoadName(lineLoadTypeText(t, modelKind, format));
}

std::string lineLoadPrompt(const std::string& text, const TLineLoadTypeRec& t, ModelKind modelKind) {
  const bool nodes = kind(t) == LineLoadKind::Linear || static_cast<int>(modelKind) > 6;
  return text + (nodes ? " - Wybierz węzły" : " - Wybierz belki");
}

std::string lineLoadListText(std::int32_t n, const std::string& name) {
  std::string s = std::to_string(n) + "." + name;
  const std::pair<const char*, const char*> prefixes[] = {
      {"Ciężar", "C."}, {"Śnieg", "Ś."}, {"Lód", "L."}, {"Wiatr", "W."}};
  for (const auto& [word, prefix] : prefixes)
    if (s.find(word) != std::string::npos) {
      // The number goes together with the word: "3.Ciężar pZ=2kN/m" becomes "C.pZ=2kN/m". A name
      // with none of the known words keeps its number.
      removeUpToBlank(s, true);
      s = prefix + s;
    }
  if (s.find("Liniowe") != std::string::npos) removeUpToBlank(s, false);
  return s;
}

// Each pair belongs to the bar's own first and second node, not to the chain's direction. Bars 1-2
// of length 2 and 2-3 of length 6 get {0, 0.25} and {0.25, 1}; were the second stored as 3-2, it
// would get {1, 0.25}. `segmentStart` matters only for a single bar.
std::vector<std::optional<std::array<float, 2>>> lineLoadChainFactors(const std::vector<ChainBar>& bars,
                                                                       std::int32_t segmentStart, bool constant) {
  std::vector<std::optional<std::array<float, 2>>> out(bars.size());
  if (bars.empty()) return out;
  if (constant) {
    for (auto& f : out) f = std::array<float, 2>{1, 1};
    return out;
  }
  if (bars.size() == 1) {
    out[0] = bars[0].first == segmentStart ? std::array<float, 2>{0, 1} : std::array<float, 2>{1, 0};
    return out;
  }
  double total = 0;
  for (const ChainBar& b : bars) total += b.length;
  // Without a positive length no share can be computed; the entries stay empty and assignLineLoads
  // leaves a and b as they are.
  if (!(total > 0)) return out;
  auto touches = [](const ChainBar& b, std::int32_t node) { return node == b.first || node == b.second; };
  // The first bar's chain start is the end it does not share with the second.
  const bool firstReversed = touches(bars[1], bars[0].first);
  double cum = 0;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const ChainBar& b = bars[i];
    bool reversed = firstReversed;
    if (i > 0) {
      const ChainBar& previous = bars[i - 1];
      if (touches(previous, b.first)) reversed = false;
      else if (touches(previous, b.second)) reversed = true;
    }
    // The far share of one bar is the near share of the next, so the load has no jump at the
    // joint.
    const auto near = static_cast<float>(cum / total);
    cum += b.length;
    const auto far = static_cast<float>(cum / total);
    out[i] = reversed ? std::array<float, 2>{far, near} : std::array<float, 2>{near, far};
  }
  return out;
}

bool assignLineLoads(std::vector<TLineLoadRec>& list, const std::vector<ChainBar>& bars, std::int32_t scheme,
                     std::int32_t type, const std::vector<std::optional<std::array<float, 2>>>& factors,
                     std::size_t barCount) {
  // Maps a bar number to its position in `list`, with -1 for none. Positions are kept because
  // push_back may move the entries. Entries with bar numbers outside 1 to barCount are not mapped
  // and so not reused.
  std::vector<std::int32_t> index(barCount + 1, -1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::int32_t key = list[i].bar;
    if (key >= 1 && static_cast<std::size_t>(key) <= barCount) index[static_cast<std::size_t>(key)] = static_cast<std::int32_t>(i);
  }
  bool appended = false;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::int32_t bar = bars[i].bar;
    if (bar < 1 || static_cast<std::size_t>(bar) > barCount) continue;
    // A reference, so a fresh entry is noted in the index and a bar occurring twice in `bars`
    // updates it instead of adding another.
    std::int32_t& at = index[static_cast<std::size_t>(bar)];
    if (at < 0) {
      TLineLoadRec fresh;
      fresh.a = fresh.b = 1;
      list.push_back(fresh);
      at = static_cast<std::int32_t>(list.size() - 1);
      appended = true;
    }
    TLineLoadRec& entry = list[static_cast<std::size_t>(at)];
    entry.bar = bar;
    entry.edge = {0, 0};
    entry.scheme = scheme;
    entry.type = type;
    if (i < factors.size() && factors[i]) {
      entry.a = (*factors[i])[0];
      entry.b = (*factors[i])[1];
    }
  }
  return appended;
}

}  // namespace tarvo
