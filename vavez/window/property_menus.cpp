// The property and boundary-condition menus: "Materiał", "Przekrój",
// "Przeguby", "Podpory", "Podłoże" and "Więzy", and the small section
// preview of the window.

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"
#include "vavez/window/geometry_menus.h"
#include "vavez/window/main_window.h"
#include "vavez/window/menu_table.h"

namespace tarvo {

namespace {

using Row = MenuRow<PropertyCommands>;
using C = PropertyCommands;
// Short names that keep the rows of the tables below readable; states other than these two are
// written out in full.
constexpr ItemState P = ItemState::Plain;
constexpr ItemState H = ItemState::Hidden;
constexpr ItemShape Cmd = ItemShape::Command;
constexpr ItemShape Sub = ItemShape::Child;
constexpr ItemShape Menu = ItemShape::Submenu;

// A row is wired in one of two ways: straight to a service through slot<>, or to a handler of this
// class, with needs<> naming a service that the handler calls. Child rows stand directly after the
// Submenu row they go with, so keep them together when inserting or moving rows.
const Row kMaterialMenu[] = {
    {"PokazMat", "Pokaż materiał", ItemState::Check, Cmd, 0, nullptr, &C::PokazMatClick},
    {"JakPokazacMat", "Jak pokazać", P, Menu},
    {"MapaMat", "Mapa", P, ItemShape::ChildRadio, 0, nullptr, &C::MapaMatClick},
    {"BrzegiMat", "Brzegi", ItemState::Checked, ItemShape::ChildRadio, 0, nullptr, &C::BrzegiMatClick},
    {"MatStal", "Stal", P, Cmd, 0, "Własności stali wg odpowiedniej normy", nullptr, slot<&PropertyServices::ChooseSteelMaterial>()},
    {"MatBeton", "Beton..", P, Cmd, 0, "Właściwości betonu wg klasy", nullptr, slot<&PropertyServices::ChooseConcreteMaterial>()},
    {"MatDrewno", "Drewno..", P, Cmd, 0, "Właściwości drewna wg klas", nullptr, slot<&PropertyServices::ChooseTimberMaterial>()},
    {"MatInny", "Inny mat..", P, Cmd, 0, "Właściwości dowolnego materiału", nullptr, slot<&PropertyServices::DefineOtherMaterial>()},
    {"ZbazyM", "Z bazy", P, Menu},
    {"EdycjaBazyM", "Edycja bazy", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::EditMaterialsDatabase>()},
    {"MiejsceMat", "Zadaj mat.", P, Menu},
    {"UsunAllMat", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteAllMaterials, 0>()},
    {"UsunZbedneMat", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteUnusedMaterials>()},
    {"ZamienMat", "Zamień mat..", P, Cmd, 0, "Usuwanie wybranego materiału", nullptr, slot<&PropertyServices::ReplaceMaterial>()},
    {"ListaMat", "Lista mater.", P, Cmd, 2, nullptr, nullptr, slot<&PropertyServices::ListMaterials>()},
};

// The number bound to DeleteSections selects what goes: 0 is used for all sections (by
// UsunAllPrzClick) and 1 for the unused ones. The hinge and support tables use 1 for all, so the
// numbers cannot be copied from one table to another.
const Row kSectionMenu[] = {
    {"PokazPrz", "Pokaż przekrój..", ItemState::Check, Cmd, 0, nullptr, &C::PokazPrzClick, needs<&PropertyServices::ShowSections>()},
    {"ObliczanyNowy", "Obliczany"},
    {"ObliczanyPrz", "Obliczany", P, Menu},
    {"NowyPrz", "Nowy..", P, Sub, 0, nullptr, nullptr,
     SlotCall{[](EditorState& s) {
                // Written out by hand because the argument is a text, while the slot<> rows of
                // these tables bind numbers. The check before the call mirrors the second
                // function, so running the row without a service does nothing.
                if (s.propertyServices.ComputeNumberedSection) s.propertyServices.ComputeNumberedSection("Nowy..");
              },
              [](const EditorState& s) { return static_cast<bool>(s.propertyServices.ComputeNumberedSection); }}},
    {"CzytanyPrz", "Czytany z bazy..", P, Cmd, 0, nullptr, &C::CzytanyPrzClick, needs<&PropertyServices::ReadSectionFromProfileBase>()},
    {"ParametryPrz", "Parametry..", P, Cmd, 0, nullptr, &C::ParametryPrzClick, needs<&PropertyServices::EditSectionParameters>()},
    {"MiejscePrz", "Zadaj przekrój", P, Menu},
    {"ZamienPrz", "Zamień przekrój..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::ReplaceSection>()},
    {"UsunAllPrz", "Usuń wszystkie", P, Cmd, 0, nullptr, &C::UsunAllPrzClick, needs<&PropertyServices::DeleteSections>()},
    {"UsunZbednePrz", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteSections, 1>()},
    {"OdczytPrz", "Odczyt przekroju", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSectionReadout>()},
    {"ListaPrzek", "Lista przekrojów", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowSectionList>()},
    {"ObrocPrz", "Obróć przekrój..", P, Cmd, 0, nullptr, &C::ObrocPrzClick, needs<&PropertyServices::StartSectionRotation>()},
    {"UstawPrz", "Ustaw przekrój..", P, Cmd, 0, nullptr, &C::UstawPrzClick, needs<&PropertyServices::SetSectionAxisDirection>()},
    {"DlugosciBelek", "Długości belek", H, Menu, 1},
    {"ZadajDlDrewna", "Zadaj", H, Sub},
    {"OdczytDlDrewna", "Odczyt", H, Sub},
    {"UsunDlDrewna", "Usuń", H, Sub},
};

// The number bound to DefineHingeType is the only thing that tells the hinge rows apart for the
// service, so it has to move with its row. Number 4 is not bound here; the row at that place has a
// handler of its own.
const Row kHingeMenu[] = {
    {"PokazPrzeguby", "Pokaż przeguby", ItemState::Check, Cmd, 0, nullptr, &C::PrzegubyPokazClick},
    {"BelkowyPrg", "Belkowy", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 1>()},
    {"KulowyPrg", "Kulowy", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 2>()},
    {"TeleskopowyPrg", "Teleskopowy", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 3>()},
    {"PlatwiowyPrg", "Płatwiowy", H, Cmd, 0, nullptr, &C::PlatwiowyPrgClick},
    {"SlizgowyPrg", "Ślizgowy", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 5>()},
    {"PlytowyPrg", "Zadaj przeguby", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 6>()},
    {"DefiniowanyPrg", "Definiowany..", H, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 7>()},
    {"ObiektowyPrg", "Obiektowy..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineHingeType, 8>()},
    {"ZadajPrg", "Zadaj przegub", P, Menu},
    {"UsunAllPrg", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteHinges, 1>()},
    {"UsunWybPrg", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteHinges, 0>()},
    {"PokazTypPrg", "Pokaż typy", P, Menu},
    {"UsunZbednePrg", "Usuń zbędne typy", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteUnusedHingeTypes>()},
    {"OdczytPrg", "Odczyt", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartHingeReadout>()},
    {"ListaPrg1", "Lista przegubów", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ListHinges>()},
    {"OdlMinPrg", "Odl.minimalna", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::SetHingeMinDistance>()},
    {"IkonaPrzegubu", "Ikona", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::SetHingeIconSize>()},
};

// Two rows end in StartSupportReadout. "OdczytPodp" calls it directly, while "OdczytSztywPodp"
// goes through its handler, which first sets the state that marks a stiffness readout. Likewise,
// reading and deleting nonlinear supports share one service and differ in the number their
// handlers pass.
const Row kSupportMenu[] = {
    {"PokazPodpory", "Pokaż podpory", ItemState::Check},
    {"Sztywne", "Sztywne..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineRigidSupport, 1>()},
    {"Podatne", "Podatne..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineElasticSupport, 1>()},
    {"Fundamenty", "Fundamenty..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineFoundationSupport, 1>()},
    {"MiejscePodp", "Zadaj podporę", P, Menu},
    {"UsunAllPodp", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteSupports, 1>()},
    {"UsunPodp", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteSupports, 0>()},
    {"ZamienPodp", "Zamień..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::ReplaceSupportType>()},
    {"PokazOpisPodp", "Pokaż typ", P, Menu},
    {"UsunZbednePdp", "Zbędne typy", P, Cmd, 0, nullptr, &C::UsunZbednePdpClick, needs<&PropertyServices::DeleteUnusedSupportTypes>()},
    {"OdczytPodp", "Odczyt typu", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSupportReadout>()},
    {"PokazListaTypPdp", "Lista typów", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowSupportTypeList>()},
    {"OdczytSztywPodp", "Odczyt sztyw.", P, Cmd, 0, nullptr, &C::OdczytSztywPodpClick, needs<&PropertyServices::StartSupportReadout>()},
    {"OdczytPodpor", "Odczyt podpór", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSupportListing>()},
    {"PokazListaPodp", "Lista podpór", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::StartSupportList>()},
    {"NielinioweP", "Nieliniowe", P, Menu},
    {"ZadajNielinP", "Zadaj", P, Sub, 0, nullptr, &C::ZadajNielinPClick, needs<&PropertyServices::StartNonlinearSupport>()},
    {"PokazNielinP", "Pokaż", ItemState::Check, Sub, 0, nullptr, &C::PokazNielinPClick},
    {"OdczytNielinP", "Odczyt", P, Sub, 0, nullptr, &C::OdczytNielinPClick, needs<&PropertyServices::StartNonlinearSupportReadout>()},
    {"UsunNielinP", "Usuń", P, Sub, 0, nullptr, &C::UsunNielinPClick, needs<&PropertyServices::StartNonlinearSupportReadout>()},
};

// StartSubsoilReadout serves two rows: the parameter readout passes 0 from its handler, the list
// of places binds 1 here.
const Row kSubsoilMenu[] = {
    {"PokazPodloze", "Pokaż podłoże", ItemState::Check, Cmd, 0, nullptr, &C::PodlozePokazClick},
    {"Winklera", "Winklera..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineWinklerSubsoil>()},
    {"ZadajPodloze", "Zadaj", P, Menu},
    {"UsunAllPodloze", "Usuń wszędzie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteSubsoil, 1>()},
    {"UsunWybPodloze", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteSubsoil, 0>()},
    {"UsunZbednePodloze", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteUnusedSubsoilTypes>()},
    {"OdczytPodloza", "Odczyt param.", P, Cmd, 0, nullptr, &C::OdczytPodlozaClick, needs<&PropertyServices::StartSubsoilReadout>()},
    {"ListaPodloza", "Lista param.", P, Cmd, 0, nullptr, nullptr, slot<&SelectionServices::ShowSubsoilList>()},
    {"ListaMiejscPodloza", "Lista miejsca", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSubsoilReadout, 1>()},
};

// Holds two parallel sets, removed degrees of freedom and dependent nodes. In both, deletion takes
// 1 for all and 0 for the selected, and the readout service takes 0 for a readout and 1 for a
// list.
const Row kConstraintMenu[] = {
    {"PokazWiezy", "Pokaż symetrie", ItemState::Check, Cmd, 0, nullptr, &C::PokazWiezyClick},
    {"Symetrie", "Symetria", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartSymmetry>()},
    {"Definicja", "Definicja stopni..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineRemovedDofs>()},
    {"UsunWszystkieSt", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteRemovedDofs, 1>()},
    {"UsunWybraneSt", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteRemovedDofs, 0>()},
    {"OdczytStopni", "Odczyt stopni", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartRemovedDofsReadout, 0>()},
    {"ListaStopni", "Lista stopni", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartRemovedDofsReadout, 1>()},
    {"PokazZalezne", "Pokaż zależne", ItemState::Check, Cmd, 0, nullptr, &C::WezZalPokazClick},
    {"WezlyZalezne", "Węzły zależne..", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DefineDependentNodes>()},
    {"UsunWezlyZalAll", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteDependentNodes, 1>()},
    {"UsunWezlyZalWyb", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::DeleteDependentNodes, 0>()},
    {"OdczytWezlowZal", "Odczyt zależnych", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartDependentNodesReadout, 0>()},
    {"ListaWezlowZal", "Lista zależnych", P, Cmd, 0, nullptr, nullptr, slot<&PropertyServices::StartDependentNodesReadout, 1>()},
};

// The preview box paints through the commands, so the painting stays out
// of a paint event's side effects.
class SectionPreviewBox : public QWidget {
 public:
  // Keeps only a reference, so the commands object must outlive any painting of this box. It is
  // built from within the PropertyCommands constructor and must not use the commands there.
  SectionPreviewBox(QWidget* parent, PropertyCommands& commands) : QWidget(parent), commands_(commands) {}

 protected:
  // Qt allows a painter on a widget only during its paint event, so painter and canvas live just
  // for this call. The commands must not keep the canvas afterwards.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PainterCanvas canvas(painter);
    commands_.PaintBoxPrzPaint(canvas);
  }

 private:
  PropertyCommands& commands_;
};

}  // namespace

// Fills the six popup menus from the tables, builds the hidden section preview and connects the
// main buttons and the show menu's twin entries. The popup menus, PanelSzkic, the main buttons and
// the twin menu items must already exist on the form when this runs.
PropertyCommands::PropertyCommands(TFormDane& form, UserInterface& ui) : MenuCommandsBase(form, ui) {
  setObjectName("PropertyCommands");
  EditorState& s = form.state;
  fillMenu<C>(form.popupMenu("PopupMenuMat"), kMaterialMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPrz"), kSectionMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPrzeg"), kHingeMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPodpory"), kSupportMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuGrunt"), kSubsoilMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuWiezy"), kConstraintMenu, this, s);

  // The panel belongs to PanelSzkic and the paint box to the panel, so Qt deletes both with their
  // parents and nothing here has to.
  PanelPrz = new QFrame(form.PanelSzkic);
  PanelPrz->setObjectName("PanelPrz");
  PanelPrz->setFrameShape(QFrame::Panel);
  PanelPrz->setFrameShadow(QFrame::Sunken);
  PanelPrz->setGeometry(4, 4, 101, 101);
  // A child widget does not paint its palette's window colour unless this is set; without it the
  // aqua set below would not appear.
  PanelPrz->setAutoFillBackground(true);
  QPalette palette = PanelPrz->palette();
  palette.setColor(QPalette::Window, clAqua);
  PanelPrz->setPalette(palette);
  PaintBoxPrz = new SectionPreviewBox(PanelPrz, *this);
  PaintBoxPrz->setObjectName("PaintBoxPrz");
  // Inset by 2 on each side of the 101 by 101 panel: 101 - 2 - 2 = 97. Change the two sizes
  // together.
  PaintBoxPrz->setGeometry(2, 2, 97, 97);
  PanelPrz->hide();

  // The inner lambda takes no argument, so the checked flag that clicked carries is dropped.
  // Passing this as the context ends the connection when the commands are destroyed. The form is
  // captured by reference only in the outer lambda, which is not used after the constructor.
  const auto button = [&form, this](MainButton b, void (PropertyCommands::*handler)()) {
    connect(form.mainButton(b), &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  };
  button(MainButton::Material, &C::LabelMaterialClick);
  button(MainButton::Section, &C::LabelPrzekrojClick);
  button(MainButton::Hinges, &C::LabelPrzegubyClick);
  button(MainButton::Supports, &C::LabelPodporyClick);
  button(MainButton::Subsoil, &C::LabelPodlozeClick);
  button(MainButton::Constraints, &C::LabelWiezyClick);
  // The show menu's twins are the same toggles: one handler, one option.
  const std::pair<MenuItem, void (PropertyCommands::*)()> twins[] = {{MenuItem::PrzegubyPokaz, &C::PrzegubyPokazClick},
                                                                     {MenuItem::PodlozePokaz, &C::PodlozePokazClick},
                                                                     {MenuItem::WezZalpokaz, &C::WezZalPokazClick}};
  // The signal is triggered, not toggled: setting a check mark from code does not emit it, so
  // updating the twin's mark cannot run the handler a second time. The init-capture copies the
  // handler, since a structured binding could not be captured by its plain name before C++20.
  for (const auto& [name, handler] : twins)
    connect(item(name), &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
}

// The popup point is taken before the build service runs and used after it, and the menu opens
// only once that service has had its chance to update it. The section, support and subsoil buttons
// keep the same order.
void PropertyCommands::LabelMaterialClick() {
  rememberPopupPoint();
  call(editor().propertyServices.BuildMaterialsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuMat"));
}

void PropertyCommands::LabelPrzekrojClick() {
  rememberPopupPoint();
  call(editor().propertyServices.BuildSectionsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuPrz"));
}

// Takes no popup point beforehand: the menu opens where the cursor is once the build service has
// returned. LabelWiezyClick does the same.
void PropertyCommands::LabelPrzegubyClick() {
  call(editor().propertyServices.BuildHingesMenu);
  form_.popupMenu("PopupMenuPrzeg")->popup(QCursor::pos());
}

// Unlike the material and section buttons, this one also sets a topic, and does so before the menu
// is built.
void PropertyCommands::LabelPodporyClick() {
  rememberPopupPoint();
  topic("Podpory");
  call(editor().propertyServices.BuildSupportsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuPodpory"));
}

void PropertyCommands::LabelPodlozeClick() {
  rememberPopupPoint();
  topic("Podłoże");
  call(editor().propertyServices.BuildSubsoilMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuGrunt"));
}

void PropertyCommands::LabelWiezyClick() {
  topic("Więzy");
  call(editor().propertyServices.BuildConstraintsMenu);
  form_.popupMenu("PopupMenuWiezy")->popup(QCursor::pos());
}

// The option is flipped first and the check mark is then set from it, so the mark follows the
// option and not the click.
void PropertyCommands::PokazMatClick() {
  DisplayOptions& d = editor().display;
  d.PokazMat = !d.PokazMat;
  showCheck(d.PokazMat, {MenuItem::PokazMat});
  form_.RedrawModel();
}

// MapaMat and BrzegiMat are the two sides of one option, display.MapaMat. Both handlers assign it
// instead of flipping it, so choosing the same entry twice changes nothing.
void PropertyCommands::MapaMatClick() {
  editor().display.MapaMat = true;
  showCheck(true, {MenuItem::MapaMat});
  form_.RedrawModel();
}

void PropertyCommands::BrzegiMatClick() {
  editor().display.MapaMat = false;
  showCheck(true, {MenuItem::BrzegiMat});
  form_.RedrawModel();
}

// Switching on leaves the work to the ShowSections service and returns without a redraw here.
// Switching off has to forget what was on view before the model is redrawn.
void PropertyCommands::PokazPrzClick() {
  EditorState& s = editor();
  s.display.PokazPrz = !s.display.PokazPrz;
  showCheck(s.display.PokazPrz, {MenuItem::PokazPrz});
  if (s.display.PokazPrz) {
    call(editor().propertyServices.ShowSections, 0);
    return;
  }
  // 0 stands for no section on view; ObrocPrzClick tests for it. The bars are cleared along with
  // it so that the two stay in agreement.
  s.data.ShownSection = 0;
  s.data.SectionBars.clear();
  form_.RedrawModel();
}

void PropertyCommands::CzytanyPrzClick() {
  form_.Panel1->hide();
  call(editor().propertyServices.ReadSectionFromProfileBase);
}

// The contours are emptied before the service runs, so the preview has nothing to draw until they
// are filled again. PaintBoxPrzPaint returns early on an empty list.
void PropertyCommands::ParametryPrzClick() {
  form_.Panel1->hide();
  editor().data.SectionContours.clear();
  call(editor().propertyServices.EditSectionParameters, 1);
}

// Passes 0 for all sections; the row for unused ones binds 1 to the same service and does not come
// through here, so it leaves the shown section alone.
void PropertyCommands::UsunAllPrzClick() {
  call(editor().propertyServices.DeleteSections, 0);
  // Whatever the deletion's own question was answered, no section is left
  // on view.
  editor().data.ShownSection = 0;
  editor().data.SectionBars.clear();
  form_.RedrawModel();
}

// Rotation starts with a section on view: if none is shown, ShowSections is called first, with 1
// instead of the 0 used by the display toggle. The PokazPrz option and its check mark are not
// touched here.
void PropertyCommands::ObrocPrzClick() {
  if (editor().data.ShownSection == 0) call(editor().propertyServices.ShowSections, 1);
  call(editor().propertyServices.StartSectionRotation);
}

// Only ever switches the display on. If it is on already, ShowSections is not called again and the
// service starts straight away.
void PropertyCommands::UstawPrzClick() {
  if (!editor().display.PokazPrz) {
    editor().display.PokazPrz = true;
    showCheck(true, {MenuItem::PokazPrz});
    call(editor().propertyServices.ShowSections, 0);
  }
  call(editor().propertyServices.SetSectionAxisDirection);
}

// Reached both from the hinge menu and from the show menu, so one option drives two check marks
// and both names must be passed to showCheck. Switching on only calls DrawHinges; switching off
// goes through a full redraw, which leaves the hinges out.
void PropertyCommands::PrzegubyPokazClick() {
  DisplayOptions& d = editor().display;
  d.PrzegubyPokaz = !d.PrzegubyPokaz;
  showCheck(d.PrzegubyPokaz, {MenuItem::PrzegubyPokaz, MenuItem::PokazPrzeguby});
  topic("Przeguby/Pokaż");
  if (d.PrzegubyPokaz)
    call(editor().propertyServices.DrawHinges);
  else
    form_.RedrawModel();
}

void PropertyCommands::PlatwiowyPrgClick() { showInformation(ui_, "W opracowaniu"); }

void PropertyCommands::UsunZbednePdpClick() {
  // The buttons stand in the order "Nie", "Tak"; "Tak" is the second one.
  const UserMessage question{std::string(kTitleQuestion), "Usunąć opis zbędnych", "typów podpór?",
                             std::string(kButtonNo), std::string(kButtonYes)};
  // The deletion runs on a false result, so swapping the two button captions above would reverse
  // what the user's choice does.
  if (!ui_.showMessage(question)) call(editor().propertyServices.DeleteUnusedSupportTypes);
}

// The flag, the readout mode and the emptied marks must be in place before the service starts,
// because the plain type readout calls the same service and passes nothing that would tell the two
// apart.
void PropertyCommands::OdczytSztywPodpClick() {
  EditorState& s = editor();
  s.flags.SupportStiffnessReadoutPending = true;
  s.pending.ReadoutMode = true;
  s.pickData.ReadoutMarks.clear();
  call(editor().propertyServices.StartSupportReadout);
}

// Shared by the assign, readout and delete handlers, so that the user picks among supports that
// are drawn. It sets the option rather than flipping it: with the display already on, a flip would
// hide the supports just when they are needed.
void PropertyCommands::forceNonlinearShown() {
  editor().display.PokazNielinP = true;
  showCheck(true, {MenuItem::PokazNielinP});
  call(editor().propertyServices.DrawNonlinearSupports);
}

// The supports are drawn before the service starts; the other two handlers that use
// forceNonlinearShown keep this order.
void PropertyCommands::ZadajNielinPClick() {
  topic("Podpory nieliniowe/Zadaj");
  forceNonlinearShown();
  call(editor().propertyServices.StartNonlinearSupport);
}

// The only handler here that can switch the nonlinear display off; the others go through
// forceNonlinearShown, which only switches it on.
void PropertyCommands::PokazNielinPClick() {
  topic("Podpory nieliniowe/Pokaż");
  DisplayOptions& d = editor().display;
  d.PokazNielinP = !d.PokazNielinP;
  showCheck(d.PokazNielinP, {MenuItem::PokazNielinP});
  if (d.PokazNielinP)
    call(editor().propertyServices.DrawNonlinearSupports);
  else
    form_.RedrawModel();
}

void PropertyCommands::OdczytNielinPClick() {
  topic("Podpory nieliniowe/Odczyt");
  forceNonlinearShown();
  call(editor().propertyServices.StartNonlinearSupportReadout, 0);
}

// Deletion runs through the readout service with 1, where reading passes 0. Mixing up the two
// numbers would turn a harmless query into a deletion.
void PropertyCommands::UsunNielinPClick() {
  topic("Podpory nieliniowe/Usuń");
  forceNonlinearShown();
  call(editor().propertyServices.StartNonlinearSupportReadout, 1);
}

// Has no drawing service of its own, so both directions redraw the model. It is also called from
// the show menu's twin, hence the two names given to showCheck.
void PropertyCommands::PodlozePokazClick() {
  DisplayOptions& d = editor().display;
  d.PodlozePokaz = !d.PodlozePokaz;
  showCheck(d.PodlozePokaz, {MenuItem::PodlozePokaz, MenuItem::PokazPodloze});
  form_.RedrawModel();
  form_.Panel1->hide();
}

// 0 asks for the readout; the "ListaMiejscPodloza" row binds 1 to the same service for its list.
void PropertyCommands::OdczytPodlozaClick() {
  topic("Podłoże/Odczyt");
  call(editor().propertyServices.StartSubsoilReadout, 0);
}

// Switching on and switching off take separate paths: on draws the symmetry constraints and
// returns, off updates the button colour and redraws the model.
void PropertyCommands::PokazWiezyClick() {
  EditorState& s = editor();
  s.display.PokazWiezy = !s.display.PokazWiezy;
  showCheck(s.display.PokazWiezy, {MenuItem::PokazWiezy});
  if (s.display.PokazWiezy) {
    // Loaded on demand and only while absent, so constraints already in memory, including any
    // changes made to them, are not read over. Loading has to precede the drawing call.
    if (!s.boundary.RemovedDofs) call(editor().propertyServices.LoadRemovedDofs);
    call(editor().propertyServices.DrawSymmetryConstraints);
    return;
  }
  call(s.propertyServices.UpdateConstraintsButtonColour);
  form_.RedrawModel();
}

// Works like PokazWiezyClick, but two check marks follow the option, since the show menu has a
// twin of this entry.
void PropertyCommands::WezZalPokazClick() {
  EditorState& s = editor();
  s.display.WezZalpokaz = !s.display.WezZalpokaz;
  showCheck(s.display.WezZalpokaz, {MenuItem::WezZalpokaz, MenuItem::PokazZalezne});
  if (s.display.WezZalpokaz) {
    // Loaded only while no pairs are held, so repeated switching does not read over those in
    // memory.
    if (!s.boundary.DependentNodePairs) call(editor().propertyServices.LoadDependentNodes);
    call(editor().propertyServices.DrawDependentNodes);
    return;
  }
  // The pairs are released only once written, so a change made since the
  // last flush is kept.
  call(s.propertyServices.UpdateConstraintsButtonColour);
  form_.RedrawModel();
}

// Called from the preview box's paint event. Without contours or a drawing function nothing is
// painted, and the panel's aqua background stays visible through the box.
void PropertyCommands::PaintBoxPrzPaint(Canvas& canvas) {
  if (editor().data.SectionContours.empty() || !DrawSectionOutline) return;
  // The size is read from the box at each painting, so the outline follows a change of its
  // geometry without further edits here.
  DrawSectionOutline(canvas, PaintBoxPrz->width(), PaintBoxPrz->height());
}

}  // namespace tarvo
