// Initial displacements, ground deformation, masses and the forces of
// rotational motion in the running editor: the panel buttons and their
// menus, the dialogs answered by the driver, picks on the sketch, and the
// files as the solver reads them.

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "jobfiles/bound_files.h"
#include "platform/core/byte_codec.h"
#include "tests/support/store_fixture.h"
#include "vavez/app/tests/load_flow_fixture.h"

namespace tarvo {
namespace {

using test::records;

// Drives initial displacements, masses and rotation forces through the editor's own buttons, menus
// and dialogs, then compares the live state and the job's files with expected values. The fixture
// writes a straight row of nodes, opens it in the editor and hands the tests short ways to its
// scheme and widgets. A dialog is answered by a script that has to exist before the click or pick
// that opens it. Results first appear in the editor state; the scheme record and the displacement
// files are read only after the panel's button that ends the scheme.
class DisplacementMassFlow : public test::LoadFlowTest {
 protected:
  // Nodes along X `spacing` m apart joined by bars, supported as `fixed`
  // says per node, and one scheme named `scheme` (with `rotation` rev/min).
  void open(ModelKind kind, std::vector<ComponentFlags> fixed, double spacing, const char* scheme = "S1",
            float rotation = 0, const std::function<void(JobBuilder&)>& more = {}) {
    // Nodes and supports are numbered from 1 while the loops count from 0. With four entries in
    // `fixed` and a spacing of 5, nodes 1 to 4 stand at x = 0, 5, 10 and 15, joined by bars 1 to
    // 3.
    JobBuilder b(folder.path(), "ZADANIE", kind);
    b.header().planeInXZ = kind == ModelKind::PlaneFrame ? 1 : 0;
    b.header().viewProjection = kind == ModelKind::Grillage ? 1 : 2;  // the nodes apart on the sketch
    b.material();
    b.section("IPE", 50, 3000);
    for (std::size_t i = 0; i < fixed.size(); ++i) b.node(spacing * static_cast<double>(i), 0, 0);
    for (std::size_t i = 1; i < fixed.size(); ++i) b.bar(static_cast<int>(i), static_cast<int>(i + 1));
    for (std::size_t i = 0; i < fixed.size(); ++i)
      if (fixed[i] != ComponentFlags{}) b.rigidSupport(static_cast<int>(i + 1), fixed[i]);
    // An entry with no component set gives a free node, so a test's `{}` means a node without a
    // support record.
    TLoadSchemeRec r;
    r.name = scheme;
    r.rotationSpeed = rotation;
    // Marker values for the second axis point. A rotation about one node must leave them alone,
    // and one about two nodes must overwrite them; both are checked below.
    r.rotationAxisPoint2 = {7, 8, 9};
    b.scheme(r);
    // Runs after the standard content and before the write, so an addition can refer to nodes that
    // already exist, such as a mass at node 3.
    if (more) more(b);
    // A failed assertion here leaves only this helper; the calling test goes on, though it is
    // marked as failed.
    ASSERT_TRUE(b.write());
    ASSERT_TRUE(start({job("ZADANIE")}));
    window().show();
    QApplication::processEvents();
  }
  // The scheme open with the panel's "M" down, so every load kind is offered.
  void openWithAllKinds() {
    openScheme(1);
    // The button is a toggle, so it is clicked only when it is up; a second click would take the
    // extra load kinds away again.
    if (!panel().SpeedButtonObc->isChecked()) panel().SpeedButtonObc->click();
  }
  // Ends the current pick only. The scheme stays open until ButtonKoniecObc is clicked.
  void finish() { window().SpeedButtonZakoncz->click(); }
  TLoadSchemeRec& scheme() { return state().scheme.CurrentSchemeRecord; }
  bool visible(const char* name) { return item(name)->isVisible(); }
  static QWidget* child(QDialog& d, const char* name) { return d.findChild<QWidget*>(name); }
  static QRadioButton* radio(QDialog& d, const char* name) { return d.findChild<QRadioButton*>(name); }
  // The raw bytes of the first scheme record of .WAR.
  std::vector<std::uint8_t> warBytes() {
    // A failed read is reported and gives an empty vector, so a caller has to check the size
    // before it decodes at fixed offsets.
    auto bytes = files().file("WAR").readAll();
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }
};

// Types displacements at two supports, lays a linear spread over all four, then reads them out,
// lists them and ends the scheme. The steps build on each other: the spread has to extend the two
// typed records rather than duplicate them.
TEST_F(DisplacementMassFlow, SupportsGetDisplacementsTypedAndFromALinearType) {
  // The end nodes are held in X and Z and the two inner ones in Z alone, which lets one dialog
  // answer give different results per node.
  const ComponentFlags xz{1, 0, 1, 0, 0, 0}, z{0, 0, 1, 0, 0, 0};
  open(ModelKind::PlaneFrame, {xz, z, z, xz}, 5);
  openWithAllKinds();
  ASSERT_TRUE(panel().SpeedButtonPrzem->isEnabled());
  panel().SpeedButtonPrzem->click();
  QMenu* menu = window().popupMenu("PopupMenuPrzem");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  EXPECT_TRUE(visible("Rozpelzanie"));
  EXPECT_FALSE(visible("UsunAllPrzem"));

  item("PrzemWst")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Przemieszczenia wstępne - wybierz węzły podparte");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Przemieszczenia wstępne"));
      EXPECT_TRUE(child(d, "EditPX")->isVisibleTo(&d));
      EXPECT_FALSE(child(d, "EditMY")->isVisibleTo(&d));
      setEditText(d, "EditPX", "5");
      setEditText(d, "EditPZ", "-10");
      pressButton(d, "ButtonOK");
    });
    // The dialog opens in answer to this pick, not to the menu item, so the script is already
    // waiting. The 10 pixel margin puts nodes 1 and 2 well inside the window.
    windowPick(screenOf(1) + QPoint(-10, -10), screenOf(2) + QPoint(10, 10));
    EXPECT_EQ(script.remaining(), 0u);
  }
  finish();
  // A reference to the live list, so the checks after the linear spread see its new content
  // without fetching it again.
  auto& list = state().scheme.SchemeInitialDisplacements;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].ux, 5);
  // Node 2 is not supported in X, so the 5 typed for both nodes is dropped there, while -10 in Z,
  // which it does hold, is kept.
  EXPECT_EQ(list[1].ux, 0);
  EXPECT_EQ(list[1].uz, -10);
  EXPECT_EQ(panel().SpeedButtonPrzem->palette().color(QPalette::ButtonText), QColor(0x80, 0, 0x80));

  // "Rozpełzanie..": 10 mm to 30 mm in Z between the extreme supports.
  panel().SpeedButtonPrzem->click();
  window().popupMenu("PopupMenuPrzem")->hide();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Rozpełzanie"));
      EXPECT_FALSE(child(d, "RadioButtonY")->isVisibleTo(&d));
      EXPECT_FALSE(child(d, "CheckBoxPlaszcz")->isVisibleTo(&d));
      radio(d, "RadioButtonZ")->setChecked(true);
      setEditText(d, "EditPocz", "10");
      setEditText(d, "EditKoniec", "30");
      pressButton(d, "ButtonOK");
    });
    item("Rozpelzanie")->trigger();
  }
  EXPECT_EQ(state().pick.CurrentPrompt, "Rozpełzanie (Z=10/30m) - wybierz węzły skrajne");
  // The spread needs its two extreme nodes, so the pick changes to segment mode and the window
  // mode is not offered.
  EXPECT_TRUE(item("OdcinekWybor")->isChecked());
  EXPECT_FALSE(item("OknoWybor")->isVisible());
  clickNode(1);
  clickNode(4);
  finish();
  // Four records and not six: nodes 1 and 2 already had one each from the typed step, and only
  // nodes 3 and 4 are added.
  ASSERT_EQ(list.size(), 4u);
  // Linear over the 15 m between nodes 1 and 4: node 2 at 5 m gets 10 + 20 · 5/15 = 16.67, node 3
  // at 10 m gets 23.33. The lookup goes by each record's node number, so the order of the list
  // does not matter.
  const float expected[] = {10, 10 + 20.0f / 3, 10 + 40.0f / 3, 30};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto& e = list[i];
    EXPECT_NEAR(e.uz, expected[e.node - 1], 1e-4) << e.node;
  }
  grab("displacements_linear");

  // "Odczyt wartości" labels the picked supports; "Lista wartości" lists them.
  panel().SpeedButtonPrzem->click();
  window().popupMenu("PopupMenuPrzem")->hide();
  EXPECT_TRUE(visible("OdczytTypuP"));
  item("OdczytWartPrzem")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Odczyt przemieszczeń wstępnych - wybierz węzły");
  windowPick(screenOf(1) + QPoint(-10, -10), screenOf(4) + QPoint(10, 10));
  EXPECT_EQ(state().pickData.ReadoutMarks.size(), 4u);
  grab("displacements_readout");
  finish();
  panel().SpeedButtonPrzem->click();
  window().popupMenu("PopupMenuPrzem")->hide();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Przemieszczenia wstępne"));
      d.accept();
    });
    item("ListaWarPrzem")->trigger();
    windowPick(screenOf(1) + QPoint(-10, -10), screenOf(4) + QPoint(10, 10));
    EXPECT_EQ(script.remaining(), 0u);
  }

  // Ending the scheme comes before the files are read, as the list checked so far is the one in
  // memory.
  panel().ButtonKoniecObc->click();
  const auto prw = records<TInitialDisplacementRec>(files(), "PRW");
  ASSERT_EQ(prw.size(), 4u);
  EXPECT_EQ(prw[0].displacementType, 0);  // typed in
  // A record added by the spread carries type number 1, the single entry of TYW, whose count the
  // header repeats.
  EXPECT_EQ(prw[2].displacementType, 1);
  EXPECT_EQ(records<TDisplacementTypeRec>(files(), "TYW").size(), 1u);
  EXPECT_EQ(test::headerOf(files()).displacementTypeCount, 1);
  EXPECT_EQ(records<TLoadSchemeRec>(files(), "WAR")[0].loadKinds[11], 1);
}

// Adds a second mass through the dialog, which brings up the replacement item, then sums the mass
// of a shown fragment. The mass of 40 at node 3 is there from the start and later has to stay out
// of that sum.
TEST_F(DisplacementMassFlow, MassesPickedSavedSummedAndReplaced) {
  open(ModelKind::PlaneFrame, {{1, 1, 1, 1, 1, 1}, {}, {}}, 2, "S1", 0, [](JobBuilder& b) { b.mass(3, 40); });
  // One mass: no replacement offered.
  window().mainButton(MainButton::Masses)->click();
  QMenu* menu = window().popupMenu("PopupMenuMasy");
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  EXPECT_TRUE(visible("PokazMasy"));
  EXPECT_FALSE(visible("ZamianaMasSkup"));
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Masa skupiona"));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditOdchylka")->text(), QString::fromUtf8("1,0000 kg"));
      setEditText(d, "EditOdchylka", "25");
      pressButton(d, "ButtonOK");
    });
    item("ZadajMasySkup")->trigger();
  }
  EXPECT_EQ(state().pick.CurrentPrompt, "Masa skupiona (25,00 kg) - Wybierz węzły");
  clickNode(2);
  grab("masses_picked");
  finish();
  auto mas = records<TMassRec>(files(), "MAS");
  ASSERT_EQ(mas.size(), 2u);
  // The new mass follows the one already in the file, so it is looked for at index 1 although its
  // node number is lower.
  EXPECT_EQ(mas[1].node, 2);
  EXPECT_EQ(mas[1].mass, 25);

  window().mainButton(MainButton::Masses)->click();
  window().popupMenu("PopupMenuMasy")->hide();
  EXPECT_TRUE(visible("ZamianaMasSkup"));

  // Only the first bar and its nodes shown: its mass and the mass at node 2.
  ModelStore& store = state().store;
  // Hides node 3 and bar 2 directly in the store and passes the pickable flags back unchanged. The
  // status panel is set by hand to go with it, as no command of the window did the hiding.
  store.setElementFlags({{1, 1, 0}, {1, 0}, store.NodePickable(), store.BarPickable()});
  window().statusPanels[7]->setText("Fragment");
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Pokazany fragment"));
      // 2 m of 50 cm² steel (77 kN/m³) and 25 kg.
      const double bar = 2 * 50e-4 * 77 * 1000 / 9.81;
      EXPECT_EQ(d.findChild<QLabel*>("LabelSkup")->text(), QString::fromUtf8("Masa skupiona: 25,0000 kg"));
      EXPECT_EQ(d.findChild<QLabel*>("LabelMasa")->text(),
                QString::fromUtf8("Masa: ") + QString::number(bar + 25, 'f', 4).replace('.', ',') + " kg");
      pressButton(d, "ButtonOK");
    });
    item("MasaiPole")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  }
}

// Takes a rotation from the dialog to the bytes of the scheme record. In this plane frame the axis
// is perpendicular to the plane, so a single picked node fixes it.
TEST_F(DisplacementMassFlow, RotationOnAPlaneFrameAboutAnAxisParallelToY) {
  open(ModelKind::PlaneFrame, {{1, 1, 1, 1, 1, 1}, {}}, 2.5, "Wiatr");
  openWithAllKinds();
  ASSERT_TRUE(panel().SpeedButtonObroty->isEnabled());
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Siły ruchu obrotowego"));
      EXPECT_TRUE(child(d, "GroupBoxOs")->isVisibleTo(&d));
      EXPECT_EQ(radio(d, "RadioButtonXY")->text(), QString::fromUtf8("W płaszczyźnie XZ"));
      EXPECT_EQ(radio(d, "RadioButtonZ")->text(), QString::fromUtf8("Równoległa do osi Y"));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditObr")->text(), QString::fromUtf8("10 obr/min"));
      EXPECT_EQ(d.findChild<QLineEdit*>("EditDl")->text(), QString::fromUtf8("1 m"));
      radio(d, "RadioButtonZ")->setChecked(true);
      setEditText(d, "EditObr", "120");
      pressButton(d, "ButtonOK");
    });
    // The scheme has no rotation yet, so the button leads straight to the dialog; the tests that
    // start with one go through its menu.
    panel().SpeedButtonObroty->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  // The 2.5 m bar is in three parts before the axis is picked.
  EXPECT_EQ(state().store.header.barCount, 3);
  // The division is already in the file at this point, while the scheme is still open and no axis
  // has been picked.
  EXPECT_EQ(records<TBarRec>(files(), "BEL").size(), 3u);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybór osi obrotu");
  EXPECT_TRUE(item("OknoWybor")->isChecked());
  // Node 2 is still the far end at x = 2.5 after the division, as the decoded axis point confirms
  // below.
  clickNode(2);
  // The scheme was opened as "Wiatr"; picking the axis gives it the name of the rotation forces.
  EXPECT_EQ(scheme().name, "Siły ruchu obrotowego");
  EXPECT_FALSE(state().pick.PickActive);
  grab("rotation_plane_frame");
  panel().ButtonKoniecObc->click();
  const auto bytes = warBytes();
  // Guards the decoding at fixed offsets, since a short or unread file would otherwise be read
  // past its end.
  ASSERT_GE(bytes.size(), 232u);
  EXPECT_EQ(bytes[76], 1);
  EXPECT_EQ(decodeF32(bytes.data() + 64), 120);
  // The x of the picked node. Three 8-byte coordinates from offset 80 put the second point at 104,
  // where the marker values from `open` must still stand.
  EXPECT_EQ(decodeF64(bytes.data() + 80), 2.5);
  EXPECT_EQ(decodeF64(bytes.data() + 104), 7);  // the second point stays as it was
  EXPECT_EQ(decodeF64(bytes.data() + 112), 8);
}

// The division settings a force at a distance leaves (one node at 0.7 m,
// unequal parts) do not reach the rotation's division: both 2.5 m bars are
// cut into three parts of 2.5 / 3 m, and the settings stay for the next
// force.
TEST_F(DisplacementMassFlow, RotationDividesEveryBarEquallyWhateverTheForceLeft) {
  open(ModelKind::PlaneFrame, {{1, 1, 1, 1, 1, 1}, {}, {}}, 2.5);
  openWithAllKinds();
  // A reference to the editor's own settings: what is set here is what the next division would
  // find, and the later checks see any change made to it.
  DivisionSettings& settings = state().data.divisionSettings;
  settings.NodeAtDistance = true;
  settings.EqualParts = false;
  settings.FirstPart = 0.7;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { pressButton(d, "ButtonOK"); });
    panel().SpeedButtonObroty->click();
    EXPECT_EQ(script.remaining(), 0u);
  }
  ASSERT_EQ(state().store.header.barCount, 6);
  // Sorted by x, because the nodes made by the division need not lie in the table in the order of
  // their position. Two bars in three parts each give 6 bars and 3 + 2 · 2 = 7 nodes.
  std::vector<double> xs;
  for (const TNodeRec& n : state().store.NodeTable()) xs.push_back(n.x);
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), 7u);
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 2.5 / 3 * static_cast<double>(i), 1e-9);
  EXPECT_TRUE(settings.NodeAtDistance);
  EXPECT_EQ(settings.FirstPart, 0.7);
  // Accepting the dialog started the pick of an axis, which this test does not need, so it is
  // ended without one.
  finish();
}

// In space there is no model plane to relate the axis to, so the dialog hides that group and the
// axis is picked as a segment between two nodes.
TEST_F(DisplacementMassFlow, RotationOfASpaceFrameIsAboutTwoNodes) {
  open(ModelKind::SpaceFrame, {{1, 1, 1, 1, 1, 1}, {}}, 1);
  openWithAllKinds();
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_FALSE(child(d, "GroupBoxOs")->isVisibleTo(&d));
      pressButton(d, "ButtonOK");
    });
    panel().SpeedButtonObroty->click();
  }
  EXPECT_TRUE(item("OdcinekWybor")->isChecked());
  EXPECT_EQ(item("OdcinekWybor")->text(), QString::fromUtf8("Odcinkiem"));
  clickNode(1);
  clickNode(2);
  EXPECT_EQ(scheme().rotationAxisPointCount, 2);
  // The position of node 2 replaces the marker values, unlike in the plane frame, where one node
  // is enough.
  EXPECT_EQ(scheme().rotationAxisPoint2, (std::array<double, 3>{1, 0, 0}));
}

// Checks which choices the dialog leaves for a grillage, then closes it with reject, after which
// no axis pick may have started.
TEST_F(DisplacementMassFlow, GrillageOffersOnlyAnAccelerationInItsPlane) {
  open(ModelKind::Grillage, {{0, 0, 1, 1, 1, 0}, {}}, 2);
  openWithAllKinds();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_FALSE(child(d, "RadioButtonObr")->isVisibleTo(&d));
    EXPECT_TRUE(radio(d, "RadioButtonEps")->isChecked());
    EXPECT_TRUE(child(d, "EditEps")->isVisibleTo(&d));
    EXPECT_TRUE(radio(d, "RadioButtonXY")->isChecked());
    EXPECT_TRUE(child(d, "RadioButtonXY")->isVisibleTo(&d));
    EXPECT_FALSE(child(d, "RadioButtonZ")->isVisibleTo(&d));
    d.reject();
  });
  panel().SpeedButtonObroty->click();
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_FALSE(state().pick.PickActive);
}

// Closing the dialog keeps the rotation and only its "Usuń" button clears it. The two answers run
// in this order because the second needs the 30 rev/min that the first must leave in place.
TEST_F(DisplacementMassFlow, OnlyRemoveDeletesARotation) {
  open(ModelKind::PlaneFrame, {{1, 1, 1, 1, 1, 1}, {}}, 1, "Obroty", 30);
  openWithAllKinds();
  auto newRotation = [this](const DialogAnswer& answer) {
    ModalDialogScript script;
    // The scheme already has a rotation, so the dialog is reached through an item of the button's
    // menu.
    script.then(answer);
    panel().SpeedButtonObroty->click();
    window().popupMenu("PopupMenuObrot")->hide();
    item("ZadajObr")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
  };
  newRotation([](QDialog& d) {
    EXPECT_EQ(d.findChild<QPushButton*>("SpeedButtonAnuluj")->text(), QString::fromUtf8("Usuń"));
    d.reject();  // the close box
  });
  EXPECT_EQ(scheme().rotationSpeed, 30);
  newRotation([](QDialog& d) { pressButton(d, "SpeedButtonAnuluj"); });
  EXPECT_EQ(scheme().rotationSpeed, 0);
  EXPECT_EQ(state().store.header.barCount, 1);
}

TEST_F(DisplacementMassFlow, RemovedRotationIsWrittenByTheEndOfTheScheme) {
  open(ModelKind::PlaneFrame, {{1, 1, 1, 1, 1, 1}, {}}, 1, "Obroty", 30);
  openWithAllKinds();
  panel().SpeedButtonObroty->click();
  window().popupMenu("PopupMenuObrot")->hide();
  // The removal shows in the open scheme at once; the file is checked only after the scheme is
  // ended.
  item("UsunObr")->trigger();
  EXPECT_EQ(scheme().rotationSpeed, 0);
  panel().ButtonKoniecObc->click();
  const auto written = records<TLoadSchemeRec>(files(), "WAR");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].rotationSpeed, 0);
  EXPECT_EQ(written[0].angularAcceleration, 0);
}

}  // namespace
}  // namespace tarvo
