#include "vavez/window/drawing/scheme_number_readout.h"

#include "jobfiles/bound_files.h"
#include "vavez/window/drawing/distributed_loads.h"

namespace tarvo {

void DrawSchemeNumberReadout(DrawContext& c) {
  EditorState& s = c.state;
  SchemeState& scheme = s.scheme;
  scheme.BarSchemeNumbers.clear();
  const JobFiles& job = s.store.job;
  if (!job.exists(files::kLIB.extension())) return;
  scheme.SchemeBeamLineLoads.clear();
  scheme.BarSchemeNumbers.assign(static_cast<std::size_t>(std::max(s.store.header.barCount, 0)), {});
  if (auto records = job.readAll(files::kLIB))
    for (const TLineLoadRec& r : *records) {
      const auto& list = scheme.DistributionSchemeList;
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].scheme != r.scheme) continue;
        scheme.SchemeBeamLineLoads.push_back(r);
        if (r.bar >= 1 && static_cast<std::size_t>(r.bar) <= scheme.BarSchemeNumbers.size())
          scheme.BarSchemeNumbers[static_cast<std::size_t>(r.bar - 1)] = {static_cast<std::int32_t>(k + 1),
                                                                          list[k].group};
        break;
      }
    }
  if (scheme.SchemeBeamLineLoads.empty()) {
    scheme.BarSchemeNumbers.clear();
    return;
  }
  DrawLineLoads(c);
  std::vector<std::uint8_t> pickable(scheme.BarSchemeNumbers.size());
  for (std::size_t b = 0; b < pickable.size(); ++b) pickable[b] = scheme.BarSchemeNumbers[b].place > 0 ? 1 : 0;
  s.store.setElementFlags({s.store.NodeVisible(), s.store.BarVisible(), s.store.NodePickable(), std::move(pickable)});
  DrawLoadTypeLegend(c);
  s.pick.PickElements = true;
}

void DrawLoadTypeLegend(DrawContext& c) {
  EditorState& s = c.state;
  const SchemeState& scheme = s.scheme;
  // The types are read once for every label of the drawing.
  std::vector<TLineLoadTypeRec> types;
  if (s.flags.SchemeNumberReadoutPending && !scheme.SchemeLabelOptions.withoutValues)
    if (auto read = s.store.job.readAll(files::kTYL)) types = std::move(*read);
  LabelLines label;
  for (const ReadoutMark& mark : s.pickData.ReadoutMarks) {
    if (!s.flags.SchemeNumberReadoutPending) {
      label.add(std::to_string(mark.second));
      drawLabel(c, mark.point.x, mark.point.y, label);
      continue;
    }
    // The pick keeps the place of the bar's scheme in the list.
    const std::int32_t place = mark.schemeNumber;
    const auto& list = scheme.DistributionSchemeList;
    if (place < 1 || static_cast<std::size_t>(place) > list.size()) continue;
    const DistributionSchemeEntry& entry = list[static_cast<std::size_t>(place - 1)];
    std::string first = scheme.SchemeLabelOptions.ordinalNumber
                            ? std::to_string(place)
                            : std::to_string(entry.scheme) + "." + std::to_string(entry.group);
    if (!scheme.SchemeLabelOptions.withoutName) first += "." + entry.name;
    label.add(first);
    if (!scheme.SchemeLabelOptions.withoutValues)
      for (std::size_t i = 0; i < scheme.SchemeBeamLineLoads.size(); ++i)
        if (scheme.SchemeBeamLineLoads[i].bar == mark.item) {
          describeBarLineLoad(s, types, i, label);
          break;
        }
    std::optional<ScreenPoint> p;
    const auto& points = s.pick.PickNodes ? s.view.NodeScreenPoints : s.view.BarMidPoints;
    if (mark.item >= 1 && static_cast<std::size_t>(mark.item) <= points.size())
      p = points[static_cast<std::size_t>(mark.item - 1)];
    if (p) drawLabel(c, p->x, p->y, label);
    label.lines.clear();
  }
}

void DescribeBarLineLoad(const EditorState& s, std::size_t index, LabelLines& label) {
  const auto types = s.store.job.readAll(files::kTYL);
  if (types) describeBarLineLoad(s, *types, index, label);
}

void describeBarLineLoad(const EditorState& s, const std::vector<TLineLoadTypeRec>& types, std::size_t index,
                         LabelLines& label) {
  const TLineLoadRec& load = s.scheme.SchemeBeamLineLoads[index];
  if (load.type < 1 || static_cast<std::size_t>(load.type) > types.size()) return;
  const TLineLoadTypeRec& t = types[static_cast<std::size_t>(load.type - 1)];
  const bool grillage = s.store.header.kind() == ModelKind::Grillage;
  const std::string number = std::to_string(load.type);
  if (t.kind == 1 || t.kind == 2 || t.kind == 4) {
    const char* word = t.kind == 1 || (t.kind == 4 && grillage) ? ".Ciężar" : t.kind == 2 ? ".Śnieg" : ".Wiatr";
    label.add(t.name.empty() ? number + word : number + "." + t.name);
  }
  if (t.kind == 3) {
    if (!t.name.empty()) {
      label.add(number + "." + t.name);
    } else {
      std::string title = number + ".Lód ";
      if (t.startForce[0] != 0) title += "X/";
      if (t.startForce[1] != 0) title += "Y/";
      if (t.startForce[2] != 0) title += "Z";
      if (title.back() == '/') title.pop_back();
      label.add(title);
    }
    label.add("t=" + variableValue(s, t.endForce[0], 2) + "m");
    label.add("g=" + variableValue(s, t.endForce[1], 2) + "kN/m^3");
    return;
  }
  const bool wind = t.kind == 4;
  auto windName = [](const char* n) { return std::string(n) + "`="; };
  const std::array<std::string, 6> names =
      wind ? std::array<std::string, 6>{windName("px"), windName("py"), grillage ? "pZ=" : windName("pz"),
                                        windName("pxx"), windName("pyy"), windName("pzz")}
           : std::array<std::string, 6>{"pX=", "pY=", "pZ=", "pXx=", "pYy=", "pZz="};
  auto line = [&](std::size_t k, float start, float end, const char* unit) {
    if (start == 0 && end == 0) return;
    std::string text = names[k];
    text += resultValue(s, start);
    if (start != end) {
      text += '/';
      text += resultValue(s, end);
    }
    text += unit;
    label.add(std::move(text));
  };
  for (std::size_t k = 0; k < 3; ++k) line(k, t.startForce[k], t.endForce[k], "kN/m");
  for (std::size_t k = 0; k < 3; ++k) line(k + 3, t.startMoment[k], t.endMoment[k], "kNm/m");
}

}  // namespace tarvo
