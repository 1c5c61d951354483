// The node and element menus: "Węzły", "Elementy", the popup of a line or an
// arc being defined, and the bar-drawing items of the sketch's menu.

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include "common/picture/view_math.h"
#include "vavez/core/element_hiding.h"
#include "vavez/core/undo_snapshots.h"
#include "vavez/window/drawing/section_outlines.h"
#include "vavez/window/geometry_menus.h"
#include "vavez/window/main_window.h"
#include "vavez/window/menu_table.h"

namespace tarvo {

namespace {

using Row = MenuRow<NodeElementCommands>;
using C = NodeElementCommands;
constexpr ItemState P = ItemState::Plain;
constexpr ItemShape Sub = ItemShape::Child;

const Row kNodesMenu[] = {
    {"PokazIkonyWezlow", "Pokaż węzły", ItemState::Check},
    {"PrzesunWez", "Przesuń węzły", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartNodePick, 1>()},
    {"PrzesunPoProstej", "Przesuń po prostej", P, ItemShape::Command, 0, nullptr, &C::PrzesunPoProstejClick},
    {"UstawSzerokosc", "Ustaw szerokość..", ItemState::Hidden},
    {"ObrocWez", "Obróć węzły", P, ItemShape::Command, 0, nullptr, &C::ObrocWezClick},
    {"PromienMin", "Minimalny promień", ItemState::Hidden},
    {"PolaczWez", "Połącz węzły", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartJoinNodes, 1>()},
    {"RazemWez", "Razem automat", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::JoinNodesAutomatically>()},
    {"UsunZbedneWez", "Usuń zbędne", P, ItemShape::Command, 0, nullptr, &C::UsunZbedneWezClick},
    {"LustroWez", "Lustrzane odbicie", P, ItemShape::Command, 0, nullptr, &C::LustroWezClick, needs<&GeometryServices::StartNodePick>()},
    {"LustroProstopadle", "Lustro prostopadłe", ItemState::Check, ItemShape::Command, 0, nullptr,
     &C::LustroProstopadleClick, needs<&GeometryServices::StartNodePick>()},
    {"ProstaWez", "Węzły na prostej", P, ItemShape::Command, 0, nullptr, &C::ProstaWezClick},
    {"LukWez", "Wezły na łuku", P, ItemShape::Command, 0, nullptr, &C::LukWezClick},
    {"UkladyWez", "Układy węzłowe", P, ItemShape::RadioSubmenu},
    {"ZadajUkladyWez", "Zadaj układy..", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::DefineNodalSystems>()},
    {"UsunWszystkieKier", "Usuń wszystkie", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::DeleteNodalSystems, 1>()},
    {"UsunWybraneKier", "Usuń wybrane", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::DeleteNodalSystems, 0>()},
    {"PokazUkladyWez", "Pokaż układy", ItemState::Check, Sub, 0, nullptr, &C::PokazUkladyWezClick},
    {"CzytajUkladyWez", "Odczyt danych", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartNodalSystemReadout>()},
    {"Imperfekcje", "Imperfekcje", P, ItemShape::RadioSubmenu},
    {"ZadajImp", "Zadaj imp..", P, Sub, 0, nullptr, &C::ZadajImpClick, needs<&GeometryServices::StartImperfections>()},
    {"PokazImp", "Pokaż imp.", ItemState::Check, Sub, 0, nullptr, &C::PokazImpClick},
    {"OdczytWImp", "Odczyt wart.", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartImperfectionReadout, 1>()},
    {"OdczytTImp", "Odczyt typu", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartImperfectionReadout, 0>()},
    {"UsunWImp", "Usuń wybrane", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartImperfectionDeletePick>()},
    {"UsunImp", "Usuń wszystkie", P, Sub, 0, nullptr, nullptr,
     SlotCall{[](EditorState& s) {
                if (s.geometryServices.DeleteImperfections) s.geometryServices.DeleteImperfections(true);
              },
              [](const EditorState& s) { return static_cast<bool>(s.geometryServices.DeleteImperfections); }}},
};

const Row kLineMenu[] = {
    {"NoweMiejsce", "Nowe prosta", P, ItemShape::Command, 0, nullptr, &C::NoweMiejsceClick},
    {"Wybrwza1", "Wybór węzła", ItemState::Checked},
    {"CofnijProsta", "Cofnij ", P, ItemShape::Command, 0, nullptr, &C::CofnijProstaClick, needs<&GeneralServices::StepUndo>()},
    {"ZakonczProsta", "Zakończ"},
};

const Row kElementsMenu[] = {
    {"DodajPret", "Dodaj pręty..", P, ItemShape::Command, 0, nullptr, &C::DodajPretClick},
    {"DodajSlupR", "Dodaj słup..", ItemState::Hidden},
    {"DodajLuk", "Dodaj łuk..", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartArcBars>()},
    {"Spirala", "Dodaj spiralę..", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartSpiral>()},
    {"DodajBelkiZPlikow", "Dodaj z plików.."},
    {"PodzielElem", "Podziel pręty..", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartBarDivision>()},
    {"PrzedluzB", "Przedłuż pręty..", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartBarExtension>()},
    {"PolaczBelki", "Skrzyżowane", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartJoinCrossingBars>()},
    {"ObrocUkladBelki", "Obróć układ wsp.", P, ItemShape::Command, 0, nullptr, &C::ObrocUkladBelkiClick,
     needs<&GeometryServices::StartBarSystemRotation>()},
    {"PowielBelki", "Powiel elementy..", P, ItemShape::Command, 0, nullptr, nullptr, slot<&GeometryServices::StartDuplicateElements>()},
    {"UsunBelki", "Usuń wybrane"},
    {"SkasujBelki", "Skasuj ukryte", P, ItemShape::Command, 0, nullptr, &C::SkasujBelkiClick},
    {"PrzywrocBelki", "Przywróć ukryte"},
    {"CofnijBelki", "Cofnij o krok", P, ItemShape::Command, 0, nullptr, &C::CofnijBelkiClick, needs<&GeneralServices::StepUndo>()},
    {"WrocBelki", "Wróć o krok", P, ItemShape::Command, 0, nullptr, &C::WrocBelkiClick, needs<&GeneralServices::StepUndo>()},
    {"Ciegna", "Cięgna", P, ItemShape::RadioSubmenu},
    {"ZadajCieg", "Zadaj..", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::AssignCables>()},
    {"PokazCieg", "Pokaż", ItemState::Check, Sub, 0, nullptr, &C::PokazCiegClick},
    {"OdczytCieg", "Odczyt", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartCableReadout, 0>()},
    {"UsunCieg", "Usuń", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartCableReadout, 1>()},
    {"Scinanie", "Wsporniki", P, ItemShape::RadioSubmenu, 1},
    {"ZadajBT", "Zadaj", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartShearPick, 1>()},
    {"PokazBT", "Pokaż", ItemState::Check, Sub, 0, nullptr, &C::PokazBTClick},
    {"UsunBT", "Usuń", P, Sub, 0, nullptr, nullptr, slot<&GeometryServices::StartShearPick, 0>()},
    {"KonceBelek", "Końce belek", P, ItemShape::RadioSubmenu, 2},
    {"ZadajKonce", "Zadaj..", P, Sub, 0, nullptr, nullptr, slot<&PropertyServices::DefineBarEnds>()},
    {"PokazKonce", "Pokaż", ItemState::Check, Sub, 0, nullptr, &C::PokazKonceClick},
    {"OdczytKonce", "Odczyt", P, Sub, 0, nullptr, &C::OdczytKonceClick, needs<&PropertyServices::StartHingeReadout>()},
    {"UsunKonce", "Usuń", P, Sub, 0, nullptr, &C::UsunKonceClick, needs<&PropertyServices::DeleteHinges>()},
    {"ZastapPrg", "Zastąp", P, Sub, 0, nullptr, nullptr, slot<&PropertyServices::ReplaceBeamHingesWithElastic>()},
    {"ZapiszPlikiBel", "Zapisz do plików..", P, ItemShape::Command, 2, nullptr, &C::ZapiszPlikiBelClick,
     needs<&GeneralServices::ShowTextExportDialog>()},
    {"DlMinimalna", "Dł.minimum", P, ItemShape::Command, 2, nullptr, nullptr, slot<&GeometryServices::SetMinimalBarLength>()},
};

}  // namespace

MenuCommandsBase::MenuCommandsBase(TFormDane& form, UserInterface& ui) : QObject(&form), form_(form), ui_(ui) {}

EditorState& MenuCommandsBase::editor() const { return form_.state; }
QAction* MenuCommandsBase::item(MenuItem name) const { return form_.menuItem(name); }
void MenuCommandsBase::topic(std::string_view name) { form_.showPrompterTopic(PrompterMode::Automatic, name); }

void MenuCommandsBase::showCheck(bool on, std::initializer_list<MenuItem> names) {
  for (MenuItem name : names)
    if (QAction* a = item(name)) a->setChecked(on);
}

void MenuCommandsBase::rememberPopupPoint() { PopupPoint = QCursor::pos(); }
void MenuCommandsBase::openAtPopupPoint(QMenu* menu) { menu->popup(PopupPoint); }

void MenuCommandsBase::call(const std::function<void()>& slot) {
  if (slot) slot();
}
void MenuCommandsBase::call(const std::function<void(int)>& slot, int argument) {
  if (slot) slot(argument);
}

NodeElementCommands::NodeElementCommands(TFormDane& form, UserInterface& ui) : MenuCommandsBase(form, ui) {
  setObjectName("NodeElementCommands");
  EditorState& s = form.state;
  fillMenu<C>(form.popupMenu("PopupMenuWezly"), kNodesMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuProsta"), kLineMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPrety"), kElementsMenu, this, s);
  connect(item(MenuItem::ZakonczProsta), &QAction::triggered, this, [this] { form_.ZakonczWyborClick(); });
  connect(item(MenuItem::UsunBelki), &QAction::triggered, this, [this] { StartHideElements(1); });
  connect(item(MenuItem::PrzywrocBelki), &QAction::triggered, this, [this] { StartUnhideElements(1); });

  // The bar-drawing items of the sketch's menu, whose rows the window's
  // own table holds; their initial states are those of the form.
  QAction* next = item(MenuItem::Nastepny);
  next->setCheckable(true);
  next->setChecked(true);
  next->setProperty(kGroupProperty, 4);
  item(MenuItem::SiatkaWybor)->setVisible(false);
  item(MenuItem::BelkiCiagle)->setChecked(true);
  item(MenuItem::BelkiCiagle)->setVisible(false);
  item(MenuItem::UstalPodzial)->setVisible(false);
  connect(next, &QAction::triggered, this, [this] { NastepnyClick(); });
  connect(item(MenuItem::SiatkaWybor), &QAction::triggered, this, [this] { SiatkaWyborClick(); });
  connect(item(MenuItem::BelkiCiagle), &QAction::triggered, this, [this] { BelkiCiagleClick(); });
  struct Forward {
    MenuItem name;
    SlotCall call;
  };
  const Forward forwards[] = {{MenuItem::UstalPodzial, slot<&GeometryServices::EditBarDrawingSettings>()},
                              {MenuItem::UstalPrzekroj, slot<&GeometryServices::EditNewBarProperties>()},
                              {MenuItem::UsunOstPret, slot<&GeometryServices::UndoLastBar, 1>()},
                              {MenuItem::UsunOstOdcinek, slot<&GeometryServices::UndoLastBar, 2>()}};
  for (const Forward& f : forwards) {
    QAction* a = item(f.name);
    connect(a, &QAction::triggered, this, [&s, run = f.call.run] { run(s); });
    a->setEnabled(f.call.present(s));
    connect(form.PopupMenuWybor, &QMenu::aboutToShow, this, [a, &s, present = f.call.present] { a->setEnabled(present(s)); });
  }
  connect(form.mainButton(MainButton::Nodes), &QToolButton::clicked, this, [this] { LabelWezlyClick(); });
  connect(form.mainButton(MainButton::Elements), &QToolButton::clicked, this, [this] { LabelElemClick(); });
  // The show menu's twins are the same toggles: one handler, one option.
  connect(item(MenuItem::UkladyWezlowe), &QAction::triggered, this, [this] {
    topic("Pokaż/Układy węzłowe");
    PokazUkladyWezClick();
  });
  connect(item(MenuItem::IkonaKoncow), &QAction::triggered, this, [this] { PokazKonceClick(); });
}

void NodeElementCommands::LabelWezlyClick() {
  form_.Panel1->hide();
  const bool menuDown = form_.mainButton(MainButton::Menu)->isChecked();
  if (form_.store.header.kind() != ModelKind::StraightBeam && menuDown) {
    rememberPopupPoint();
    call(editor().geometryServices.BuildNodesMenu);
    openAtPopupPoint(form_.popupMenu("PopupMenuWezly"));
  } else {
    call(editor().geometryServices.StartNodePick, 1);
  }
}

void NodeElementCommands::LabelElemClick() {
  if (form_.store.header.kind() >= ModelKind::Axisymmetric) return;
  // The preparation stores the point and hides the pick list itself; with
  // its slot empty the window does it.
  form_.Panel1->hide();
  rememberPopupPoint();
  call(editor().geometryServices.BuildElementsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuPrety"));
}

void NodeElementCommands::PrzesunPoProstejClick() {
  topic("Węzły/Przesuń po prostej");
  editor().flags.MoveAlongLinePending = true;
  call(editor().geometryServices.SetNodePickPrompt, 2);
}

void NodeElementCommands::ObrocWezClick() {
  topic("Węzły/Obróć");
  editor().flags.RotateNodesPending = true;
  call(editor().geometryServices.SetNodePickPrompt, 0);
}

void NodeElementCommands::UsunZbedneWezClick() {
  topic("Węzły/Usuń zbędne");
  PurgeServices purge;
  purge.flushStructureLists = editor().propertyServices.FlushStructureLists;
  purge.deleteUndoFiles = editor().generalServices.DeleteUndoFiles;
  purge.saveUndoStep = [this](ModelStore&) {
    return editor().generalServices.SaveUndoStep ? editor().generalServices.SaveUndoStep() : Status::ok();
  };
  if (auto r = PurgeHiddenElements(form_.store, ui_, PurgeQuestion::Skip, purge); !r) showError(ui_, r.message());
  form_.pickWindow().projectAndCentre(true);
  form_.ShowModelCounts();
  form_.RedrawModel();
}

void NodeElementCommands::LustroWezClick() {
  editor().display.LustroProstopadle = false;
  showCheck(false, {MenuItem::LustroProstopadle});
  call(editor().geometryServices.StartNodePick, 4);
}

void NodeElementCommands::LustroProstopadleClick() {
  editor().display.LustroProstopadle = true;
  showCheck(true, {MenuItem::LustroProstopadle});
  call(editor().geometryServices.StartNodePick, 4);
}

void NodeElementCommands::ProstaWezClick() {
  topic("Węzły/Prosta");
  EditorState& s = editor();
  s.flags.NodesOnLinePending = s.pickData.ArcPointsFresh = s.data.PlacementDialogPending = true;
  call(s.geometryServices.SetNodePickPrompt, 2);
}

void NodeElementCommands::LukWezClick() {
  topic("Węzły/Łuk");
  EditorState& s = editor();
  s.flags.NodesOnArcPending = s.pickData.ArcPointsFresh = s.data.PlacementDialogPending = true;
  call(s.geometryServices.SetNodePickPrompt, 3);
}

void NodeElementCommands::toggleLayer(bool& option, std::initializer_list<MenuItem> names,
                                      const std::function<void()>& draw) {
  option = !option;
  showCheck(option, names);
  // A layer switched on is drawn over the picture there is; switched off,
  // the picture is drawn again without it.
  if (option)
    call(draw);
  else
    form_.RedrawModel();
}

void NodeElementCommands::PokazUkladyWezClick() {
  toggleLayer(editor().display.UkladyWezlowe, {MenuItem::UkladyWezlowe, MenuItem::PokazUkladyWez},
              editor().geometryServices.ShowNodalSystems);
}

void NodeElementCommands::ZadajImpClick() {
  call(editor().geometryServices.LoadImperfections);
  editor().display.PokazImp = true;
  showCheck(true, {MenuItem::PokazImp});
  call(editor().geometryServices.DrawImperfectionMarks);
  call(editor().geometryServices.StartImperfections);
}

void NodeElementCommands::PokazImpClick() {
  EditorState& s = editor();
  s.display.PokazImp = !s.display.PokazImp;
  showCheck(s.display.PokazImp, {MenuItem::PokazImp});
  if (s.display.PokazImp) {
    call(editor().geometryServices.LoadImperfections);
    call(editor().geometryServices.DrawImperfectionMarks);
    call(editor().geometryServices.ShowImperfectionScale);
    return;
  }
  call(editor().geometryServices.SaveImperfections);
  s.overlays.NodeImperfections.clear();
  s.overlays.ImperfectionScreenOffsets.reset();
  form_.RedrawModel();
}

void NodeElementCommands::NoweMiejsceClick() {
  EditorState& s = editor();
  s.pickData.ConstructionPoints.clear();
  form_.RedrawModel();
  call(s.geometryServices.SetNodePickPrompt, s.flags.NodesOnArcPending ? 3 : 2);
}

void NodeElementCommands::CofnijProstaClick() {
  EditorState& s = editor();
  if (editor().generalServices.StepUndo)
    if (Status st = editor().generalServices.StepUndo(-1); !st) showError(ui_, st.message());
  s.pick.CurrentPrompt = s.flags.NodesOnArcPending ? "Węzły na łuku" : "Węzły na prostej";
  call(editor().geometryServices.UndoLineDefinition);
  s.pending.PromptShown = true;
}

void NodeElementCommands::DodajPretClick() {
  EditorState& s = editor();
  s.data.NewBarDivisions = 1;
  if (form_.store.header.barCount > 0 || form_.store.header.kind() == ModelKind::Solid)
    call(editor().geometryServices.StartNewBars);
  else
    form_.startNewFrame();
}

void NodeElementCommands::ObrocUkladBelkiClick() {
  editor().flags.BarAxesRotationPending = true;
  editor().overlays.SectionOrientationShown = true;
  call(editor().geometryServices.StartBarSystemRotation);
}

void NodeElementCommands::SkasujBelkiClick() {
  PurgeServices purge;
  purge.showPrompterTopic = [this] { topic("Elementy/Skasuj"); };
  purge.deleteUndoFiles = editor().generalServices.DeleteUndoFiles;
  purge.saveUndoStep = [this](ModelStore&) {
    return editor().generalServices.SaveUndoStep ? editor().generalServices.SaveUndoStep() : Status::ok();
  };
  auto r = PurgeHiddenElements(form_.store, ui_, PurgeQuestion::Ask, purge);
  if (!r) {
    showError(ui_, r.message());
    return;
  }
  if (*r == PurgeOutcome::Cancelled) return;
  form_.pickWindow().projectAndCentre(true);
  form_.ShowModelCounts();
  form_.RedrawModel();
}

// The menu opens again where it stood, so several steps can be taken in a
// row; its items are not prepared anew and keep what they showed. A step
// past the first or the last snapshot does nothing.
void NodeElementCommands::stepUndo(int delta) {
  if (!editor().generalServices.StepUndo) return;
  if (Status st = editor().generalServices.StepUndo(delta); !st) showError(ui_, st.message());
  topic(kUndoPrompterTopic);
  form_.pickWindow().projectAndCentre(true);
  form_.ShowModelCounts();
  form_.RedrawModel();
  openAtPopupPoint(form_.popupMenu("PopupMenuPrety"));
}

void NodeElementCommands::CofnijBelkiClick() { stepUndo(-1); }
void NodeElementCommands::WrocBelkiClick() { stepUndo(1); }

void NodeElementCommands::PokazCiegClick() {
  topic("Elementy/Cięgna/Pokaż");
  toggleLayer(editor().display.PokazCieg, {MenuItem::PokazCieg}, editor().geometryServices.DrawCableBars);
}

void NodeElementCommands::PokazBTClick() {
  EditorState& s = editor();
  s.display.PokazBT = !s.display.PokazBT;
  showCheck(s.display.PokazBT, {MenuItem::PokazBT});
  if (s.display.PokazBT) {
    s.pick.CurrentPrompt = "Belki w których będzie uwzględnione ścinanie";
    s.pending.PromptShown = true;
    call(editor().geometryServices.DrawCantileverBars);
  } else {
    s.pick.CurrentPrompt.clear();
    form_.RedrawModel();
  }
}

void NodeElementCommands::PokazKonceClick() {
  toggleLayer(editor().display.PokazKonce, {MenuItem::PokazKonce, MenuItem::IkonaKoncow},
              editor().propertyServices.DrawBarEnds);
}

void NodeElementCommands::OdczytKonceClick() {
  editor().display.PokazKonce = true;
  showCheck(true, {MenuItem::PokazKonce, MenuItem::IkonaKoncow});
  call(editor().propertyServices.DrawBarEnds);
  call(editor().propertyServices.StartHingeReadout);
}

void NodeElementCommands::UsunKonceClick() {
  editor().display.PokazKonce = true;
  showCheck(true, {MenuItem::PokazKonce, MenuItem::IkonaKoncow});
  call(editor().propertyServices.DrawBarEnds);
  call(editor().propertyServices.DeleteHinges, 0);
}

void NodeElementCommands::ZapiszPlikiBelClick() {
  editor().view.PickPoints.clear();
  call(editor().generalServices.ShowTextExportDialog);
}

void NodeElementCommands::NastepnyClick() {
  const PendingActions& p = editor().pending;
  if (p.DivideBarsPending)
    call(editor().geometryServices.DivideNextBars);
  else if (p.ExtendBarsPending)
    call(editor().geometryServices.ExtendNextBars);
}

void NodeElementCommands::SiatkaWyborClick() {
  // The item toggles its own check; the grid is drawn while it is checked.
  editor().display.SiatkaWybor = item(MenuItem::SiatkaWybor)->isChecked();
  if (editor().pending.NewBarsPending) editor().data.GridSnap = editor().display.SiatkaWybor;
  form_.RedrawModel();
}

void NodeElementCommands::BelkiCiagleClick() {
  EditorState& s = editor();
  s.view.PickPoints.clear();
  s.pick.CurrentPrompt = "Wybierz węzeł początkowy";
  s.data.OneBarAtATime = !s.data.OneBarAtATime;
  item(MenuItem::BelkiCiagle)->setChecked(!s.data.OneBarAtATime);
}

void NodeElementCommands::StartHideElements(int mode) {
  topic("Elementy/Usuń");
  EditorState& s = editor();
  ModelStore& store = form_.store;
  if (mode == 1) {
    // Only the bars whose midpoint is in the picture can be picked.
    ElementFlags f{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
    const Mat3 m = viewMatrixOf(store.header);
    const auto& centres = store.BarCentres();
    const auto& bars = store.BarTable();
    f.barPickable.assign(bars.size(), 0);
    for (std::size_t b = 0; b < bars.size() && b < centres.size(); ++b) {
      if (bars[b].firstNode <= 0) continue;
      const ScreenPoint p = ProjectPointToScreen(s.view, m, {centres[b][0], centres[b][1], centres[b][2]});
      const DrawingArea& a = s.view.area;
      f.barPickable[b] = p.x >= a.left && p.x <= a.left + a.width && p.y >= a.top && p.y <= a.top + a.height;
    }
    store.setElementFlags(std::move(f));
  }
  form_.EnableMainButtons(false, false);
  form_.startPick({&s.flags.HideElementsPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                   "Wybierz zbędne elementy"});
}

void NodeElementCommands::StartUnhideElements(int mode) {
  topic("Elementy/Przywróć");
  EditorState& s = editor();
  ModelStore& store = form_.store;
  if (mode == 1) {
    // The hidden bars are offered by the pending restore itself (the store
    // keeps hidden bars out of the pickable ones); their ends are shown so
    // the bars can be seen and picked.
    ElementFlags f{store.NodeVisible(), store.BarVisible(), store.NodePickable(), store.BarPickable()};
    const auto& bars = store.BarTable();
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (bars[b].firstNode >= 0) continue;
      for (std::int32_t n : {-bars[b].firstNode, bars[b].secondNode})
        if (n >= 1 && static_cast<std::size_t>(n) <= f.nodeVisible.size()) f.nodeVisible[static_cast<std::size_t>(n - 1)] = 1;
    }
    store.setElementFlags(std::move(f));
  }
  form_.EnableMainButtons(false, false);
  form_.startPick({&s.pending.UnhideElementsPending, PickTarget::Elements, PickPurpose::Edit, SelectionTool::Window,
                   "Wybierz elementy do odzyskania"});
  if (mode == 1) {
    form_.pickWindow().projectAndCentre(true);
    form_.RedrawModel();
  }
}

GeometryMenus installGeometryMenus(TFormDane& form, UserInterface& ui) {
  GeometryMenus menus;
  menus.nodes = new NodeElementCommands(form, ui);
  menus.properties = new PropertyCommands(form, ui);
  // The preview is a screen picture: no printer setting reaches it.
  menus.properties->DrawSectionOutline = [&form](Canvas& canvas, int width, int height) {
    DrawContext c = makeDrawContext(canvas, form.state, nullptr, width, height);
    DrawSectionOutline(c, width, height, 0, 0);
  };
  return menus;
}

}  // namespace tarvo
