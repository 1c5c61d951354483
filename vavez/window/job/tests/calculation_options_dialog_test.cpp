/*
 * Checks the calculation options dialog on its own: which controls a model enables, whether the
 * texts fit, the limits of the edits, and what "Licz" puts into the options. The fixture's job()
 * builds a small two-bar store and dialog() then opens a new dialog over it, so job() has to come
 * first; changes to the store belong between the two calls. The dialog is not run modally. Tests
 * click its controls or call its handlers, then read modalResult() and options().
 */
#include "vavez/window/job/calculation_options_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/dialog_fit.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

class OptionsDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }

  // Two bars 0-4-8 along X with one node raised 1 m in Z: the band is 1.
  ModelStore& job(ModelKind kind, int schemes = 1, int materials = 1, int sections = 1) {
    store = std::make_unique<ModelStore>(JobFiles(temp.path(), "JOB"));
    TJobHeaderRec& h = store->header;
    h.modelKind = static_cast<std::uint8_t>(kind);
    h.schemeCount = schemes;
    h.materialCount = materials;
    h.sectionCount = sections;
    TBarRec a, b;
    // Bars name their nodes from 1, while the node array counts from 0. Bars 1-2 and 2-3 each join
    // neighbouring numbers, which gives the band of 1.
    a.firstNode = 1, a.secondNode = 2, a.material = a.section = 1;
    b.firstNode = 2, b.secondNode = 3, b.material = b.section = 1;
    store->replaceGeometry({{0, 0, 0}, {4, 0, 1}, {8, 0, 0}}, {a, b});
    return *store;
  }
  // Builds the dialog from the store as it stands now. A reference from an earlier call is dead
  // afterwards, because the old dialog is destroyed.
  TFormOblicz& dialog() {
    form = std::make_unique<TFormOblicz>(*store, settings, ui);
    return *form;
  }

  test::TempFolder temp;
  std::unique_ptr<ModelStore> store;
  MemorySettings settings;
  ScriptedUserInterface ui;
  // Declared last, so it is destroyed before the store, settings and interface it was built on.
  std::unique_ptr<TFormOblicz> form;
};

// Each row builds a fresh store and dialog and looks only at the state on opening, before anything
// is clicked. The row's name is added to every failure.
TEST_F(OptionsDialog, EnablingRulesOverModelAndAnalysisKinds) {
  struct Case {
    const char* what;
    ModelKind kind;
    int schemes, materials, sections;
    bool cable;
    int subsoil;
    // enabled: linear, nonlinear, second order, vibration; then what is selected
    bool lin, nielin, iirzad, dyn;
    const char* selected;
    bool iterations;  // the iteration edits active
    int sortItems;
    const char* limit;
    const char* accuracy;
  };
  // Without a scheme the three static kinds are off and vibration is selected instead. Nonlinear
  // is on only for the space frame with a cable; the truss row has a cable too and keeps it off.
  // One-sided subsoil leaves linear selected but still needs iterations, so its edits are active
  // with a limit of 5.
  const Case cases[] = {
      {"plane frame", ModelKind::PlaneFrame, 1, 1, 1, false, 0, true, false, true, true, "RadioButtonLin", false, 2, "10", "1%"},
      {"no scheme", ModelKind::PlaneFrame, 0, 1, 1, false, 0, false, false, false, true, "RadioButtonDyn", true, 2, "16", "0,01%"},
      {"straight beam", ModelKind::StraightBeam, 1, 1, 1, false, 0, true, false, true, true, "RadioButtonLin", false, 1, "10", "1%"},
      {"space frame with a cable", ModelKind::SpaceFrame, 2, 1, 1, true, 0, true, true, true, true, "RadioButtonLin", false, 3, "10", "1%"},
      {"no section", ModelKind::SpaceTruss, 1, 1, 0, true, 0, true, false, false, false, "RadioButtonLin", false, 3, "10", "1%"},
      {"solid without material", ModelKind::Solid, 1, 0, 0, false, 0, true, false, true, false, "RadioButtonLin", false, 3, "10", "1%"},
      {"one-sided subsoil", ModelKind::Grillage, 1, 1, 1, false, 1, true, false, true, false, "RadioButtonLin", true, 2, "5", "1%"},
  };
  for (const Case& c : cases) {
    ModelStore& s = job(c.kind, c.schemes, c.materials, c.sections);
    // Subsoil and cable are set before dialog() is called, so the dialog sees them when it is
    // built.
    s.header.subsoilKind = static_cast<std::uint8_t>(c.subsoil);
    if (c.cable) s.editableBars()[0].kind = static_cast<std::uint8_t>(BarKind::CableEuler);
    TFormOblicz& d = dialog();
    EXPECT_EQ(d.RadioButtonLin->isEnabled(), c.lin) << c.what;
    EXPECT_EQ(d.RadioButtonNielin->isEnabled(), c.nielin) << c.what;
    EXPECT_EQ(d.RadioButtonIIrzad->isEnabled(), c.iirzad) << c.what;
    EXPECT_EQ(d.RadioButtonDyn->isEnabled(), c.dyn) << c.what;
    EXPECT_TRUE(d.findChild<QRadioButton*>(c.selected)->isChecked()) << c.what;
    EXPECT_EQ(d.EditLIter->isEnabled(), c.iterations) << c.what;
    EXPECT_EQ(d.Label3->isEnabled(), c.iterations) << c.what;
    EXPECT_EQ(d.EditLIter->text().toStdString(), c.limit) << c.what;
    EXPECT_EQ(d.EditDIter->text().toStdString(), c.accuracy) << c.what;
    EXPECT_EQ(d.ComboBoxSort->count(), c.sortItems) << c.what;
    // The frequency count goes with vibration, which is selected on opening only in the row
    // without a scheme.
    EXPECT_EQ(d.EditLCzes->isEnabled(), c.schemes == 0 && c.dyn) << c.what;
    EXPECT_FALSE(d.CheckBoxImper->isEnabled()) << c.what;
  }
}

TEST_F(OptionsDialog, CheckBoxCaptionsFitTheirBoxes) {
  job(ModelKind::SpaceFrame);
  TFormOblicz& d = dialog();
  for (const QCheckBox* box : d.findChildren<QCheckBox*>()) {
    const QSize needed = box->sizeHint();
    EXPECT_LE(needed.width(), box->width()) << box->objectName().toStdString();
    EXPECT_LE(needed.height(), box->height()) << box->objectName().toStdString();
    // A box's geometry is given in its parent's coordinates, the same ones as the parent's rect(),
    // so the two can be compared directly.
    const QWidget* group = box->parentWidget();
    EXPECT_TRUE(group->rect().contains(box->geometry())) << box->objectName().toStdString();
  }
}

// No caption is cut, and none touches the frame of its group: each text
// stands inside the group's frame with room to spare.
TEST_F(OptionsDialog, TextsStandClearOfTheirFrames) {
  job(ModelKind::SpaceFrame);
  TFormOblicz& d = dialog();
  // Vibration is selected first because it brings the longer accuracy text, "0,01%" instead of
  // "1%".
  d.RadioButtonDyn->click();
  EXPECT_TRUE(test::cutTexts(d).empty()) << ::testing::PrintToString(test::cutTexts(d));
  for (const QGroupBox* group : d.findChildren<QGroupBox*>()) {
    // Three pixels on each side are kept for the frame: a group 100 wide leaves 94 for its
    // contents.
    const QRect inside = group->rect().adjusted(3, 3, -3, -3);
    for (const QWidget* w : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A widget may be wider than its text, so labels and check boxes are narrowed to what they
      // draw: a label 120 wide with 70 pixels of text counts as 70. Other widgets count with their
      // whole box.
      QRect text = w->geometry();
      if (const auto* label = qobject_cast<const QLabel*>(w))
        text.setWidth(std::min(text.width(), label->fontMetrics().horizontalAdvance(label->text())));
      else if (const auto* box = qobject_cast<const QCheckBox*>(w))
        text.setWidth(std::min(text.width(), box->sizeHint().width()));
      EXPECT_TRUE(inside.contains(text)) << w->objectName().toStdString();
    }
  }
  // Saves a picture for looking at, only when the variable names a folder; no check depends on it.
  if (const char* pictures = std::getenv("TARVO_PICTURES")) d.grab().save(QString(pictures) + "/obliczenia.png");
}

TEST_F(OptionsDialog, BandLabelsAndTheSortAxis) {
  job(ModelKind::SpaceFrame);
  // Numbered 1, 3, 2 the bars span 2; sorted along X (the widest extent)
  // the band is 1.
  const std::span<TBarRec> bars = store->editableBars();
  bars[0].secondNode = 3;
  bars[1].firstNode = 3;
  bars[1].secondNode = 2;
  // Index 1 is node 2 and index 2 is node 3. Their places are swapped along with the bar ends, so
  // the shape is still the chain 0-4-8 and just the numbering is worse: bar 1-3 spans 2. X is the
  // widest direction, 8 m against 1 m in Z.
  const std::span<TNodeRec> nodes = store->editableNodes();
  nodes[1] = {8, 0, 0};
  nodes[2] = {4, 0, 1};
  TFormOblicz& d = dialog();
  EXPECT_EQ(d.ComboBoxSort->currentText(), "Wg wsp. X");
  EXPECT_TRUE(d.ComboBoxSort->isEnabled());
  EXPECT_EQ(d.LabelPrzed->text(), "2");
  EXPECT_EQ(d.LabelPo->text(), "1");
  EXPECT_EQ(d.LabelOpty->text(), "1");
}

TEST_F(OptionsDialog, UpDownsKeepTheirLimits) {
  job(ModelKind::PlaneFrame);
  TFormOblicz& d = dialog();
  d.RadioButtonDyn->click();
  EXPECT_EQ(d.EditDIter->text(), "0,01%");
  d.UpDownDIter->click(UpDownButton::Up);
  EXPECT_EQ(d.EditDIter->text(), "1%");
  // Set back so that the down arrow starts from the same value as the up arrow did; both lead to
  // "1%".
  d.EditDIter->setText("0,01%");
  d.UpDownDIter->click(UpDownButton::Down);
  EXPECT_EQ(d.EditDIter->text(), "1%");

  // Two steps down from 3 would give 1, but the limit stops at 2. The upper end is 255, the
  // largest value of a byte.
  d.EditLIter->setText("3");
  d.UpDownLIter->click(UpDownButton::Down);
  d.UpDownLIter->click(UpDownButton::Down);
  EXPECT_EQ(d.EditLIter->text(), "2");
  d.EditLIter->setText("255");
  d.UpDownLIter->click(UpDownButton::Up);
  EXPECT_EQ(d.EditLIter->text(), "255");
  d.EditLCzes->setText("1");
  d.UpDownLCzes->click(UpDownButton::Down);
  EXPECT_EQ(d.EditLCzes->text(), "1");
  // UpDown1 belongs to the block edit, which may go down to 0, unlike the frequency count with its
  // lowest value of 1.
  d.UpDown1->click(UpDownButton::Down);
  EXPECT_EQ(d.EditBlok->text(), "0");

  // Typed counts beyond a byte are clamped when "Licz" reads them.
  d.EditLIter->setText("");
  // Typed key by key, so the text passes the edit's key filter, which setText is not used to test
  // here. The edit itself accepts 999; the limit is applied later.
  for (char k : std::string("999")) d.EditLIter->typeKey(k);
  d.EditLCzes->setText("");
  for (char k : std::string("3a00")) d.EditLCzes->typeKey(k);  // the letter is refused
  EXPECT_EQ(d.EditLCzes->text(), "300");
  d.ButtonLiczClick();
  EXPECT_EQ(d.modalResult(), ModalResult::OK);
  EXPECT_EQ(d.options().analysis, AnalysisChoice::NaturalVibration);
  EXPECT_EQ(d.options().iterationLimit, 255);
  EXPECT_EQ(d.options().frequencyCount, 255);
  // The clamped value is also written back into the edit, so the user sees 255 in place of the 999
  // typed.
  EXPECT_EQ(d.EditLIter->text(), "255");
}

TEST_F(OptionsDialog, IntegerEditWithoutANumberKeepsTheDialogOpen) {
  job(ModelKind::PlaneFrame);
  TFormOblicz& d = dialog();
  // An empty text is not a number: "Licz" reports one error, and the result stays None, so the
  // dialog is not closed.
  d.EditBlok->setText("");
  d.ButtonLiczClick();
  EXPECT_EQ(d.modalResult(), ModalResult::None);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, "BŁĄD");
}

TEST_F(OptionsDialog, OneSolverScreenStaysOn) {
  job(ModelKind::PlaneFrame);
  // Stored before dialog() is called, since the check boxes take their first state from the
  // settings. SolBegin belongs to CheckBoxStart and the wait before solving, SolEnd to
  // CheckBoxKoniec and the wait after it.
  settings.RegWriteBool(setup_key::kZure, "SolBegin", true);
  settings.RegWriteBool(setup_key::kZure, "SolEnd", false);
  TFormOblicz& d = dialog();
  EXPECT_TRUE(d.CheckBoxStart->isChecked());
  EXPECT_FALSE(d.CheckBoxKoniec->isChecked());
  d.CheckBoxStart->click();  // unticking the last one ticks the other again
  EXPECT_FALSE(d.CheckBoxStart->isChecked());
  EXPECT_TRUE(d.CheckBoxKoniec->isChecked());
  d.ButtonLiczClick();
  EXPECT_FALSE(d.options().solverWaitsBefore);
  EXPECT_TRUE(d.options().solverWaitsAfter);
}

TEST_F(OptionsDialog, AddedVariantsAreOnlyMarkedForDeletion) {
  ModelStore& s = job(ModelKind::SpaceFrame);
  // The cable makes nonlinear analysis available in this space frame, as in the table of enabling
  // rules above.
  s.editableBars()[0].kind = static_cast<std::uint8_t>(BarKind::CableLimited);
  s.header.addedVariantCount = 2;
  // Later checks ask only whether this file still exists, not what it holds.
  test::writeBytes(s.job.base().string() + ".DOD", std::vector<std::uint8_t>(24, 1));
  {
    // The answer is queued before the click, because choosing a nonlinear kind asks at once about
    // the added variants.
    ui.addAnswer(false);
    TFormOblicz& d = dialog();
    d.RadioButtonNielin->click();
    EXPECT_TRUE(d.RadioButtonLin->isChecked());  // "Nie" keeps linear statics
    EXPECT_FALSE(d.EditLIter->isEnabled());
  }
  {
    ui.addAnswer(true);
    TFormOblicz& d = dialog();
    d.RadioButtonNielin->click();
    EXPECT_EQ(d.EditLIter->text(), "5");
    d.RadioButtonIIrzad->click();  // asked once only
    d.SpeedButtonAnulujClick();
    EXPECT_EQ(d.modalResult(), ModalResult::Abort);
  }
  // One question in each of the two dialogs so far; the second-order click in the second one added
  // none, as the consent given there still held.
  EXPECT_EQ(ui.messages().size(), 2u);
  EXPECT_TRUE(s.job.exists("DOD"));
  // Agreeing and then cancelling leaves both the file and the count in the header untouched.
  EXPECT_EQ(s.header.addedVariantCount, 2);
  {
    ui.addAnswer(true);
    TFormOblicz& d = dialog();
    d.RadioButtonNielin->click();
    d.ButtonLiczClick();
    // After "Licz" the consent is carried only as a flag in the options, for the code that starts
    // the calculation to act on.
    EXPECT_TRUE(d.options().deleteAddedVariants);
    EXPECT_EQ(d.options().analysis, AnalysisChoice::Nonlinear);
    EXPECT_TRUE(deletesAddedVariants(s.header, d.options()));
  }
  EXPECT_TRUE(s.job.exists("DOD"));  // deleted by the start, not by the dialog
}

}  // namespace
}  // namespace tarvo
