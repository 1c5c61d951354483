#include "vavez/geometry/elements_menu.h"

#include <algorithm>

#include "common/core/number_format.h"

namespace tarvo {

std::vector<MenuItemSetting> BuildElementsMenu(const EditorState& state, const ElementsMenuInput& in) {
  const TJobHeaderRec& h = state.store.header;
  const auto& bars = state.store.BarTable();
  const int kind = h.modelKind;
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
  const bool cableMenu = properties && kind != 1 && kind != 2 && kind != 3 && kind != 5 && m;
  const bool shearMenu = properties && kind > 2 && m;
  NumberFormat format;
  const std::string minimum = "Dł.minimum (" + FormatReal(RealMode::Variable, 4, h.minBarLength, 4, format) + "m)";
  return {
      {"DodajPret", true},
      {"DodajSlupR", kind == 10 && m},
      {"DodajLuk", m},
      {"Spirala", (kind == 6 || kind == 10) && m},
      {"DodajBelkiZPlikow", kind < 10 && m},
      {"PodzielElem", hasBars},
      {"PrzedluzB", hasBars && m},
      {"PolaczBelki", hasBars && m},
      {"ObrocUkladBelki", h.sectionCount > 0 && (kind == 4 || kind == 5 || kind == 6 || kind == 10) && m},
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
      {"ZapiszPlikiBel", kind < 7 && m},
      {"DlMinimalna", m, std::nullopt, minimum},
  };
}

}  // namespace tarvo
