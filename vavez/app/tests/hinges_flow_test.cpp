// Hinges and bar end zones end to end in the running editor: "Przeguby"
// defines a beam hinge that clicks put on the ends of a bar, "Odczyt" and
// "Lista przegubów" start their picks, "Usuń wybrane" removes it, the icon
// dialog resizes the symbol; "Końce belek" places a zone and "Zastąp" turns
// a beam hinge into one; the picture shows each.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "common/ui/one_value_dialog.h"
#include "jobfiles/bound_files.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/properties/hinge_dialogs.h"
#include "vavez/window/main_window.h"

namespace tarvo {
namespace {

class HingesFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  void openMenu() {
    window().mainButton(MainButton::Hinges)->click();
    window().popupMenu("PopupMenuPrzeg")->hide();
  }
  void click(ScreenPoint p) { QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y)); }
  void clickNode(int node) { click(state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)]); }
  void clickBar(int bar) { click(state().view.BarMidPoints[static_cast<std::size_t>(bar - 1)]); }
  std::pair<int, int> codes(int bar) {
    const TBarRec& b = state().store.BarTable()[static_cast<std::size_t>(bar - 1)];
    return {b.firstEndCode, b.secondEndCode};
  }
  QColor hingesButtonColour() {
    // The mark of data, shown while the button acts (greyed while a pick
    // holds it disabled).
    return window().mainButton(MainButton::Hinges)->palette().color(QPalette::Active, QPalette::ButtonText);
  }
  // The sketch as the screen shows it, kept for a look when asked.
  QImage sketch(const char* name) {
    window().RedrawModel();
    QImage image = window().PaintBoxSzkic->grab().toImage();
    if (const char* folder = std::getenv("TARVO_PICTURES"))
      image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    return image;
  }
  // A beam hinge from the menu, its dialog confirmed as it opens.
  void defineBeamHinge() {
    openMenu();
    ModalDialogScript script;
    script.then([](QDialog& d) {
      auto& form = dynamic_cast<TFormOpisPrg&>(d);
      EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Przegub belkowy"));
      EXPECT_FALSE(form.GroupBoxPrg->isEnabled());
      EXPECT_TRUE(form.boxes[5]->isChecked());
      form.ButtonOK->click();
    });
    item("BelkowyPrg")->trigger();
    ASSERT_EQ(script.remaining(), 0u);
  }
};

TEST_F(HingesFlow, PlacedOnBothEndsReadListedAndDeleted) {
  openMenu();
  EXPECT_TRUE(item("BelkowyPrg")->isVisible());
  EXPECT_TRUE(item("DefiniowanyPrg")->isVisible());
  EXPECT_FALSE(item("UsunAllPrg")->isVisible());
  EXPECT_EQ(item("IkonaPrzegubu")->text(), "Ikona (2pix)");
  const QImage before = sketch("hinges-before");

  defineBeamHinge();
  ASSERT_TRUE(state().flags.HingeBarsPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Przeguby - wybierz belki");
  auto types = state().store.job.readAll(files::kTYG);
  ASSERT_TRUE(types.isOk());
  ASSERT_EQ(types->size(), 1u);
  EXPECT_EQ((*types)[0].releases, (std::array<std::uint8_t, 6>{0, 0, 0, 0, 0, 1}));

  clickBar(2);
  ASSERT_TRUE(state().pending.HingeNodesPending);
  EXPECT_EQ(item("CofnijKrok")->text(), "Nowe belki");
  EXPECT_EQ(item("Nastepny")->text(), QString::fromUtf8("Dalsze węzły"));
  EXPECT_EQ(sketch("hinges-node-step").isNull(), false);
  clickNode(2);
  EXPECT_EQ(codes(2), (std::pair{1, 0}));
  clickNode(3);
  EXPECT_EQ(codes(2), (std::pair{1, 1}));
  EXPECT_EQ(hingesButtonColour(), clPurple);
  window().ZakonczWyborClick();
  EXPECT_FALSE(state().pending.HingeNodesPending);
  const QImage hinged = sketch("hinges-placed");
  EXPECT_NE(hinged, before);
  // The hinges reach the disk with the model.
  EXPECT_EQ(state().store.header.modelChanged, 1);

  // "Pokaż typy" shows the stored type read-only while its hinges are
  // framed.
  openMenu();
  QMenu* shown = window().popupMenu("PopupMenuPrzeg")->findChild<QMenu*>("PokazTypPrgMenu");
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->actions().size(), 1);
  EXPECT_EQ(shown->actions()[0]->text(), "1.Belkowy");
  QImage framed;
  ModalDialogScript showing;
  showing.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormOpisPrg&>(d);
    EXPECT_EQ(form.windowTitle(), "1.Przegub belkowy");
    EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
    framed = sketch("hinges-type-shown");
    form.ButtonOK->click();
  });
  shown->actions()[0]->trigger();
  ASSERT_EQ(showing.remaining(), 0u);
  EXPECT_NE(framed, hinged);
  EXPECT_FALSE(state().data.HingeTypeHighlight);

  // "Odczyt": a click on the bar labels its hinges.
  openMenu();
  EXPECT_TRUE(item("OdczytPrg")->isVisible());
  item("OdczytPrg")->trigger();
  ASSERT_TRUE(state().flags.HingeReadoutPending);
  ASSERT_TRUE(state().pending.ReadoutMode);
  clickBar(2);
  ASSERT_FALSE(state().pickData.ReadoutMarks.empty());
  EXPECT_EQ(state().pickData.ReadoutMarks.back().item, 2);
  EXPECT_NE(sketch("hinges-readout"), hinged);
  window().ZakonczWyborClick();

  // "Lista przegubów" starts its pick of bars.
  openMenu();
  item("ListaPrg1")->trigger();
  EXPECT_TRUE(state().flags.HingeListPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Lista przegubów - wybierz elementy");
  window().ZakonczWyborClick();

  // "Ikona": 2 shows 3; "OK" makes it 3 and stores it.
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormOdchylka&>(d);
    EXPECT_EQ(form.Label1->text(), QString::fromUtf8("Średnica [pixel]"));
    EXPECT_EQ(form.EditOdchylka->text(), "3");
    form.ButtonOK->click();
  });
  item("IkonaPrzegubu")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_EQ(state().symbols.IkonaPrg, 3);
  std::string stored;
  ASSERT_TRUE(settings.RegReadString(setup_key::kClose, "IkonaPrg", stored));
  EXPECT_EQ(stored, "3");
  EXPECT_NE(sketch("hinges-bigger"), hinged);

  // "Usuń wybrane": the bar's hinges go, the pick ends, the button is blue.
  openMenu();
  item("UsunWybPrg")->trigger();
  ASSERT_TRUE(state().flags.DeleteHingesPending);
  clickBar(2);
  EXPECT_EQ(codes(2), (std::pair{0, 0}));
  EXPECT_FALSE(state().flags.DeleteHingesPending);
  EXPECT_EQ(hingesButtonColour(), clBlue);
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(HingesFlow, AHingeIsStillDrawnWhenTheJobIsOpenedAgain) {
  defineBeamHinge();
  clickBar(2);
  clickNode(2);
  window().ZakonczWyborClick();
  ASSERT_EQ(codes(2), (std::pair{1, 0}));
  window().SpeedButtonZamknijClick();
  ASSERT_TRUE(window().closed());

  ASSERT_TRUE(start({job()}));
  window().show();
  ASSERT_EQ(codes(2), (std::pair{1, 0}));
  EXPECT_TRUE(state().display.PrzegubyPokaz);
  EXPECT_TRUE(item("PrzegubyPokaz")->isChecked());
  const QImage reopened = sketch("hinge-reopened");
  state().display.PrzegubyPokaz = false;
  const QImage without = sketch("hinge-hidden");
  // The circle stands on the beam a little in from its left end.
  const ScreenPoint knee = state().view.NodeScreenPoints[1], right = state().view.NodeScreenPoints[2];
  int differing = 0;
  for (int x = knee.x; x < knee.x + (right.x - knee.x) / 4; ++x)
    for (int y = knee.y - 8; y <= knee.y + 8; ++y) differing += reopened.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
  EXPECT_GT(differing, 4) << "the hinge symbol near the knee";
}

TEST_F(HingesFlow, AnEndZoneAndZastap) {
  // "Końce belek" / "Zadaj..": a zone of 0,5 m, half as stiff about z'.
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormKonce&>(d);
    EXPECT_TRUE(form.EditZmy->isHidden());
    form.EditOdl->setText("0,5 m");
    form.EditZmz->setText("0,5x");
    form.ButtonOK->click();
  });
  const QImage before = sketch("zones-before");
  item("ZadajKonce")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.HingeBarsPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Końce belek - wybierz elementy");
  clickBar(1);
  clickNode(2);
  EXPECT_EQ(codes(1), (std::pair{0, 101}));
  window().ZakonczWyborClick();
  auto zones = state().store.job.readAll(files::kKON);
  ASSERT_TRUE(zones.isOk());
  ASSERT_EQ(zones->size(), 1u);
  EXPECT_EQ((*zones)[0].length, 0.5);
  EXPECT_EQ((*zones)[0].multiplierZ, 0.5);
  EXPECT_TRUE(state().display.PokazKonce);
  EXPECT_NE(sketch("zones-placed"), before);

  // A beam hinge at the far end of bar 3, then "Zastąp": it becomes the
  // zone (0; 1; 0,001) and .TYG goes.
  defineBeamHinge();
  clickBar(3);
  clickNode(4);
  window().ZakonczWyborClick();
  EXPECT_EQ(codes(3), (std::pair{0, 1}));
  ui.addAnswer(true);
  item("ZastapPrg")->trigger();
  EXPECT_EQ(codes(3), (std::pair{0, 102}));
  EXPECT_EQ(codes(1), (std::pair{0, 101}));
  EXPECT_FALSE(state().store.job.exists("TYG"));
  zones = state().store.job.readAll(files::kKON);
  ASSERT_TRUE(zones.isOk());
  ASSERT_EQ(zones->size(), 2u);
  EXPECT_EQ((*zones)[1].multiplierY, 1);
  EXPECT_EQ((*zones)[1].multiplierZ, 0.001);
  EXPECT_EQ(hingesButtonColour(), clBlue);
  (void)sketch("zones-replaced");

  // "Usuń" of the zones: the last one gone ends the pick and .KON.
  item("UsunKonce")->trigger();
  ASSERT_TRUE(state().flags.DeleteHingesPending);
  clickBar(1);
  clickBar(3);
  EXPECT_EQ(codes(1), (std::pair{0, 0}));
  EXPECT_EQ(codes(3), (std::pair{0, 0}));
  EXPECT_FALSE(state().store.job.exists("KON"));
  EXPECT_FALSE(state().pick.PickActive);
}

}  // namespace
}  // namespace tarvo
