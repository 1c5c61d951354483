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
using S = EditorServices;
constexpr ItemState P = ItemState::Plain;
constexpr ItemState H = ItemState::Hidden;
constexpr ItemShape Cmd = ItemShape::Command;
constexpr ItemShape Sub = ItemShape::Child;
constexpr ItemShape Menu = ItemShape::Submenu;

const Row kMaterialMenu[] = {
    {"PokazMat", "Pokaż materiał", ItemState::Check, Cmd, 0, nullptr, &C::PokazMatClick},
    {"JakPokazacMat", "Jak pokazać", P, Menu},
    {"MapaMat", "Mapa", P, ItemShape::ChildRadio, 0, nullptr, &C::MapaMatClick},
    {"BrzegiMat", "Brzegi", ItemState::Checked, ItemShape::ChildRadio, 0, nullptr, &C::BrzegiMatClick},
    {"MatStal", "Stal", P, Cmd, 0, "Własności stali wg odpowiedniej normy", nullptr, slot<&S::ChooseSteelMaterial>()},
    {"MatBeton", "Beton..", P, Cmd, 0, "Właściwości betonu wg klasy", nullptr, slot<&S::ChooseConcreteMaterial>()},
    {"MatDrewno", "Drewno..", P, Cmd, 0, "Właściwości drewna wg klas", nullptr, slot<&S::ChooseTimberMaterial>()},
    {"MatInny", "Inny mat..", P, Cmd, 0, "Właściwości dowolnego materiału", nullptr, slot<&S::DefineOtherMaterial>()},
    {"ZbazyM", "Z bazy", P, Menu},
    {"EdycjaBazyM", "Edycja bazy", P, Cmd, 0, nullptr, nullptr, slot<&S::EditMaterialsDatabase>()},
    {"MiejsceMat", "Zadaj mat.", P, Menu},
    {"UsunAllMat", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteAllMaterials, 0>()},
    {"UsunZbedneMat", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteUnusedMaterials>()},
    {"ZamienMat", "Zamień mat..", P, Cmd, 0, "Usuwanie wybranego materiału", nullptr, slot<&S::ReplaceMaterial>()},
    {"ListaMat", "Lista mater.", P, Cmd, 2, nullptr, nullptr, slot<&S::ListMaterials>()},
};

const Row kSectionMenu[] = {
    {"PokazPrz", "Pokaż przekrój..", ItemState::Check, Cmd, 0, nullptr, &C::PokazPrzClick, needs<&S::ShowSections>()},
    {"ObliczanyNowy", "Obliczany"},
    {"ObliczanyPrz", "Obliczany", P, Menu},
    {"NowyPrz", "Nowy..", P, Sub, 0, nullptr, nullptr,
     SlotCall{[](EditorState& s) {
                if (s.services.ComputeNumberedSection) s.services.ComputeNumberedSection("Nowy..");
              },
              [](const EditorState& s) { return static_cast<bool>(s.services.ComputeNumberedSection); }}},
    {"CzytanyPrz", "Czytany z bazy..", P, Cmd, 0, nullptr, &C::CzytanyPrzClick, needs<&S::ReadSectionFromProfileBase>()},
    {"ParametryPrz", "Parametry..", P, Cmd, 0, nullptr, &C::ParametryPrzClick, needs<&S::EditSectionParameters>()},
    {"MiejscePrz", "Zadaj przekrój", P, Menu},
    {"ZamienPrz", "Zamień przekrój..", P, Cmd, 0, nullptr, nullptr, slot<&S::ReplaceSection>()},
    {"UsunAllPrz", "Usuń wszystkie", P, Cmd, 0, nullptr, &C::UsunAllPrzClick, needs<&S::DeleteSections>()},
    {"UsunZbednePrz", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteSections, 1>()},
    {"OdczytPrz", "Odczyt przekroju", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSectionReadout>()},
    {"ListaPrzek", "Lista przekrojów", P, Cmd, 0, nullptr, nullptr, slot<&S::ShowSectionList>()},
    {"ObrocPrz", "Obróć przekrój..", P, Cmd, 0, nullptr, &C::ObrocPrzClick, needs<&S::StartSectionRotation>()},
    {"UstawPrz", "Ustaw przekrój..", P, Cmd, 0, nullptr, &C::UstawPrzClick, needs<&S::SetSectionAxisDirection>()},
    {"DlugosciBelek", "Długości belek", H, Menu, 1},
    {"ZadajDlDrewna", "Zadaj", H, Sub},
    {"OdczytDlDrewna", "Odczyt", H, Sub},
    {"UsunDlDrewna", "Usuń", H, Sub},
};

const Row kHingeMenu[] = {
    {"PokazPrzeguby", "Pokaż przeguby", ItemState::Check, Cmd, 0, nullptr, &C::PrzegubyPokazClick},
    {"BelkowyPrg", "Belkowy", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 1>()},
    {"KulowyPrg", "Kulowy", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 2>()},
    {"TeleskopowyPrg", "Teleskopowy", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 3>()},
    {"PlatwiowyPrg", "Płatwiowy", H, Cmd, 0, nullptr, &C::PlatwiowyPrgClick},
    {"SlizgowyPrg", "Ślizgowy", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 5>()},
    {"PlytowyPrg", "Zadaj przeguby", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 6>()},
    {"DefiniowanyPrg", "Definiowany..", H, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 7>()},
    {"ObiektowyPrg", "Obiektowy..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineHingeType, 8>()},
    {"ZadajPrg", "Zadaj przegub", P, Menu},
    {"UsunAllPrg", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteHinges, 1>()},
    {"UsunWybPrg", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteHinges, 0>()},
    {"PokazTypPrg", "Pokaż typy", P, Menu},
    {"UsunZbednePrg", "Usuń zbędne typy", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteUnusedHingeTypes>()},
    {"OdczytPrg", "Odczyt", P, Cmd, 0, nullptr, nullptr, slot<&S::StartHingeReadout>()},
    {"ListaPrg1", "Lista przegubów", P, Cmd, 0, nullptr, nullptr, slot<&S::ListHinges>()},
    {"OdlMinPrg", "Odl.minimalna", P, Cmd, 0, nullptr, nullptr, slot<&S::SetHingeMinDistance>()},
    {"IkonaPrzegubu", "Ikona", P, Cmd, 0, nullptr, nullptr, slot<&S::SetHingeIconSize>()},
};

const Row kSupportMenu[] = {
    {"PokazPodpory", "Pokaż podpory", ItemState::Check},
    {"Sztywne", "Sztywne..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineRigidSupport, 1>()},
    {"Podatne", "Podatne..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineElasticSupport, 1>()},
    {"Fundamenty", "Fundamenty..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineFoundationSupport, 1>()},
    {"MiejscePodp", "Zadaj podporę", P, Menu},
    {"UsunAllPodp", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteSupports, 1>()},
    {"UsunPodp", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteSupports, 0>()},
    {"ZamienPodp", "Zamień..", P, Cmd, 0, nullptr, nullptr, slot<&S::ReplaceSupportType>()},
    {"PokazOpisPodp", "Pokaż typ", P, Menu},
    {"UsunZbednePdp", "Zbędne typy", P, Cmd, 0, nullptr, &C::UsunZbednePdpClick, needs<&S::DeleteUnusedSupportTypes>()},
    {"OdczytPodp", "Odczyt typu", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSupportReadout>()},
    {"PokazListaTypPdp", "Lista typów", P, Cmd, 0, nullptr, nullptr, slot<&S::ShowSupportTypeList>()},
    {"OdczytSztywPodp", "Odczyt sztyw.", P, Cmd, 0, nullptr, &C::OdczytSztywPodpClick, needs<&S::StartSupportReadout>()},
    {"OdczytPodpor", "Odczyt podpór", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSupportListing>()},
    {"PokazListaPodp", "Lista podpór", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSupportList>()},
    {"NielinioweP", "Nieliniowe", P, Menu},
    {"ZadajNielinP", "Zadaj", P, Sub, 0, nullptr, &C::ZadajNielinPClick, needs<&S::StartNonlinearSupport>()},
    {"PokazNielinP", "Pokaż", ItemState::Check, Sub, 0, nullptr, &C::PokazNielinPClick},
    {"OdczytNielinP", "Odczyt", P, Sub, 0, nullptr, &C::OdczytNielinPClick, needs<&S::StartNonlinearSupportReadout>()},
    {"UsunNielinP", "Usuń", P, Sub, 0, nullptr, &C::UsunNielinPClick, needs<&S::StartNonlinearSupportReadout>()},
};

const Row kSubsoilMenu[] = {
    {"PokazPodloze", "Pokaż podłoże", ItemState::Check, Cmd, 0, nullptr, &C::PodlozePokazClick},
    {"Winklera", "Winklera..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineWinklerSubsoil>()},
    {"ZadajPodloze", "Zadaj", P, Menu},
    {"UsunAllPodloze", "Usuń wszędzie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteSubsoil, 1>()},
    {"UsunWybPodloze", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteSubsoil, 0>()},
    {"UsunZbednePodloze", "Usuń zbędne", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteUnusedSubsoilTypes>()},
    {"OdczytPodloza", "Odczyt param.", P, Cmd, 0, nullptr, &C::OdczytPodlozaClick, needs<&S::StartSubsoilReadout>()},
    {"ListaPodloza", "Lista param.", P, Cmd, 0, nullptr, nullptr, slot<&S::ShowSubsoilList>()},
    {"ListaMiejscPodloza", "Lista miejsca", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSubsoilReadout, 1>()},
};

const Row kConstraintMenu[] = {
    {"PokazWiezy", "Pokaż symetrie", ItemState::Check, Cmd, 0, nullptr, &C::PokazWiezyClick},
    {"Symetrie", "Symetria", P, Cmd, 0, nullptr, nullptr, slot<&S::StartSymmetry>()},
    {"Definicja", "Definicja stopni..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineRemovedDofs>()},
    {"UsunWszystkieSt", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteRemovedDofs, 1>()},
    {"UsunWybraneSt", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteRemovedDofs, 0>()},
    {"OdczytStopni", "Odczyt stopni", P, Cmd, 0, nullptr, nullptr, slot<&S::StartRemovedDofsReadout, 0>()},
    {"ListaStopni", "Lista stopni", P, Cmd, 0, nullptr, nullptr, slot<&S::StartRemovedDofsReadout, 1>()},
    {"PokazZalezne", "Pokaż zależne", ItemState::Check, Cmd, 0, nullptr, &C::WezZalPokazClick},
    {"WezlyZalezne", "Węzły zależne..", P, Cmd, 0, nullptr, nullptr, slot<&S::DefineDependentNodes>()},
    {"UsunWezlyZalAll", "Usuń wszystkie", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteDependentNodes, 1>()},
    {"UsunWezlyZalWyb", "Usuń wybrane", P, Cmd, 0, nullptr, nullptr, slot<&S::DeleteDependentNodes, 0>()},
    {"OdczytWezlowZal", "Odczyt zależnych", P, Cmd, 0, nullptr, nullptr, slot<&S::StartDependentNodesReadout, 0>()},
    {"ListaWezlowZal", "Lista zależnych", P, Cmd, 0, nullptr, nullptr, slot<&S::StartDependentNodesReadout, 1>()},
};

// The preview box paints through the commands, so the painting stays out
// of a paint event's side effects.
class SectionPreviewBox : public QWidget {
 public:
  SectionPreviewBox(QWidget* parent, PropertyCommands& commands) : QWidget(parent), commands_(commands) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    PainterCanvas canvas(painter);
    commands_.PaintBoxPrzPaint(canvas);
  }

 private:
  PropertyCommands& commands_;
};

}  // namespace

PropertyCommands::PropertyCommands(TFormDane& form, UserInterface& ui) : MenuCommandsBase(form, ui) {
  setObjectName("PropertyCommands");
  EditorState& s = form.state;
  fillMenu<C>(form.popupMenu("PopupMenuMat"), kMaterialMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPrz"), kSectionMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPrzeg"), kHingeMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuPodpory"), kSupportMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuGrunt"), kSubsoilMenu, this, s);
  fillMenu<C>(form.popupMenu("PopupMenuWiezy"), kConstraintMenu, this, s);

  PanelPrz = new QFrame(form.PanelSzkic);
  PanelPrz->setObjectName("PanelPrz");
  PanelPrz->setFrameShape(QFrame::Panel);
  PanelPrz->setFrameShadow(QFrame::Sunken);
  PanelPrz->setGeometry(4, 4, 101, 101);
  PanelPrz->setAutoFillBackground(true);
  QPalette palette = PanelPrz->palette();
  palette.setColor(QPalette::Window, clAqua);
  PanelPrz->setPalette(palette);
  PaintBoxPrz = new SectionPreviewBox(PanelPrz, *this);
  PaintBoxPrz->setObjectName("PaintBoxPrz");
  PaintBoxPrz->setGeometry(2, 2, 97, 97);
  PanelPrz->hide();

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
  const std::pair<const char*, void (PropertyCommands::*)()> twins[] = {
      {"PrzegubyPokaz", &C::PrzegubyPokazClick}, {"PodlozePokaz", &C::PodlozePokazClick}, {"WezZalpokaz", &C::WezZalPokazClick}};
  for (const auto& [name, handler] : twins)
    connect(item(name), &QAction::triggered, this, [this, handler = handler] { (this->*handler)(); });
}

void PropertyCommands::LabelMaterialClick() {
  rememberPopupPoint();
  call(services().BuildMaterialsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuMat"));
}

void PropertyCommands::LabelPrzekrojClick() {
  rememberPopupPoint();
  call(services().BuildSectionsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuPrz"));
}

void PropertyCommands::LabelPrzegubyClick() {
  call(services().BuildHingesMenu);
  form_.popupMenu("PopupMenuPrzeg")->popup(QCursor::pos());
}

void PropertyCommands::LabelPodporyClick() {
  rememberPopupPoint();
  topic("Podpory");
  call(services().BuildSupportsMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuPodpory"));
}

void PropertyCommands::LabelPodlozeClick() {
  rememberPopupPoint();
  topic("Podłoże");
  call(services().BuildSubsoilMenu);
  openAtPopupPoint(form_.popupMenu("PopupMenuGrunt"));
}

void PropertyCommands::LabelWiezyClick() {
  topic("Więzy");
  call(services().BuildConstraintsMenu);
  form_.popupMenu("PopupMenuWiezy")->popup(QCursor::pos());
}

void PropertyCommands::PokazMatClick() {
  DisplayOptions& d = editor().display;
  d.PokazMat = !d.PokazMat;
  showCheck(d.PokazMat, {"PokazMat"});
  form_.RedrawModel();
}

void PropertyCommands::MapaMatClick() {
  editor().display.MapaMat = true;
  showCheck(true, {"MapaMat"});
  form_.RedrawModel();
}

void PropertyCommands::BrzegiMatClick() {
  editor().display.MapaMat = false;
  showCheck(true, {"BrzegiMat"});
  form_.RedrawModel();
}

void PropertyCommands::PokazPrzClick() {
  EditorState& s = editor();
  s.display.PokazPrz = !s.display.PokazPrz;
  showCheck(s.display.PokazPrz, {"PokazPrz"});
  if (s.display.PokazPrz) {
    call(services().ShowSections, 0);
    return;
  }
  s.data.ShownSection = 0;
  s.data.SectionBars.clear();
  form_.RedrawModel();
}

void PropertyCommands::CzytanyPrzClick() {
  form_.Panel1->hide();
  call(services().ReadSectionFromProfileBase);
}

void PropertyCommands::ParametryPrzClick() {
  form_.Panel1->hide();
  editor().data.SectionContours.clear();
  call(services().EditSectionParameters, 1);
}

void PropertyCommands::UsunAllPrzClick() {
  call(services().DeleteSections, 0);
  // Whatever the deletion's own question was answered, no section is left
  // on view.
  editor().data.ShownSection = 0;
  editor().data.SectionBars.clear();
  form_.RedrawModel();
}

void PropertyCommands::ObrocPrzClick() {
  if (editor().data.ShownSection == 0) call(services().ShowSections, 1);
  call(services().StartSectionRotation);
}

void PropertyCommands::UstawPrzClick() {
  if (!editor().display.PokazPrz) {
    editor().display.PokazPrz = true;
    showCheck(true, {"PokazPrz"});
    call(services().ShowSections, 0);
  }
  call(services().SetSectionAxisDirection);
}

void PropertyCommands::PrzegubyPokazClick() {
  DisplayOptions& d = editor().display;
  d.PrzegubyPokaz = !d.PrzegubyPokaz;
  showCheck(d.PrzegubyPokaz, {"PrzegubyPokaz", "PokazPrzeguby"});
  topic("Przeguby/Pokaż");
  if (d.PrzegubyPokaz)
    call(services().DrawHinges);
  else
    form_.RedrawModel();
}

void PropertyCommands::PlatwiowyPrgClick() { showInformation(ui_, "W opracowaniu"); }

void PropertyCommands::UsunZbednePdpClick() {
  // The buttons stand in the order "Nie", "Tak"; "Tak" is the second one.
  const UserMessage question{std::string(kTitleQuestion), "Usunąć opis zbędnych", "typów podpór?",
                             std::string(kButtonNo), std::string(kButtonYes)};
  if (!ui_.showMessage(question)) call(services().DeleteUnusedSupportTypes);
}

void PropertyCommands::OdczytSztywPodpClick() {
  EditorState& s = editor();
  s.flags.SupportStiffnessReadoutPending = true;
  s.pending.ReadoutMode = true;
  s.pickData.ReadoutMarks.clear();
  call(services().StartSupportReadout);
}

void PropertyCommands::forceNonlinearShown() {
  editor().display.PokazNielinP = true;
  showCheck(true, {"PokazNielinP"});
  call(editor().pickServices.DrawNonlinearSupports);
}

void PropertyCommands::ZadajNielinPClick() {
  topic("Podpory nieliniowe/Zadaj");
  forceNonlinearShown();
  call(services().StartNonlinearSupport);
}

void PropertyCommands::PokazNielinPClick() {
  topic("Podpory nieliniowe/Pokaż");
  DisplayOptions& d = editor().display;
  d.PokazNielinP = !d.PokazNielinP;
  showCheck(d.PokazNielinP, {"PokazNielinP"});
  if (d.PokazNielinP)
    call(editor().pickServices.DrawNonlinearSupports);
  else
    form_.RedrawModel();
}

void PropertyCommands::OdczytNielinPClick() {
  topic("Podpory nieliniowe/Odczyt");
  forceNonlinearShown();
  call(services().StartNonlinearSupportReadout, 0);
}

void PropertyCommands::UsunNielinPClick() {
  topic("Podpory nieliniowe/Usuń");
  forceNonlinearShown();
  call(services().StartNonlinearSupportReadout, 1);
}

void PropertyCommands::PodlozePokazClick() {
  DisplayOptions& d = editor().display;
  d.PodlozePokaz = !d.PodlozePokaz;
  showCheck(d.PodlozePokaz, {"PodlozePokaz", "PokazPodloze"});
  form_.RedrawModel();
  form_.Panel1->hide();
}

void PropertyCommands::OdczytPodlozaClick() {
  topic("Podłoże/Odczyt");
  call(services().StartSubsoilReadout, 0);
}

void PropertyCommands::PokazWiezyClick() {
  EditorState& s = editor();
  s.display.PokazWiezy = !s.display.PokazWiezy;
  showCheck(s.display.PokazWiezy, {"PokazWiezy"});
  if (s.display.PokazWiezy) {
    if (s.boundary.RemovedDofs.empty()) call(services().LoadRemovedDofs);
    call(services().DrawSymmetryConstraints);
    return;
  }
  call(s.pickServices.UpdateConstraintsButtonColour);
  form_.RedrawModel();
}

void PropertyCommands::WezZalPokazClick() {
  EditorState& s = editor();
  s.display.WezZalpokaz = !s.display.WezZalpokaz;
  showCheck(s.display.WezZalpokaz, {"WezZalpokaz", "PokazZalezne"});
  if (s.display.WezZalpokaz) {
    if (s.boundary.DependentNodePairs.empty()) call(services().LoadDependentNodes);
    call(services().DrawDependentNodes);
    return;
  }
  s.boundary.DependentNodePairs.clear();
  form_.RedrawModel();
}

void PropertyCommands::PaintBoxPrzPaint(Canvas& canvas) {
  if (editor().data.SectionContours.empty() || !DrawSectionOutline) return;
  DrawSectionOutline(canvas, PaintBoxPrz->width(), PaintBoxPrz->height());
}

}  // namespace tarvo
