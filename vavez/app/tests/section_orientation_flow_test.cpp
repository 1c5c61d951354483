// Sections on bars end to end in the running editor on the example building
// (a space frame with columns "HEB 300" and beams "IPE 400", the beams'
// section with an outline): an assignment with its direction, turning
// sections, the y′ axis set and "Cofnij" during it, showing sections and
// reading one out, each found in the files and in the picture.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>

#include "jobfiles/bound_files.h"
#include "platform/core/file_system.h"
#include "platform/core/record_bytes.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/geometry/model_edit.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/properties/tests/section_fixture.h"
#include "vavez/window/main_window.h"
#include "vavez/window/properties/section_dialog.h"
#include "vavez/window/properties/section_orientation_dialogs.h"
#include "vavez/window/tests/layer_trace.h"

namespace tarvo {
namespace {

using Kind = RecordingCanvas::Call::Kind;

// An empty list gives false, so a true result also proves that the layer was drawn at all.
bool drew(const std::vector<RecordingCanvas::Call>& calls, Kind kind) {
  return std::any_of(calls.begin(), calls.end(), [kind](const RecordingCanvas::Call& c) { return c.kind == kind; });
}

// The tests share one path: openMenu(), an item of the menu, dialogs answered by a script, a click
// on a bar, and ZakonczWyborClick() to end the command. The result is then looked for in memory
// with bar(), in the file with filedBar() and in the picture by layer. Bars are numbered from 1
// while the tables count from 0, hence the b - 1 in the helpers.
class SectionOrientationFlow : public test::EditorTest {
 protected:
  void SetUp() override {
    const auto example = std::filesystem::path(TARVO_EXAMPLES) / "building";
    // The tests write to the job, so they work on a copy and the example itself stays as it is.
    for (const auto& entry : std::filesystem::directory_iterator(example))
      std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
    // The beams' section gets its outline: a 180 × 400 mm rectangle.
    JobFiles files(folder.path(), "BUDYNEK");
    auto sections = files.readAll(files::kPRZ);
    ASSERT_TRUE(sections.isOk());
    (*sections)[1].hasOutline = 1;
    // The flag in the section's record and the outline file BUDYNEK.002 are both in place before
    // start(), so the editor opens a job whose section 2 already has its outline.
    ASSERT_TRUE(writeFileAtomically(files.path("PRZ"), encodeRecords(*sections)));
    ASSERT_TRUE(test::writeRectangleSection(folder.path() / "BUDYNEK.002", "IPE 400", 180, 400));
    ASSERT_TRUE(start({job("BUDYNEK")}));
    window().show();
    // The button is a toggle: a click when it is already down would raise it.
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
  void openMenu() {
    // The menu is hidden as soon as it opens. Its actions can still be triggered, and no popup
    // stands over the sketch when the tests click on bars.
    window().mainButton(MainButton::Section)->click();
    window().popupMenu("PopupMenuPrz")->hide();
  }
  TBarRec filedBar(std::int32_t b) {
    // Reads the file anew on each call, so it shows what has been written and not what the editor
    // holds. After a failed read the test is marked as failed and an empty record is returned.
    auto bars = state().store.job.readAll(files::kBEL);
    EXPECT_TRUE(bars.isOk());
    return bars ? (*bars)[static_cast<std::size_t>(b - 1)] : TBarRec{};
  }
  // The record in memory, which may be ahead of the file while a command is running. It is a
  // reference, so a test that needs the earlier values must copy the record before it clicks.
  const TBarRec& bar(std::int32_t b) { return state().store.BarTable()[static_cast<std::size_t>(b - 1)]; }
  // A bar of `section` whose pick mark stands apart from every other one.
  std::int32_t isolatedBar(int section, std::int32_t after = 0) {
    const auto& mids = state().view.BarMidPoints;
    // `after` is the number of the last bar to pass over. As numbers are one more than indices, 5
    // starts the search at index 5, which is bar 6.
    for (std::size_t b = static_cast<std::size_t>(after); b < mids.size(); ++b) {
      if (bar(static_cast<std::int32_t>(b + 1)).section != section) continue;
      bool apart = true;
      // Marks are too close only when both distances are under 12 pixels: (3, 15) is still apart,
      // (3, 8) is not. Bars of every section are compared, since a click could just as well hit
      // one of another section.
      for (std::size_t o = 0; o < mids.size() && apart; ++o)
        if (o != b && std::abs(mids[o].x - mids[b].x) < 12 && std::abs(mids[o].y - mids[b].y) < 12) apart = false;
      if (apart) return static_cast<std::int32_t>(b + 1);
    }
    ADD_FAILURE() << "no bar of section " << section << " stands apart";
    // A valid bar number, so the caller's table lookups stay in range although the test has
    // already failed.
    return 1;
  }
  void clickBar(std::int32_t b) {
    const ScreenPoint mid = state().view.BarMidPoints[static_cast<std::size_t>(b - 1)];
    QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(mid.x, mid.y));
  }
  // The sketch as it stands, into the folder TARVO_TEST_PICTURES names, to
  // be looked at.
  void savePicture(const char* name) {
    window().RedrawModel();
    const char* folderName = std::getenv("TARVO_TEST_PICTURES");
    // Without the variable nothing is saved; only the redraw above takes place.
    if (!folderName) return;
    std::filesystem::create_directories(folderName);
    window().PaintBoxSzkic->picture().save(QString::fromStdString((std::filesystem::path(folderName) / name).string()));
  }
  // "Pokaż wybrany przekrój" of section `number` in the show dialog, then
  // "OK" in the parameter dialog.
  static void chooseSection(ModalDialogScript& script, int number) {
    // No other button of this dialog is pressed: the click on the radio button itself leads on to
    // the parameter dialog, so the section must be chosen before it. The cast to a reference
    // throws if a different dialog turns up, which keeps the steps in order.
    script.then([number](QDialog& d) {
      auto& form = dynamic_cast<TFormPokazPrz&>(d);
      form.ComboBoxPrz->setCurrentIndex(number - 1);
      form.RadioButtonWybrany->click();
    });
    script.then([](QDialog& d) { dynamic_cast<TFormPrzekroj&>(d).ButtonOKClick(); });
  }
};

TEST_F(SectionOrientationFlow, AssignmentAsksTheDirectionAndDrawsTheAxesMeanwhile) {
  openMenu();
  QMenu* assign = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("MiejscePrzMenu");
  ASSERT_TRUE(assign);
  assign->actions()[1]->trigger();  // "2.IPE 400"
  ASSERT_TRUE(state().flags.SectionPending);
  // A column with section 1 is taken on purpose: section 2 in its filed record can then only come
  // from this assignment.
  const std::int32_t column = isolatedBar(1);
  std::vector<RecordingCanvas::Call> whileOpen;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& form = dynamic_cast<TFormKierPrz&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Ustawienie przekroju"));
    EXPECT_FALSE(form.GroupBoxOs->isHidden());
    EXPECT_FALSE(form.ComboBoxSkala->isHidden()) << "the section has an outline";
    form.CheckBoxUklad->click();
    // Recorded while the dialog is still open, since the axes on this layer must be gone after
    // "OK".
    whileOpen = test::drawnByLayer(state(), "70");
    // The buttons count from 0 and the filed codes from 1, so index 1 is expected as axisCode 2.
    form.axisButtons[1]->setChecked(true);  // +Y
    form.ComboBoxSkala->setCurrentText("5x");
    form.ButtonOKClick();
  });
  clickBar(column);
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(test::drewText(whileOpen, "y`"));
  EXPECT_TRUE(test::drewText(whileOpen, "z`"));
  EXPECT_TRUE(test::drawnByLayer(state(), "70").empty()) << "none after \"OK\"";
  // Read before the command is ended: an assignment is written with the pick itself.
  EXPECT_EQ(filedBar(column).section, 2);
  EXPECT_EQ(filedBar(column).axisCode, 2);
  EXPECT_EQ(state().data.SectionMagnification, 5);
  // The outline along the picked bar, with its axes.
  const auto outlines = test::drawnByLayer(state(), "12");
  EXPECT_TRUE(drew(outlines, Kind::Polyline));
  EXPECT_TRUE(state().data.SectionAxesShown);
  savePicture("assignment.png");
  window().ZakonczWyborClick();
  EXPECT_FALSE(state().flags.SectionPending);
  EXPECT_TRUE(ui.messages().empty());
}

// y′ along a column's own axis cannot orient it: the column keeps the
// orientation it had. One that has such an orientation from elsewhere
// stops the calculation and is marked "Bez układu" on the picture.
TEST_F(SectionOrientationFlow, ColumnKeepsItsAxesAgainstYAlongItselfAndOneWithoutIsMarked) {
  openMenu();
  QMenu* assign = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("MiejscePrzMenu");
  ASSERT_TRUE(assign);
  assign->actions()[0]->trigger();  // "1.HEB 300", the columns' own
  const std::int32_t column = isolatedBar(1);
  // The test needs a bar that runs exactly along Z, as only then does the +Z chosen below coincide
  // with the bar's own axis.
  const Vec3 d = positionOf(state().store.node(bar(column).secondNode)) -
                 positionOf(state().store.node(bar(column).firstNode));
  ASSERT_TRUE(std::abs(d.x) < 1e-9 && std::abs(d.y) < 1e-9) << "a vertical column";
  // A copy, so that the comparison after the pick still has the old values.
  const TBarRec before = bar(column);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormKierPrz&>(d);
    form.axisButtons[2]->setChecked(true);  // +Z
    form.ButtonOKClick();
  });
  clickBar(column);
  ASSERT_EQ(script.remaining(), 0u);
  // The dialog was accepted with +Z, yet neither the axis code nor the direction point may change
  // in the file.
  EXPECT_EQ(filedBar(column).axisCode, before.axisCode);
  EXPECT_EQ(filedBar(column).directionPoint, before.directionPoint);
  window().ZakonczWyborClick();
  EXPECT_TRUE(test::drawnByLayer(state(), "36").empty());

  // The same orientation written by another program.
  state().store.editableBars()[static_cast<std::size_t>(column - 1)].axisCode = 3;
  window().mainButton(MainButton::Menu)->setChecked(false);
  window().mainButton(MainButton::Calculation)->click();
  // Has to hold before back() is called, which is not allowed on an empty list.
  ASSERT_FALSE(ui.messages().empty());
  EXPECT_EQ(ui.messages().back().text, "Belki są bez układu wsp.");
  const auto marks = test::drawnByLayer(state(), "36");
  EXPECT_TRUE(test::drewText(marks, "Bez układu"));
  savePicture("without_axes.png");
}

TEST_F(SectionOrientationFlow, TurningASectionByAQuarterIsWrittenAtTheEnd) {
  openMenu();
  ModalDialogScript script;
  chooseSection(script, 2);
  std::int32_t beam = 0;
  item("ObrocPrz")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.SectionRotationPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Obracanie przekroju");
  // Looked up after the dialogs are answered and just before the click, so it uses the marks of
  // the current view.
  beam = isolatedBar(2);
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormObrocPrz&>(d);
    EXPECT_FALSE(form.CheckBoxRazem->isHidden());
    // Two independent changes in one dialog: the quarter turn raises quarterTurns to 1, and the
    // reversal exchanges the bar's end nodes.
    form.SpeedButton90->click();
    form.SpeedButtonY->click();
    form.ButtonOK->click();
  });
  // Copied, because the reversal changes the nodes of the record in the table.
  const TBarRec before = bar(beam);
  clickBar(beam);
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_EQ(bar(beam).quarterTurns, 1);
  EXPECT_EQ(filedBar(beam).firstNode, before.secondNode) << "a reversal is written at once";
  // The turn was checked in memory above; ending the command is what must bring it into the file,
  // while the reversal was filed with the pick.
  window().ZakonczWyborClick();
  EXPECT_EQ(filedBar(beam).quarterTurns, 1);
  savePicture("turned.png");
  EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SectionOrientationFlow, AxisTowardsPlusYAndStepBackReopensTheDialog) {
  openMenu();
  ModalDialogScript script;
  chooseSection(script, 2);
  // Third step of the script: the axis dialog comes after the two that chooseSection() answers.
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormUstawPrz&>(d);
    form.axisButtons[1]->setChecked(true);  // "Osi +Y"
    form.ButtonOK->click();
  });
  item("UstawPrz")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  ASSERT_TRUE(state().flags.SectionAxisPending);
  EXPECT_EQ(state().pick.CurrentPrompt, "Wybierz elementy");
  // During this command the undo item carries a text of its own, naming the dialog it leads back
  // to.
  QAction* undo = window().menuItem(MenuItem::CofnijKrok);
  EXPECT_TRUE(undo->isVisible());
  EXPECT_EQ(undo->text(), "Skala i kierunek");
  const std::int32_t beam = isolatedBar(2);
  // The beam's direction decides what to expect: (6, 0, 0) has an x part, so the code becomes 2,
  // while (0, 5, 0) lies along Y and the code stays 0.
  const Vec3 d = positionOf(state().store.node(bar(beam).secondNode)) - positionOf(state().store.node(bar(beam).firstNode));
  clickBar(beam);
  // A beam along Y keeps its orientation; any other turns its y′ to +Y.
  EXPECT_EQ(bar(beam).axisCode, std::abs(d.x) < 1e-9 && std::abs(d.z) < 1e-9 ? 0 : 2);
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormUstawPrz&>(d);
    EXPECT_TRUE(form.axisButtons[1]->isChecked()) << "the last choice";
    form.SpeedButtonAnuluj->click();
  });
  // Stepping back reopens the dialog within this call, so its answer has to be queued beforehand.
  undo->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_EQ(script.answered().back(), "Oś y' ");
  // Neither the step back nor the dialog's cancel button takes back the axis already given to the
  // beam.
  EXPECT_EQ(bar(beam).axisCode, std::abs(d.x) < 1e-9 && std::abs(d.z) < 1e-9 ? 0 : 2) << "the axes set stay";
  window().ZakonczWyborClick();
}

TEST_F(SectionOrientationFlow, ShowingEverySectionTogetherDrawsTheOutlines) {
  openMenu();
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormPokazPrz&>(d);
    EXPECT_FALSE(form.RadioButtonRazem->isHidden());
    EXPECT_TRUE(form.CheckBoxWidok->isChecked()) << "the building has its vertical axis";
    form.RadioButtonRazem->click();
    form.ComboBoxSkala->setCurrentText("3x");
    form.CheckBoxUklad->setChecked(true);
    form.ButtonOK->click();
  });
  item("PokazPrz")->trigger();
  ASSERT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(state().data.AllSectionsTogether);
  // All bars are listed, whatever their section, because the sections are shown together.
  EXPECT_EQ(state().data.SectionBars.size(), state().store.BarTable().size());
  EXPECT_TRUE(item("PokazPrz")->isChecked());
  EXPECT_TRUE(drew(test::drawnByLayer(state(), "12"), Kind::Polyline));
  savePicture("together.png");
  // The item is a toggle: the first trigger asks through the dialog and checks it, the second
  // switches the display off without a dialog.
  item("PokazPrz")->trigger();
  EXPECT_FALSE(item("PokazPrz")->isChecked());
  EXPECT_TRUE(test::drawnByLayer(state(), "12").empty());
}

TEST_F(SectionOrientationFlow, ReadOutOfATurnedBeam) {
  const std::int32_t beam = isolatedBar(2);
  // Set in memory only, before the readout begins. An odd number of quarter turns exchanges the
  // two main axes, which the moments in the dialog must follow.
  state().store.editableBars()[static_cast<std::size_t>(beam - 1)].quarterTurns = 3;
  openMenu();
  item("OdczytPrz")->trigger();
  ASSERT_TRUE(state().flags.SectionReadoutPending);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormPrzekroj&>(d);
    // A readout changes nothing: there is no cancel button and the fields are disabled.
    EXPECT_TRUE(form.SpeedButtonAnuluj->isHidden());
    EXPECT_FALSE(form.GroupBoxPola->isEnabled());
    EXPECT_EQ(form.windowTitle(), "Przekrój nr: 2 (IPE 400)");
    // Three quarter turns: the record's Jz (23128 cm⁴, the strong axis)
    // shows as Jy.
    EXPECT_TRUE(form.EditJy->text().startsWith("23128")) << form.EditJy->text().toStdString();
    EXPECT_TRUE(form.EditJz->text().startsWith("131")) << form.EditJz->text().toStdString();
    // "Rysuj" starts the picture output over the dialog.
    ASSERT_FALSE(form.SpeedButtonRys->isHidden());
    form.SpeedButtonRys->click();
    form.ButtonOKClick();
  });
  // Answers the caption dialog "Podpis rysunku" that "Rysuj" leads to, by its cancel button.
  script.then([](QDialog& d) { pressButton(d, "SpeedButtonAnuluj"); });
  clickBar(beam);
  ASSERT_EQ(script.remaining(), 0u);
  // The titles stand in the order in which the script took up the dialogs.
  EXPECT_EQ(script.answered(), (QStringList{QString::fromUtf8("Przekrój nr: 2 (IPE 400)"), "Podpis rysunku"}));
  // Only the beam that was read out is shown, and ending the command below switches this display
  // off again.
  EXPECT_EQ(state().data.SectionBars, std::vector<std::int32_t>{beam});
  savePicture("readout.png");
  window().ZakonczWyborClick();
  EXPECT_FALSE(item("PokazPrz")->isChecked());
  EXPECT_FALSE(state().display.PokazPrz);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// A variable section on the portal's 6 m beam, picked with the segment
// from its left end: the dialog "Zmienny przekroj" asks the element
// length, and the beam becomes four parts sharing the taper point there.
class VariableSectionFlow : public test::EditorTest {
 protected:
  void SetUp() override {
    writePortal("RAMA", "Portal", [](JobBuilder& b) {
      // Added to the section the portal already has, so it becomes number 2, the "2.Zbieżny" of
      // the menu.
      TSectionRec tapered = test::typedSection("Zbieżny", 40, 2500);
      tapered.varying = 1;
      tapered.slope = 10;
      b.section(tapered);
    });
    ASSERT_TRUE(start({job()}));
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
  }
  // Node numbers start at 1, the screen points at 0.
  void clickNode(std::int32_t n) {
    const ScreenPoint p = state().view.NodeScreenPoints[static_cast<std::size_t>(n - 1)];
    QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(p.x, p.y));
  }
};

TEST_F(VariableSectionFlow, TheBeamIsDividedIntoPartsOfTheTaper) {
  window().mainButton(MainButton::Section)->click();
  window().popupMenu("PopupMenuPrz")->hide();
  QMenu* assign = window().popupMenu("PopupMenuPrz")->findChild<QMenu*>("MiejscePrzMenu");
  ASSERT_TRUE(assign);
  assign->actions()[1]->trigger();  // "2.Zbieżny"
  ASSERT_TRUE(state().flags.SectionPending);
  // For a varying section the command sets the segment tool itself; the test does not choose one.
  EXPECT_EQ(state().display.tool, SelectionTool::Segment);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& form = dynamic_cast<TFormKierPrz&>(d);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zmienny przekroj"));
    EXPECT_TRUE(form.GroupBoxOs->isHidden()) << "no axis in a plane frame";
    form.EditMaxD->setText("2 m");
    form.ButtonOKClick();
  });
  // The two ends of the segment, in this order: the taper starts from the first one clicked. The
  // dialog prepared above is answered by the time the second click returns.
  clickNode(2);
  clickNode(3);
  ASSERT_EQ(script.remaining(), 0u);
  auto bars = state().store.job.readAll(files::kBEL);
  ASSERT_TRUE(bars.isOk());
  ASSERT_EQ(bars->size(), 6u) << "6 m in parts of about 2 m: Trunc(3) + 1 = 4";
  // The portal had three bars. The beam keeps its place at index 1 as the first part, and the
  // three new parts follow the old bars at 3 to 5, giving six. Index 2 is the other column.
  for (std::size_t b : {1u, 3u, 4u, 5u}) {
    EXPECT_EQ((*bars)[b].section, 2);
    EXPECT_EQ((*bars)[b].taperPoint, 1);
  }
  EXPECT_EQ((*bars)[0].section, 1);
  auto taper = state().store.job.readAll(files::kKIZ);
  ASSERT_TRUE(taper.isOk());
  // A single point serves all four parts, which is why each has taperPoint 1. It lies at x = 0, z
  // = 4, the left end of the beam.
  ASSERT_EQ(taper->size(), 1u);
  EXPECT_EQ((*taper)[0].x, 0);
  EXPECT_EQ((*taper)[0].z, 4);
  window().ZakonczWyborClick();
  // The length entered in the dialog holds for this command only and returns to 0 at its end.
  EXPECT_EQ(state().data.MaxElementLength, 0);
  EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace tarvo
