// Supports switched off per scheme, nonlinear supports and Winkler subsoil
// end to end in the running editor: "Struktura" of an open scheme switches
// a foot's Z off, "Nieliniowe" makes the other foot one-sided, "Podłoże"
// lays the beam on Winkler subsoil divided into metre parts, and the
// read-out and the list show them; the files hold what the solver reads,
// and the picture changes with each.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "vavez/app/tests/load_flow_fixture.h"
#include "vavez/window/properties/boundary_dialogs.h"

namespace tarvo {
namespace {

class BoundaryFlow : public test::LoadFlowTest {
 protected:
  void SetUp() override {
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      b.header().analysisKind = 1;
      b.nodalForce(1, 2, 10, 0, 0);
      const int second = b.scheme("Wiatr");
      b.nodalForce(second, 3, -10, 0, 0);
    });
    ASSERT_TRUE(start({job()}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
  template <typename T>
  std::vector<T> filed(const JobFile<T>& file) {
    auto r = files().readAll(file);
    EXPECT_TRUE(r.isOk()) << r.message();
    return r ? *r : std::vector<T>{};
  }
  QImage picture(const char* name) {
    grab(name);
    window().RedrawModel();
    return window().PaintBoxSzkic->grab().toImage();
  }
  QPoint barMiddle(int bar) {
    const ScreenPoint p = state().view.BarMidPoints[static_cast<std::size_t>(bar - 1)];
    return {p.x, p.y};
  }
  ModalDialogScript script;
};

TEST_F(BoundaryFlow, SwitchNonlinearAndSubsoil) {
  const QImage start = picture("boundary-start");

  // Scheme 2: the right foot's Z switched off.
  openScheme(2);
  ASSERT_EQ(panel().SpeedButtonTakieS->text(), "Struktura");
  panel().SpeedButtonTakieS->click();
  window().popupMenu("PopupMenuPodpObc")->hide();
  EXPECT_TRUE(item("PodpZbedne")->isVisible());
  EXPECT_FALSE(item("PodpWroc")->isVisible());
  item("PodpZbedne")->trigger();
  ASSERT_TRUE(state().flags.SwitchOffSupportsPending);
  EXPECT_FALSE(panel().SpeedButtonCW->isEnabled());
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormSkladUs&>(d);
    EXPECT_TRUE(form.boxes[2]->isEnabled());
    form.boxes[2]->setChecked(true);
    form.ButtonOK->click();
  });
  clickNode(4);
  ASSERT_EQ(script.remaining(), 0u);
  const QImage switched = picture("boundary-switched-off");
  window().ZakonczWyborClick();
  auto zmp = filed(files::kZMP);
  ASSERT_EQ(zmp.size(), 1u);
  EXPECT_EQ(zmp[0].scheme, 2);
  EXPECT_EQ(zmp[0].node, 4);
  EXPECT_EQ(zmp[0].components, (std::array<std::int8_t, 6>{1, 1, -1, 1, 1, 1}));
  EXPECT_TRUE(panel().SpeedButtonCW->isEnabled());
  EXPECT_NE(switched, start);
  // Scheme 1 has none switched off; back in scheme 2 the file gives them again.
  state().loadServices.SelectScheme(1, false);
  EXPECT_TRUE(state().scheme.SchemeSupportFlags.empty());
  state().loadServices.SelectScheme(2, false);
  ASSERT_EQ(state().scheme.SchemeSupportFlags.size(), 4u);
  EXPECT_EQ(state().scheme.SchemeSupportFlags[3][2], -1);
  panel().ButtonKoniecObc->click();

  // The left foot one-sided in Z.
  window().mainButton(MainButton::Supports)->click();
  window().popupMenu("PopupMenuPodpory")->hide();
  item("ZadajNielinP")->trigger();
  ASSERT_TRUE(state().flags.NonlinearSupportPending);
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormNielinPdp&>(d);
    form.RadioButtonXYZ[2]->click();
    form.RadioButtonJedno->click();
    form.EditJedn->setText("5");
    form.EditJedn->typeKey('\r');
    EXPECT_EQ(form.EditJedn->text(), QString::fromUtf8("-5 kN"));
    form.ButtonOK->click();
  });
  clickNode(1);
  ASSERT_EQ(script.remaining(), 0u);
  window().ZakonczWyborClick();
  const auto npd = filed(files::kNPD);
  ASSERT_EQ(npd.size(), 1u);
  EXPECT_EQ(npd[0].node, 1);
  EXPECT_EQ(npd[0].components[2].oneSided, 1);
  EXPECT_EQ(npd[0].components[2].threshold, -5.0f);
  EXPECT_EQ(state().store.header.modelChanged, 1);
  window().mainButton(MainButton::Supports)->click();
  window().popupMenu("PopupMenuPodpory")->hide();
  item("OdczytNielinP")->trigger();
  clickNode(1);
  const QImage nonlinear = picture("boundary-nonlinear-readout");
  window().ZakonczWyborClick();
  // Shown, the nonlinear supports keep their own caption on the prompt line.
  ASSERT_TRUE(state().display.PokazNielinP);
  item("PokazNielinP")->trigger();

  // The beam on Winkler subsoil of C = 20 MPa/m in parts of at most 1 m.
  window().mainButton(MainButton::Subsoil)->click();
  window().popupMenu("PopupMenuGrunt")->hide();
  ASSERT_TRUE(item("Winklera")->isVisible());
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormWinkler&>(d);
    form.EditC->setText("20");
    form.EditMin->setText("1");
    form.EditOpis->setText("glina");
    form.ButtonOK->click();
  });
  item("Winklera")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.SubsoilPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz elementy na podłożu Winklera C=20,00MPa/m");
  const int barsBefore = state().store.header.barCount;
  QTest::mouseClick(box(), Qt::LeftButton, {}, barMiddle(2));
  window().ZakonczWyborClick();
  // The 6 m beam in six parts of 1 m (a seventh would be empty), every one
  // on the subsoil.
  EXPECT_EQ(state().store.header.barCount, barsBefore + 5);
  const auto egr = filed(files::kEGR);
  EXPECT_EQ(egr.size(), 6u);
  const auto tgr = filed(files::kTGR);
  ASSERT_EQ(tgr.size(), 1u);
  EXPECT_EQ(tgr[0].bedding, 20.0f);
  EXPECT_EQ(state().store.header.subsoilKind, 3);
  const QImage subsoil = picture("boundary-subsoil");
  EXPECT_NE(subsoil, nonlinear);

  // Read out a part, then list it.
  window().mainButton(MainButton::Subsoil)->click();
  window().popupMenu("PopupMenuGrunt")->hide();
  EXPECT_EQ(window().Label1->text(), QString::fromUtf8("Podłoża"));
  item("OdczytPodloza")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz elementy do odczytu");
  QTest::mouseClick(box(), Qt::LeftButton, {}, barMiddle(2));
  const QImage readout = picture("boundary-subsoil-readout");
  EXPECT_NE(readout, subsoil);
  window().ZakonczWyborClick();
  window().mainButton(MainButton::Subsoil)->click();
  window().popupMenu("PopupMenuGrunt")->hide();
  script.then([](QDialog& d) { d.reject(); });
  item("ListaMiejscPodloza")->trigger();
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz elementy do listy");
  QTest::mouseClick(box(), Qt::LeftButton, {}, barMiddle(2));
  EXPECT_FALSE(state().pick.PickActive);
}

}  // namespace
}  // namespace tarvo
