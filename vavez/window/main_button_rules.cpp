#include "vavez/window/main_button_rules.h"

#include "vavez/core/timed_backup.h"

#include <filesystem>

namespace tarvo {

namespace {

bool hasElements(const TJobHeaderRec& h) { return h.barCount > 0 || h.planeElementCount > 0; }

}  // namespace

bool isEnabledByMainRule(MainButton button) { return button != MainButton::Axes && button != MainButton::Zoom; }

JobButtonFacts jobButtonFacts(const ModelStore& store) {
  JobButtonFacts f;
  f.autoPackExists = AutoPackExists(store.job);
  f.subsoilElements = store.job.exists("EGR");
  f.subsoilSprings = store.job.exists("WGR");
  f.removedDofs = store.job.exists("WIE");
  f.dependentNodes = store.job.exists("ZAL");
  f.masses = store.job.exists("MAS");
  f.staticResults = store.job.exists("PRS");
  f.dynamicResults = store.job.exists("PRD");
  for (const TBarRec& bar : store.BarTable()) {
    f.everyBarHasSection = f.everyBarHasSection && bar.section != 0;
    const bool hinge = (bar.firstEndCode >= 1 && bar.firstEndCode <= 99) ||
                       (bar.secondEndCode >= 1 && bar.secondEndCode <= 99);
    f.shownBarHasHinge = f.shownBarHasHinge || (bar.firstNode > 0 && hinge);
  }
  return f;
}

ButtonStates mainButtonsEnabled(bool enabled, bool drawEnabled, const TJobHeaderRec& h, const JobButtonFacts& f,
                                bool loadsPanelShown) {
  using B = MainButton;
  ButtonStates s;
  const bool e = enabled;
  const bool elements = hasElements(h);
  for (B b : {B::Menu, B::General, B::Elements, B::Show, B::Help, B::Results, B::Fragment})
    s[b] = e;
  for (B b : {B::Nodes, B::Material, B::Hinges, B::Supports, B::Subsoil, B::Constraints, B::Loads, B::Masses})
    s[b] = e && elements;
  s[B::Section] = e && h.barCount > 0;
  s[B::Recover] = e && f.autoPackExists && !loadsPanelShown;
  const bool data = h.schemeCount > 0 || (h.materialCount > 0 &&
                                          (h.sectionCount > 0 || h.plateThicknessCount > 0) && h.subsoilKind == 0);
  s[B::Calculation] = e && !loadsPanelShown && data &&
                      (h.kind() != ModelKind::Solid || f.everyBarHasSection);
  s[B::Draw] = drawEnabled;
  // Without any support, subsoil or constraint nothing can be loaded or computed.
  if (h.supportCount <= 0 && !f.subsoilElements && !f.removedDofs && !f.subsoilSprings) {
    s[B::Loads] = s[B::Masses] = s[B::Calculation] = false;
  } else if (e) {
    s[B::Loads] = s[B::Masses] = true;
  }
  return s;
}

DataButtonMarks dataButtonMarks(const TJobHeaderRec& h, const JobButtonFacts& f, bool menuDown) {
  using B = MainButton;
  DataButtonMarks m;
  const bool readOnly = h.readOnly != 0;
  const ModelKind kind = h.kind();
  const bool materials = h.materialCount > 0;
  m.purple[B::Elements] = hasElements(h);
  m.purple[B::Nodes] = m.purple[B::Elements];
  m.purple[B::Material] = materials;
  m.purple[B::Section] = h.sectionCount > 0;
  m.purple[B::Hinges] = f.shownBarHasHinge || h.oldNodeHingeCount > 0;
  m.purple[B::Supports] = h.supportCount > 0;
  m.purple[B::Subsoil] = f.subsoilElements || f.subsoilSprings;
  m.purple[B::Constraints] = f.removedDofs || f.dependentNodes;
  m.purple[B::Loads] = h.schemeCount > 0;
  m.purple[B::Masses] = f.masses;

  auto show = [&m](B b, bool visible) { m.visible[static_cast<std::size_t>(b)] = visible; };
  show(B::Nodes, !readOnly);
  show(B::Supports, !(readOnly && h.supportCount <= 0));
  const bool properties = h.sectionCount > 0 || h.plateThicknessCount > 0;
  show(B::Subsoil, menuDown && ((kind > ModelKind::StraightBeam && materials && properties) ||
                                (kind == ModelKind::Axisymmetric && materials && h.subsoilKind != 0)));
  show(B::Constraints,
       menuDown && h.subsoilKind != 1 && h.subsoilKind != 2 && !(readOnly && !f.removedDofs));
  show(B::Masses, menuDown && !readOnly);
  m.menuHint = menuDown ? "Skrócony zakres opcji" : "Pełny zakres opcji";
  if (isTruss(kind)) show(B::Hinges, false);
  if (kind == ModelKind::StraightBeam) {
    show(B::Elements, false);
    show(B::Hinges, menuDown);
  }
  show(B::Results, f.staticResults || f.dynamicResults);
  return m;
}

}  // namespace tarvo
