// The preparation of the show menu: every rule reads the header, the model,
// the job's files and the read-outs, in the order the menu lists its items.

#include "vavez/selection/show_menu.h"

#include <algorithm>
#include <string>

#include "common/core/number_format.h"
#include "common/core/number_text.h"

namespace tarvo {

namespace {

// An end code of 1..99 is a hinge, above 100 an end zone; exactly 100 is
// neither.
bool isHingeCode(std::uint8_t code) { return code >= 1 && code <= 99; }
bool isEndZoneCode(std::uint8_t code) { return code > 100; }

}  // namespace

void PrepareShowMenu(SelectionContext& c) {
  EditorState& s = c.state;
  SelectionWindow& w = c.window;
  const TJobHeaderRec& h = s.store.header;
  const JobFiles& job = s.store.job;
  const bool m = s.fullOptions;
  const bool bars = h.barCount > 0, planes = h.planeElementCount > 0;
  const ModelKind kind = h.kind();
  const bool readouts = !s.pickData.CoordinateReadouts.empty();
  const bool dimensions = !s.pickData.DimensionList.empty();

  s.pickData.ReadoutMarks.clear();
  w.hideListPanel();
  if (w.prompterShown()) w.showPrompterTopic("Pokaż");

  auto show = [&w](const char* name, bool visible) { w.setMenuItemVisible(name, visible); };
  auto keepCheckedOnlyWhile = [&w](const char* name, bool allowed) {
    if (!allowed) w.setMenuItemChecked(name, false);
  };

  const bool cad = job.exists("CAD") && !(kind == ModelKind::Solid && h.viewProjection != h.underlayPlane);
  show("PokazCAD", cad);
  show("CalyCAD", cad && w.menuItemChecked("PokazCAD") && h.underlayPartial == 0);
  show("Wspolrzedne", bars);
  keepCheckedOnlyWhile("PokazWsp", readouts);
  if (!readouts) s.display.PokazWsp = false;
  for (const char* name : {"PokazWsp", "UsunWsp", "UsunAllWsp", "TylkoWezly"}) show(name, readouts);
  for (const char* name : {"PokazWym", "UsunWym", "UsunAllWym"}) show(name, dimensions);
  show("Rozne", m);
  show("PokazSrodekLuku", m && kind != ModelKind::StraightBeam);
  show("FormatPokaz", m);
  w.setMenuItemCaption("FormatPokaz", h.screenDecimals >= 128
                                          ? std::string("Format (+)")
                                          : "Format (" + std::to_string(h.screenDecimals) + ")");
  w.setMenuItemCaption("OdchylkaWyboru",
                       "Odchyłka (" +
                           FormatReal(RealMode::Variable, 4, static_cast<double>(h.pickTolerance), 4, NumberFormat{}) +
                           " m)");
  show("OdchylkaWyboru", m);
  const char* languages[] = {"PolskiOpis", "AngielskiOpis", "NiemieckiOpis", "InnyOpis"};
  for (int i = 0; i < 4; ++i) w.setMenuItemChecked(languages[i], h.descriptionLanguage == i);
  show("DodajOpis", h.descriptionLanguage >= 1 && h.descriptionLanguage <= 3);
  show("Odleglosci", m && (bars || planes));
  const bool outline = h.viewProjection != 0 && h.fillFactor < 0.9f && (bars || planes);
  show("Gabaryty", outline);
  show("WymiaryModelu", outline && m);
  keepCheckedOnlyWhile("WymiaryModelu", dimensions);
  const bool barAxes = hasBendingBars(kind) && m && h.sectionCount > 0;
  const bool nodalSystems = job.exists("KIW") && m;
  show("UkladyBelek", barAxes);
  show("UkladyWezlowe", nodalSystems);
  show("UkladyWsp", m && (barAxes || nodalSystems));
  show("PokazElementy", !s.output.loadsPanelShown && (bars || planes));
  show("NumeryWezlowPok", bars || planes);
  show("PokazWezly", bars || planes);
  for (const char* name : {"NumeryBelekPok", "Szukajbelki1", "Listabelek1"}) show(name, bars);
  show("Skurczone", bars || (planes && m));
  show("PokazIkony", m);
  show("GrupyElem", hasSurfaceElements(kind) && m);
  show("PokazSymetrie", job.exists("WIE") && m);
  show("IkonyWezlow", m);
  show("PokazIkonyPodpor", h.supportCount > 0);
  show("PodlozePokaz", job.exists("EGR"));
  show("PokazWiezy", job.exists("WIE") && m);
  show("WezZalpokaz", job.exists("ZAL") && m);
  const auto& table = s.store.BarTable();
  const bool hinges = std::any_of(table.begin(), table.end(), [](const TBarRec& b) {
    return isHingeCode(b.firstEndCode) || isHingeCode(b.secondEndCode);
  });
  const bool endZones = std::any_of(table.begin(), table.end(), [](const TBarRec& b) {
    return isEndZoneCode(b.firstEndCode) || isEndZoneCode(b.secondEndCode);
  });
  show("PrzegubyPokaz", hinges || job.exists("PGP"));
  show("IkonaKoncow", endZones || job.exists("KON"));
  show("IkonyMas", job.exists("MAS"));
  show("Osieipoziomy1", isSpaceModel(kind) && m);
  show("MasaiPole", (h.sectionCount > 0 || h.plateThicknessCount > 0) && h.materialCount > 0 && m);
  show("PoleRobocze", m);
  show("Wartosci", m);
}

}  // namespace tarvo
