// The supports end to end in the running editor: "Podpory" opens its menu,
// "Sztywne.." defines a type that a click places on a node, "Usuń wybrane"
// removes one component, "Zamień.." replaces a type, "Odczyt sztyw." labels a
// foundation's springs, and the picture shows the supports.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>

#include "common/ui/replace_dialog.h"
#include "jobfiles/bound_files.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/support_dialogs.h"

namespace tarvo {
namespace {


class SupportsFlow : public test::EditorTest {
 protected:
  void SetUp() override { startPortalWithFullMenus(); }
  std::vector<TSupportRec> filedSupports() {
    auto r = state().store.job.readAll(files::kPOD);
    EXPECT_TRUE(r.isOk());
    return r ? *r : std::vector<TSupportRec>{};
  }
  std::vector<TSupportTypeRec> filedTypes() {
    auto r = state().store.job.readAll(files::kTYP);
    EXPECT_TRUE(r.isOk());
    return r ? *r : std::vector<TSupportTypeRec>{};
  }
  std::vector<std::string> submenu(const char* name) {
    std::vector<std::string> captions;
    if (QMenu* menu = window().popupMenu("PopupMenuPodpory")->findChild<QMenu*>(name))
      for (QAction* a : menu->actions()) captions.push_back(a->text().toStdString());
    return captions;
  }
  void openMenu() {
    window().mainButton(MainButton::Supports)->click();
    window().popupMenu("PopupMenuPodpory")->hide();
  }
  void clickNode(int node) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)];
    QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y));
  }
  // The sketch as the screen shows it, kept for a look when asked.
  QImage sketch(const char* name) {
    window().RedrawModel();
    QImage image = window().PaintBoxSzkic->grab().toImage();
    if (const char* folder = std::getenv("TARVO_PICTURES"))
      image.save(QString::fromUtf8(folder) + "/" + name + ".png");
    return image;
  }
};

TEST_F(SupportsFlow, DefinePlaceDeleteAndReplace) {
  openMenu();
  EXPECT_EQ(submenu("MiejscePodpMenu"), std::vector<std::string>{"1.Sztywna "});
  EXPECT_EQ(window().Label1->text(), "Podpory");
  EXPECT_TRUE(item("Sztywne")->isEnabled());
  const QImage before = sketch("supports-before");

  // A type fixed in X and Z, placed by a click on the top of the left column.
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormSztywna&>(d);
    form.groups.boxes[4]->setChecked(false);  // Yy off; X and Z stay
    form.ButtonOK->click();
  });
  item("Sztywne")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.SupportPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Zadawanie podpór (Sztywna X/Z)");
  ASSERT_EQ(filedTypes().size(), 2u);
  clickNode(2);
  auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 3u);
  EXPECT_EQ(supports[2].node, 2);
  EXPECT_EQ(supports[2].supportType, 2);
  EXPECT_EQ(supports[2].fixed, (ComponentFlags{1, 0, 1, 0, 0, 0}));
  EXPECT_EQ(state().store.header.supportCount, 3);
  window().ZakonczWyborClick();
  EXPECT_FALSE(state().flags.SupportPending);
  const QImage placed = sketch("supports-placed");
  EXPECT_NE(placed, before);

  // "Pokaż typ" 2 frames node 2 while its dialog shows the type read-only.
  openMenu();
  QImage framed;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormSztywna&>(d);
    EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
    EXPECT_EQ(state().scheme.ChosenTypeNumber, 2);
    framed = sketch("supports-type-shown");
    form.ButtonOK->click();
  });
  QMenu* shown = window().popupMenu("PopupMenuPodpory")->findChild<QMenu*>("PokazOpisPodpMenu");
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->actions().size(), 2);
  shown->actions()[1]->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_NE(framed, placed);
  EXPECT_FALSE(state().flags.SupportTypeReadPending);
  EXPECT_EQ(sketch("supports-type-ended"), placed);

  // "Usuń wybrane" at node 2: X and Z offered, Z unticked, X goes.
  openMenu();
  item("UsunPodp")->trigger();
  ASSERT_TRUE(state().flags.DeleteSupportsPending);
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormUsunPod&>(d);
    EXPECT_TRUE(form.groups.boxes[0]->isChecked());
    EXPECT_TRUE(form.groups.boxes[2]->isChecked());
    form.groups.boxes[2]->setChecked(false);
    form.ButtonOK->click();
  });
  clickNode(2);
  ASSERT_EQ(script.remaining(), 0u);
  supports = filedSupports();
  ASSERT_EQ(supports.size(), 3u);
  EXPECT_EQ(supports[2].fixed, (ComponentFlags{0, 0, 1, 0, 0, 0}));
  window().ZakonczWyborClick();

  // "Zamień..": type 1 (the clamped feet) becomes type 2.
  openMenu();
  ASSERT_TRUE(item("ZamienPodp")->isVisible());
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormZamien&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zamiana typu podpory"));
    EXPECT_EQ(form.Label2->text(), QString::fromUtf8("Podporę"));
    form.ListBoxMat->setCurrentRow(0);
    form.ListBoxZam->setCurrentRow(1);
    form.CheckBoxUsun->setChecked(true);
    form.Button1Click();
  });
  item("ZamienPodp")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  supports = filedSupports();
  ASSERT_EQ(supports.size(), 3u);
  EXPECT_EQ(supports[0].supportType, 1);
  EXPECT_EQ(supports[0].fixed, (ComponentFlags{1, 0, 1, 0, 0, 0}));
  ASSERT_EQ(filedTypes().size(), 1u);  // the unused clamp went
  EXPECT_EQ(filedTypes()[0].fixed, (ComponentFlags{1, 0, 1, 0, 0, 0}));
  EXPECT_TRUE(ui.messages().empty());
  (void)sketch("supports-replaced");
}

TEST_F(SupportsFlow, FoundationStiffnessReadOut) {
  openMenu();
  ASSERT_TRUE(item("Fundamenty")->isVisible());
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormFund&>(d);
    for (auto [edit, text] : {std::pair{form.EditC, "10"}, {form.EditXYZ[0], "2"}, {form.EditXYZ[1], "3"},
                              {form.EditXYZ[2], "1"}}) {
      edit->clear();
      for (const char* p = text; *p; ++p) edit->typeKey(*p);
    }
    form.ButtonOK->click();
  });
  item("Fundamenty")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.SupportPending);
  clickNode(4);
  window().ZakonczWyborClick();
  auto supports = filedSupports();
  ASSERT_EQ(supports.size(), 2u);
  // A plane frame's foundation holds X, Z and the turn about Y.
  EXPECT_EQ(supports[1].fixed, (ComponentFlags{1, 0, 1, 0, 1, 0}));

  openMenu();
  item("OdczytSztywPodp")->trigger();
  ASSERT_TRUE(state().pending.ReadoutMode);
  clickNode(4);
  ASSERT_FALSE(state().pickData.ReadoutMarks.empty());
  EXPECT_EQ(state().pickData.ReadoutMarks.back().item, 4);
  (void)sketch("supports-stiffness");
  window().ZakonczWyborClick();
}

}  // namespace
}  // namespace tarvo
