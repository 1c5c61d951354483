// The model summary "Raport" and the report of the current moving-load set:
// lines of text under a single column.

#include <algorithm>
#include <iterator>

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "vavez/lists/list_builders.h"

namespace tarvo::lists {
namespace {

// Records in a job file; nothing when the file does not exist.
template <typename T>
Result<std::optional<std::vector<T>>> recordsIfPresent(const JobFiles& job, const JobFile<T>& file) {
  if (!job.exists(file.extension())) return std::optional<std::vector<T>>();
  auto all = job.readAll(file);
  if (!all) return all.status();
  return std::optional<std::vector<T>>(std::move(*all));
}

BuiltList singleColumnLines(std::vector<std::string> lines, std::string title, int extra,
                            const TextMeasurer& measurer) {
  BuiltList list;
  list.titles[0] = std::move(title);
  int longest = 0;
  for (const std::string& l : lines) longest = std::max(longest, static_cast<int>(characterCount(l)));
  list.widths[0] = longest + extra;
  FitListColumns(list, 1, measurer);
  list.lines = std::move(lines);
  return list;
}

std::string kindLine(ModelKind kind) {
  static const char* const kNames[] = {"Kratownica płaska", "Kratownica przestrzenna", "Belka prosta",
                                       "Rama płaska",       "Ruszt",                   "Rama przestrzenna",
                                       "Osiowa Symetria",   "Tarcza",                  "Płyta",
                                       "Solidus"};
  const auto code = static_cast<std::size_t>(kind);
  return code >= 1 && code <= std::size(kNames) ? std::string("Rodzaj: ") + kNames[code - 1] : std::string();
}

}  // namespace

Result<BuiltList> reportList(ListInput& in) {
  const TJobHeaderRec& h = in.store.header;
  const JobFiles& job = in.store.job;
  std::vector<std::string> lines;  // ReportLines
  lines.push_back(kindLine(h.kind()));
  if (h.kind() == ModelKind::Plate) {
    static const char* const kPlates[] = {"Typ płyty: Zwykła", "Typ płyty: Gęstożebrowa", "Typ płyty: Filigran"};
    lines.push_back(h.plateOption <= 2 ? kPlates[h.plateOption] : "");
  }
  if (h.kind() == ModelKind::Solid && h.barCount > 0 && h.planeElementCount > 0) lines.push_back("Typ: Obiekt powłokowo-belkowy");
  lines.push_back("Liczby:");
  auto count = [&](const char* label, std::int64_t n, bool shown) {
    if (shown) lines.push_back(std::string(label) + std::to_string(n));
  };
  auto fileCount = [&](const char* label, const auto& file) -> Status {
    auto records = recordsIfPresent(job, file);
    if (!records) return records.status();
    if (*records) count(label, static_cast<std::int64_t>((*records)->size()), true);
    return Status::ok();
  };
  const std::int32_t hidden = in.store.HiddenBarCount();
  count("  węzłów           : ", h.nodeCount, h.nodeCount > 0);
  const auto directions = in.store.DirectionPoints().size();
  count("  węz.kierun.belek : ", static_cast<std::int64_t>(directions), directions > 0);
  count("  węz.kierun.ścian : ", h.kisCount, h.kisCount > 0);
  if (Status st = fileCount("  układów węzłowych: ", files::kKIW); !st) return st;
  count("  elem.belkowych   : ", h.barCount - hidden, h.barCount - hidden > 0);
  count("  usuniętych belek : ", hidden, hidden > 0);
  count("  elem. płaskich   : ", h.planeElementCount, h.planeElementCount > 0);
  const std::int32_t psoElements = decodeI32(h.raw.data() + 188);  // no named field yet
  count("  elemenetów w PSO : ", psoElements, psoElements > 0);
  count("  materiałów       : ", h.materialCount, h.materialCount > 0);
  count("  przekrojów       : ", h.sectionCount, h.sectionCount > 0);
  count("  grubości         : ", h.plateThicknessCount, h.plateThicknessCount > 0);
  if (Status st = fileCount("  typów przegubów  : ", files::kTYG); !st) return st;
  std::int64_t hinged = 0;
  for (const TBarRec& b : in.store.BarTable()) {
    auto hinge = [](int code) { return code >= 1 && code <= 99; };
    if (hinge(b.firstEndCode) || hinge(b.secondEndCode)) ++hinged;
  }
  count("  przeg.w belkach  : ", hinged, hinged > 0);
  if (Status st = fileCount("  typów podpór     : ", files::kTYP); !st) return st;
  count("  węzłow podpartych: ", h.supportCount, h.supportCount > 0);
  if (job.exists(files::kZMP.extension())) lines.push_back("Zmienna liczba podpór");
  {
    auto subsoils = recordsIfPresent(job, files::kTGR);
    if (!subsoils) return subsoils.status();
    if (*subsoils) {
      int largest = 0;
      for (const TSubsoilTypeRec& t : **subsoils) largest = std::max<int>(largest, t.typeNumber);
      count("  typów podłoży    : ", largest, true);
    }
  }
  if (Status st = fileCount("  węzłów z więzami : ", files::kWIE); !st) return st;
  if (Status st = fileCount("  węzłów zależnych : ", files::kZAL); !st) return st;
  count("  obciążeń         : ", h.schemeCount, h.schemeCount > 0);
  if (Status st = fileCount("  sił liniowych    : ", files::kTYL); !st) return st;
  count("  przem.wstępnych  : ", h.displacementTypeCount, h.displacementTypeCount > 0);
  if (Status st = fileCount("  mas skupionych   : ", files::kMAS); !st) return st;

  BuiltList list = singleColumnLines(std::move(lines), cutToCharacters(h.title, 20), 2, in.measurer);
  list.sections[0].leftAligned = true;
  return list;
}

Result<BuiltList> movingLoadReport(ListInput& in) {
  const TMovingLoadRec& m = in.loads.CurrentMovingLoad;
  const ModelKind kind = modelKind(in);
  auto frv = [&](double v) { return value(in, v); };
  auto fr = [&](double v) { return FormatReal(RealMode::Variable, 4, v, 4, in.format); };
  const std::size_t forces = std::min<std::size_t>(m.forceCount, TMovingLoadRec::kMaxForces);
  std::array<int, 5> w{6, 6, 6, 6, 6};
  for (std::size_t k = 0; k < forces; ++k) {
    for (int c = 0; c < 3; ++c) w[c] = std::max<int>(w[c], static_cast<int>(characterCount(frv(m.forces[k][c]))));
    for (int c = 0; c < 2; ++c)
      w[3 + c] = std::max<int>(w[3 + c], static_cast<int>(characterCount(frv(m.forcePositions[k][c]))));
  }
  w[3] += 1;
  w[4] += 1;
  w[0] += 2;
  w[1] += 2;
  w[2] += 2;
  w[3] += 3;
  const bool withYr = isSpaceModel(kind) || isLoadedAcrossXY(kind);

  std::vector<std::string> lines;
  static const char* const kKinds[] = {"UKŁAD SIŁ DROGOWYCH", "UKŁAD SIŁ KOLEJOWYCH", "DEFINIOWANY UKŁAD SIŁ"};
  lines.push_back(m.kind >= 1 && m.kind <= 3 ? kKinds[m.kind - 1] : "");
  lines.push_back(cutToCharacters("Opis: " + m.name, 56));
  if (m.kind == 1) {
    static const char* const kVehicles[] = {"Pojazd K", "Pojazd S", "Pojazd specjalny klasy 100",
                                            "Pojazd specjalny klasy 150"};
    lines.push_back(m.vehicle >= 1 && m.vehicle <= 4 ? kVehicles[m.vehicle - 1] : "Tramwaje");
    if ((m.vehicle == 1 || m.vehicle == 2) && m.loadClass >= 1 && m.loadClass <= 5)
      lines.push_back(std::string("Most klasy ") + static_cast<char>('A' + m.loadClass - 1));
  } else if (m.kind == 2) {
    lines.push_back("Nacisk na oś: " + fr(m.axleLoad) + " kN");
    static const char* const kAlpha[] = {"1,33", "1,21", "1,1", "1,0", "0,9", "0,81", "0,73"};
    if (m.loadClass >= 1 && m.loadClass <= 7) lines.push_back(std::string("Wsp.alfa: ") + kAlpha[m.loadClass - 1]);
    lines.push_back("Obc.wagonami: " + fr(m.wagonLoad) + " kN/m");
    if (m.wagonLoad != 0) lines.push_back("Długość przęsła: " + fr(m.spanLength) + " m");
  }
  std::string head = " Nr" + padLeft("Zs[kN]", w[0] + 1) + padLeft("Xs[kN]", w[1]) + padLeft("Ys[kN]", w[2]) +
                     padLeft("Xr[m]", w[3]);
  if (withYr) head += padLeft("Yr[m]", w[4]);
  lines.push_back(head);
  for (std::size_t k = 0; k < forces; ++k) {
    std::string line = padLeft(std::to_string(k + 1), 3);
    for (int c = 0; c < 3; ++c) line += padLeft(frv(m.forces[k][c]), w[c]);
    line += padLeft(frv(m.forcePositions[k][0]), w[3]);
    if (withYr) line += padLeft(frv(m.forcePositions[k][1]), w[4]);
    lines.push_back(line);
  }
  lines.push_back("Mnożnik obciążenia: " + frv(m.loadMultiplier));
  lines.push_back("Mnożnik dynamiczny: " + frv(m.dynamicMultiplier));
  if (m.brakingForce != 0) lines.push_back("Siła hamowania: " + frv(m.brakingForce) + "%");
  lines.push_back(" ");
  if (m.distribution != 0) {
    lines.push_back("Każda siła ruchoma będzie zastąpiona");
    lines.push_back("siłami skupionymi w liczbie: " + std::to_string(m.distribution * m.distribution));
    lines.push_back("działającymi na kwadrat o boku: " + frv(m.spreadSide) + " m");
    lines.push_back(" ");
  }
  const std::size_t tracks = std::min<std::size_t>(m.trackCount, TMovingLoadRec::kMaxTracks);
  lines.push_back("Liczba torów jazdy: " + std::to_string(m.trackCount));
  const std::vector<int> axes = pointAxes(in);
  static const char* const kAxis[] = {"X", "Y", "Z"};
  for (std::size_t t = 0; t < tracks; ++t) {
    lines.push_back("Tor nr: " + std::to_string(t + 1));
    const auto& p = m.trackPoints[t];
    const bool straight = m.straightTracks[t] != 0;
    for (int a : axes) {
      auto field = [&](const std::string& label, double v) { return padLeft(label + frv(v), 10); };
      const std::string name = kAxis[a];
      std::string line = field(name + "p=", p[0][a]);
      if (straight) line += " " + field(name + "k=", p[1][a]);
      else line += " " + field(name + "=", p[1][a]) + " " + field(name + "k=", p[2][a]);
      lines.push_back(line);
    }
  }
  lines.push_back("Długość kroku: " + frv(m.stepLength) + " m");
  lines.push_back("Liczba kroków: " + std::to_string(m.stepCount));
  lines.push_back("Odchyłka wyboru: " + frv(m.pickTolerance) + " m");
  return singleColumnLines(std::move(lines), "", 3, in.measurer);
}

}  // namespace tarvo::lists
