#include "vavez/geometry/elements_menu.h"

#include <algorithm>

#include "common/core/number_format.h"

namespace tarvo {

std::vector<MenuItemSetting> BuildElementsMenu(const EditorState& state, const ElementsMenuInput& in) {
  const TJobHeaderRec& h = state.store.header;
  const auto& bars = state.store.BarTable();
  const ModelKind kind = h.kind();
  const bool m = in.fullOptions;
  const bool hasBars = h.barCount > 0;
  const bool properties = hasBars && h.materialCount > 0 && h.sectionCount > 0;
  auto any = [&](auto test) { return std::any_of(bars.begin(), bars.end(), test); };
  const bool hidden = any([](const TBarRec& b) { return b.isHidden(); });
  const bool cables = any([](const TBarRec& b) { return b.isCable(); });
  const bool shear = any([](const TBarRec& b) { return b.kind == static_cast<std::uint8_t>(BarKind::ShearDeformation); });
  const bool zones = any([](const TBarRec& b) { return b.firstEndCode > 100 || b.secondEndCode > 100; });
  auto isHinge = [](std::uint8_t c) { return c >= 1 && c <= 99; };
  const bool hinges = any([&](const TBarRec& b) { return isHinge(b.firstEndCode) || isHinge(b.secondEndCode); });
  const bool cableMenu = properties && !isTruss(kind) && kind != ModelKind::StraightBeam && kind != ModelKind::Grillage && m;
  const bool shearMenu = properties && kind > ModelKind::SpaceTruss && m;
  NumberFormat format;
  const std::string minimum = "Dł.minimum (" + FormatReal(RealMode::Variable, 4, h.minBarLength, 4, format) + "m)";
  return {
      {"DodajPret", true},
      {"DodajSlupR", kind == ModelKind::Solid && m},
      {"DodajLuk", m},
      {"Spirala", (kind == ModelKind::SpaceFrame || kind == ModelKind::Solid) && m},
      {"DodajBelkiZPlikow", kind < ModelKind::Solid && m},
      {"PodzielElem", hasBars},
      {"PrzedluzB", hasBars && m},
      {"PolaczBelki", hasBars && m},
      {"ObrocUkladBelki", h.sectionCount > 0 && (kind == ModelKind::PlaneFrame || kind == ModelKind::Grillage || kind == ModelKind::SpaceFrame || kind == ModelKind::Solid) && m},
      {"PowielBelki", hasBars && h.planeElementCount == 0},
      {"UsunBelki", hasBars},
      {"SkasujBelki", m && hidden},
      {"PrzywrocBelki", m && hidden},
      {"CofnijBelki", in.undoStep > 1},
      {"WrocBelki", in.undoStep < in.undoStepMax},
      {"Ciegna", cableMenu, cables},
      {"ZadajCieg", true},
      {"PokazCieg", cables},
      {"OdczytCieg", cables},
      {"UsunCieg", cables},
      {"Scinanie", shearMenu, shear},
      {"PokazBT", shear},
      {"UsunBT", shear},
      {"KonceBelek", shearMenu, zones},
      {"PokazKonce", zones},
      {"OdczytKonce", zones},
      {"UsunKonce", zones},
      {"ZastapPrg", hinges && in.hingeTypesExist},
      {"ZapiszPlikiBel", kind < ModelKind::Axisymmetric && m},
      {"DlMinimalna", m, std::nullopt, minimum},
  };
}

}  // namespace tarvo
