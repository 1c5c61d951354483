// The dialogs of nodal systems, imperfections, axes and levels and the
// underlay offscreen: controls by model kind, the rules between controls and
// what "OK" and "Anuluj" leave.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/store_fixture.h"
#include "vavez/core/job_loading.h"
#include "vavez/window/geometry/axes_levels_dialog.h"
#include "vavez/window/geometry/cad_underlay_dialog.h"
#include "vavez/window/geometry/node_system_dialogs.h"

namespace tarvo {
namespace {

// The carriage return code that typeKey() takes for Enter.
constexpr char kEnter = 13;

// isVisibleTo() tells whether the control would show once its form does. isVisible() would be
// false for every control of a form not yet shown.
bool shownIn(const QWidget& form, const QWidget* w) { return w->isVisibleTo(&form); }

// The kind decides which rotation axes are offered: Y for the plane frame and truss, Z for the
// grillage and plate, all three in space. The caption is singular or plural to match.
TEST(NodalSystemDialog, ControlsByModelKind) {
  ensureApplication();
  struct Case {
    ModelKind kind;
    const char* caption;
    bool x, y, z;
  };
  const Case cases[] = {
      {ModelKind::PlaneFrame, "Wezeł kierunkowy", false, true, false},
      {ModelKind::PlaneTruss, "Wezeł kierunkowy", false, true, false},
      {ModelKind::Grillage, "Wezeł kierunkowy", false, false, true},
      {ModelKind::Plate, "Wezeł kierunkowy", false, false, true},
      {ModelKind::SpaceFrame, "Węzły kierunkowe", true, true, true},
  };
  for (const Case& c : cases) {
    // Four cases share a caption, so the number of the kind is added to tell them apart in a
    // failure.
    SCOPED_TRACE(c.caption + std::to_string(static_cast<int>(c.kind)));
    TFormUkladWez form(c.kind, NumberFormat{}, nullptr);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Węzłowe układy wsp."));
    EXPECT_EQ(form.RadioButtonWezel->text(), QString::fromUtf8(c.caption));
    EXPECT_TRUE(form.RadioButtonWezel->isChecked());
    EXPECT_EQ(shownIn(form, form.RadioButtonX), c.x);
    EXPECT_EQ(shownIn(form, form.EditY), c.y);
    EXPECT_EQ(shownIn(form, form.UpDownZ), c.z);
    // The dialog opens on the choice by nodes, where no angle can be entered.
    for (NumericEdit* e : form.edits) EXPECT_FALSE(e->isEnabled());
  }
}

TEST(NodalSystemDialog, OnlyTheCheckedAxisKeepsItsAngle) {
  ensureApplication();
  TFormUkladWez form(ModelKind::SpaceFrame, NumberFormat{}, nullptr);
  form.RadioButtonX->click();
  EXPECT_TRUE(form.EditX->isEnabled());
  EXPECT_FALSE(form.EditZ->isEnabled());
  form.EditX->setText("30");
  // Enter rewrites the text in the edit's own format, here with the degree sign.
  form.EditX->typeKey(kEnter);
  EXPECT_EQ(form.EditX->text(), QString::fromUtf8("30°"));
  form.RadioButtonZ->click();
  EXPECT_FALSE(form.EditX->isEnabled());
  // One click is 10 degrees, counted from 0.
  form.UpDownZ->click(UpDownButton::Up);
  EXPECT_EQ(form.EditZ->text(), QString::fromUtf8("10°"));
  // No Enter follows: "OK" has to read the text as it stands.
  form.EditZ->setText(QString::fromUtf8("45°"));
  ModalDialogScript script;
  script.thenPress("ButtonOK");
  ASSERT_EQ(form.showModal(), ModalResult::OK);
  ASSERT_TRUE(form.choice());
  EXPECT_FALSE(form.choice()->byNodes);
  // The 30 entered for X is lost because Z is the checked axis, so one angle at most differs from
  // 0.
  EXPECT_EQ(form.choice()->angles, (std::array<float, 3>{0, 0, 45}));
}

class ImperfectionDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // The dialog opens from this record and writes to it on "OK", so a second dialog shows what the
  // first one left.
  TImperfectionRec tmpl;
  // The space belongs to the unit, which follows the number directly, as in "0 mm".
  std::string unit = " mm";
  ScriptedUserInterface ui;
};

// Type and axes depend on each other. RadioButtonOdPionu changes the unit to mm/m and offers the
// local axes, which leave a single row, dz". RadioButtonWygiecie goes back to the global axes, all
// rows and plain mm.
TEST_F(ImperfectionDialog, RowsAndLabelsByTypeAndAxes) {
  TFormImper form(tmpl, unit, ModelKind::SpaceFrame, ui, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Opis imperfekcji"));
  EXPECT_TRUE(form.RadioButtonWektor->isChecked());
  EXPECT_TRUE(form.RadioButtonGl->isChecked());
  EXPECT_FALSE(shownIn(form, form.RadioButtonBel)) << "the beam axes are not offered";
  EXPECT_FALSE(shownIn(form, form.RadioButtonLok));
  EXPECT_EQ(form.EditX->text(), "0 mm");

  form.RadioButtonOdPionu->click();
  EXPECT_TRUE(shownIn(form, form.RadioButtonLok));
  EXPECT_EQ(form.EditZ->text(), "0 mm/m");
  form.RadioButtonLok->click();
  EXPECT_FALSE(shownIn(form, form.EditX));
  EXPECT_FALSE(shownIn(form, form.LabelY));
  EXPECT_EQ(form.LabelZ->text(), "dz\"");
  form.RadioButtonWygiecie->click();
  EXPECT_TRUE(form.RadioButtonGl->isChecked());
  EXPECT_TRUE(shownIn(form, form.EditX));
  EXPECT_EQ(form.LabelZ->text(), "dZ");
  EXPECT_EQ(form.EditY->text(), "0 mm");
  // The step is 1 in the shown unit, and values below zero are allowed.
  form.UpDownY->click(UpDownButton::Down);
  EXPECT_EQ(form.EditY->text(), "-1 mm");

  TFormImper plane(tmpl, unit, ModelKind::PlaneFrame, ui, nullptr);
  plane.RadioButtonOdPionu->click();
  EXPECT_FALSE(shownIn(plane, plane.RadioButtonLok)) << "local axes only in space";
}

// The first "OK" finds nothing but zeros, reports it and leaves the dialog open. The second finds
// 20 mm and closes it, so exactly one message is expected.
TEST_F(ImperfectionDialog, OkNeedsAValueAndKeepsTheTemplate) {
  {
    TFormImper form(tmpl, unit, ModelKind::SpaceFrame, ui, nullptr);
    ModalDialogScript script;
    script.then([](QDialog& d) {
      pressButton(d, "ButtonOK");  // all zero: the dialog stays
      setEditText(d, "EditZ", "20");
      pressButton(d, "RadioButtonWygiecie");
      setEditText(d, "EditZ", "20 mm");
      pressButton(d, "ButtonOK");
    });
    ASSERT_EQ(form.showModal(), ModalResult::OK);
  }
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].title, kTitleError);
  EXPECT_EQ(ui.messages()[0].text, "Nie mogą być zera");
  EXPECT_EQ(tmpl.bow, 1);
  EXPECT_EQ(tmpl.vector, 0);
  EXPECT_EQ(tmpl.axes, 0);
  // Shown in millimetres but kept in metres: 20 mm is 0.02.
  EXPECT_DOUBLE_EQ(tmpl.entered[2], 0.02);

  TFormImper again(tmpl, unit, ModelKind::SpaceFrame, ui, nullptr);
  EXPECT_TRUE(again.RadioButtonWygiecie->isChecked()) << "opens with the template";
  EXPECT_EQ(again.EditZ->text(), "20 mm");
}

// A job of a space frame with the nodes given, opened in an editor state.
class JobDialog : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  // Writes the job and opens it. The callback runs last before the write, so it can change the
  // header set here or append records to further files of the job.
  void open(const std::vector<Vec3>& nodes, int projection, const std::function<void(JobBuilder&)>& more = {}) {
    JobBuilder b(folder.path(), "OSIE", ModelKind::SpaceFrame);
    b.material();
    b.section("S", 10, 100);
    for (const Vec3& n : nodes) b.node(n.x, n.y, n.z);
    // Joins the nodes into a chain, bar i running from node i to node i + 1. With no node or just
    // one, no bar is made.
    for (std::size_t i = 1; i < nodes.size(); ++i) b.bar(static_cast<int>(i), static_cast<int>(i + 1));
    b.header().pickTolerance = 0.01f;
    SetViewDirection(b.header(), ViewDirectionKind::Projection, projection);
    if (more) more(b);
    ASSERT_TRUE(b.write());
    editor = std::make_unique<EditorState>(b.job());
    // Read separately and before the early return, because a job without nodes skips
    // LoadJobModel() but its dialog still needs the header.
    auto header = readJobHeader(editor->store.job.path("OGL"));
    ASSERT_TRUE(header);
    editor->store.header = *header;
    if (nodes.empty()) return;  // an underlay alone: nothing to load
    ASSERT_TRUE(LoadJobModel(editor->store, ui));
    const ViewTables tables{editor->store.NodeTable(), editor->store.BarTable(), editor->store.NodeVisible(),
                            editor->store.BarVisible()};
    // Needs the loaded tables, so it comes after LoadJobModel().
    ComputeModelExtents(editor->view, tables, editor->store.header);
  }
  const JobFiles& job() { return editor->store.job; }
  test::TempFolder folder;
  ScriptedUserInterface ui;
  std::unique_ptr<EditorState> editor;
  int redraws = 0;
};

using AxesLevelsDialog = JobDialog;

// On Enter and on the arrows the upper limit is kept at or above the lower. Moving the lower limit
// takes the upper along, while an upper limit that would fall below is stopped at the lower.
TEST_F(AxesLevelsDialog, LimitsKeepTheirOrder) {
  open({{0, 0, 0}, {2, 0, 0}}, 2);
  TFormOsiePoz form(*editor, NumberFormat{}, ui, [this] { ++redraws; }, nullptr);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Osie i poziomy"));
  EXPECT_FALSE(form.SpeedButtonZmien->isEnabled());
  EXPECT_FALSE(form.SpeedButtonUsunAll->isEnabled());
  EXPECT_TRUE(editor->data.AxesLevelsPreview);
  form.EditMin->setText("3");
  form.EditMin->typeKey(kEnter);
  EXPECT_EQ(form.EditMin->text(), "3 m");
  EXPECT_EQ(form.EditMax->text(), "3 m") << "Enter in the lower copies it up";
  form.EditMax->setText("2");
  form.EditMax->typeKey(kEnter);
  EXPECT_EQ(form.EditMax->text(), "3 m") << "an upper below the lower takes the lower";
  form.UpDownMax->click(UpDownButton::Up);
  EXPECT_EQ(form.EditMax->text(), "4 m");
  form.UpDownMax->click(UpDownButton::Down);
  // The first click goes from 4 to 3; this one would give 2, below the lower limit, and is held at
  // 3.
  form.UpDownMax->click(UpDownButton::Down);
  EXPECT_EQ(form.EditMax->text(), "3 m");
  form.UpDownMin->click(UpDownButton::Down);
  EXPECT_EQ(form.EditMin->text(), "2 m");
  EXPECT_EQ(form.EditMax->text(), "2 m");

  // Set without Enter, so the limits are not put in order before the button reads them.
  form.EditMax->setText("1 m");  // "Dodaj" takes a reversed band as it is
  form.EditOpis->setText("Oś A (lewa) i coś jeszcze");
  form.SpeedButtonDodajClick();
  ASSERT_EQ(form.ListBox->count(), 1);
  EXPECT_EQ(form.ListBox->item(0)->text(), "X[2/1] (Oś A (lewa)");
  // The description is cut to ten characters, counted as letters and not as UTF-8 bytes, since "ś"
  // takes two. The last bracket in the list line above belongs to the line's own format.
  EXPECT_EQ(form.bands()[0].description, "Oś A (lewa");
  EXPECT_TRUE(form.SpeedButtonUsunAll->isEnabled());
}

// The list shows 12.3456 as 12,35. Changing just the description must not send the rounded limits
// back into the record, so the numbers read from the file are compared exactly after "OK".
TEST_F(AxesLevelsDialog, OkWritesTheNumbersReadUnchanged) {
  open({{0, 0, 0}, {1234.56, 0, 0}}, 2, [](JobBuilder& b) {
    TAxisLevelRec x;
    x.axis = 1;
    x.minimum = x.maximum = 1234.56;
    x.description = "A";
    b.append("OSI", x);
    TAxisLevelRec z;
    z.axis = 3;
    z.minimum = z.maximum = 12.3456;
    z.description = "Strop";
    b.append("OSI", z);
  });
  TFormOsiePoz form(*editor, NumberFormat{}, ui, [this] { ++redraws; }, nullptr);
  ASSERT_EQ(form.ListBox->count(), 2);
  EXPECT_EQ(form.ListBox->item(1)->text(), "Z[12,35/12,35] (Strop)");
  form.ListBox->setCurrentRow(1);
  // Called by hand after the row is set, to load the band into the edits and enable the change
  // button.
  form.ListBoxClick();
  EXPECT_TRUE(form.RadioButtonZ->isChecked());
  EXPECT_EQ(form.EditOpis->text(), "Strop");
  EXPECT_TRUE(form.SpeedButtonZmien->isEnabled());
  form.EditOpis->setText("Strop 1");
  form.SpeedButtonZmienClick();  // the untouched limits keep every digit
  form.ListBox->setCurrentRow(0);
  form.ListBoxClick();
  EXPECT_EQ(editor->pick.PickedItems, (std::vector<std::int32_t>{0, 1}));
  form.ButtonOKClick();
  auto written = job().typed(files::kOSI).readAll();
  ASSERT_TRUE(written.isOk());
  ASSERT_EQ(written->size(), 2u);
  EXPECT_EQ((*written)[0].minimum, 1234.56);
  EXPECT_EQ((*written)[0].maximum, 1234.56);
  EXPECT_EQ((*written)[1].minimum, 12.3456);
  EXPECT_EQ((*written)[1].description, "Strop 1");
}

// Deleting a single line changes the list and leaves the file to "OK", whereas deleting all of
// them asks first and then removes the file straight away.
TEST_F(AxesLevelsDialog, DeletingEveryLineLeavesNoFile) {
  open({{0, 0, 0}, {1, 0, 0}}, 2, [](JobBuilder& b) {
    TAxisLevelRec x;
    x.axis = 2;
    b.append("OSI", x);
  });
  {
    TFormOsiePoz form(*editor, NumberFormat{}, ui, [this] { ++redraws; }, nullptr);
    form.ListBox->setCurrentRow(0);
    form.ListBoxClick();
    form.SpeedButtonUsunClick();
    EXPECT_EQ(form.ListBox->count(), 0);
    EXPECT_FALSE(form.SpeedButtonUsun->isEnabled());
    EXPECT_TRUE(job().exists("OSI")) << "only \"OK\" writes";
    form.ButtonOKClick();
  }
  // An empty list removes the file instead of leaving one without records.
  EXPECT_FALSE(job().exists("OSI"));
  // Checked outside the scope, because the preview set on opening ends with the dialog.
  EXPECT_FALSE(editor->data.AxesLevelsPreview) << "closed";

  TAxisLevelRec again;
  again.axis = 1;
  // Puts a band back so that the second dialog has something to delete.
  ASSERT_TRUE(job().typed(files::kOSI).rewrite({again}));
  TFormOsiePoz form(*editor, NumberFormat{}, ui, [this] { ++redraws; }, nullptr);
  // Answers are queued before the click that asks. The refusal comes first and has to leave the
  // file in place.
  ui.addAnswer(false);
  form.SpeedButtonUsunAllClick();
  EXPECT_TRUE(job().exists("OSI"));
  ui.addAnswer(true);
  form.SpeedButtonUsunAllClick();
  EXPECT_EQ(ui.messages().back().text, "Usunąć wszystkie osie i poziomy?");
  EXPECT_FALSE(job().exists("OSI")) << "at once";
  EXPECT_EQ(form.ListBox->count(), 0);
}

using CadDialog = JobDialog;

// When the job has nodes, the size comes from the model and cannot be edited: 5 - 1 = 4 m across
// and 6 m up, not the 100 by 50 of the underlay. The axis across the view, Y in projection 2,
// names the third edit.
TEST_F(CadDialog, WithNodesTheWindowIsTheModelInTheProjection) {
  // The model spans 4 m in X, 2 m in Y and 6 m in Z.
  open({{1, 0, 0}, {5, 2, 6}}, 2);
  ASSERT_TRUE(job().typed(files::kCAD).rewrite({{0, 0, 100, 50}}));
  editor->store.header.underlayZ = 3;
  editor->store.header.underlayPickRadius = 0.5f;
  TFormCAD form(*editor, job().path("CAD"), ui, {}, nullptr);
  EXPECT_EQ(form.LabelXk->text(), "Xmax");
  EXPECT_EQ(form.LabelYk->text(), "Zmax");
  EXPECT_EQ(form.LabelZ->text(), "Wsp.Y");
  EXPECT_TRUE(form.EditXk->isReadOnly());
  EXPECT_FALSE(shownIn(form, form.UpDownXk));
  EXPECT_EQ(form.EditXk->text(), "4 m");
  EXPECT_EQ(form.EditYk->text(), "6 m");

  form.EditZ->setText("7");
  form.EditZEnter();
  // One click adds 0.1 to the pick radius, taking it from 0.5 to 0.6.
  form.UpDownR->click(UpDownButton::Up);
  EXPECT_EQ(editor->store.header.underlayZ, 7) << "written at once";
  EXPECT_FLOAT_EQ(editor->store.header.underlayPickRadius, 0.6f);
  // The two values were already in the header while the dialog was open, so cancelling has to
  // restore what was there at the start.
  form.SpeedButtonAnulujClick();
  EXPECT_EQ(editor->store.header.underlayZ, 3) << "\"Anuluj\" puts them back";
  EXPECT_EQ(editor->store.header.underlayPickRadius, 0.5f);
}

TEST_F(CadDialog, UnitWindowAndOkWriteTheUnderlayAndTheHeader) {
  open({}, 3);
  // Without nodes the size comes from these lines, whose largest X and Y are both 100.
  ASSERT_TRUE(job().typed(files::kCAD).rewrite({{40, 30, 40, 100}, {30, 10.5, 70, 10.5}, {0, 0, 100, 0}}));
  TFormCAD form(*editor, job().path("CAD"), ui, {}, nullptr);
  EXPECT_EQ(form.LabelYk->text(), "Ymax");
  EXPECT_FALSE(form.EditXk->isReadOnly());
  EXPECT_EQ(form.EditXk->text(), "100 m");
  EXPECT_TRUE(form.CheckBoxCaly->isChecked());
  EXPECT_FALSE(shownIn(form, form.SpeedButtonZrodlo));
  // The multiplier applies to the original size, not to the size shown. A second pass must
  // therefore give 10 m again and not 1 m.
  for (int twice = 0; twice < 2; ++twice) {
    form.ComboBoxJedn->setCurrentIndex(1);
    form.ApplyUnitMultiplier();
  }
  EXPECT_EQ(form.EditXk->text(), "10 m") << "0,1x twice is still 0.1 of the size";
  EXPECT_EQ(form.EditYk->text(), "10 m");
  // With the whole underlay no longer asked for, the four limits below cut out a window.
  form.CheckBoxCaly->setChecked(false);
  form.EditXp->setText("2 m");
  form.EditYp->setText("1 m");
  form.EditXk->setText("8 m");
  form.EditYk->setText("0,5 m");  // below the lower: the window is [1, 1.1] high
  form.ButtonOKClick();
  const auto written = job().typed(files::kCAD).readAll();
  ASSERT_TRUE(written.isOk());
  // At a tenth of the size the lines run from (4, 3) to (4, 10), from (3, 1.05) to (7, 1.05) and
  // from (0, 0) to (10, 0). The first lies above the window and the last below it.
  ASSERT_EQ(written->size(), 1u) << "only the line at 1.05 crosses the window";
  const TCadSegmentRec& a = (*written)[0];
  // The line is stored relative to the window's lower corner (2, 1): X from 3 - 2 = 1 to 7 - 2 =
  // 5, and Y at 1.05 - 1 = 0.05.
  EXPECT_NEAR(a.x1, 1, 1e-12);
  EXPECT_NEAR(a.y1, 0.05, 1e-12);
  EXPECT_NEAR(a.x2, 5, 1e-12);
  EXPECT_NEAR(a.y2, 0.05, 1e-12);
  auto header = readJobHeader(job().path("OGL"));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->underlayPartial, 1);
  // The corner subtracted from the lines is kept in the header, so their place in the drawing is
  // not lost.
  EXPECT_EQ(header->underlayShiftX, 2);
  EXPECT_EQ(header->underlayShiftY, 1);
  EXPECT_FLOAT_EQ(header->underlayPickRadius, 0.1f);
}

TEST_F(CadDialog, ATypedMultiplierAppliesAtOnceAndEnterRefitsTheView) {
  // 100 m by 50 m in a drawing of 800 by 600 at the fill 0.8.
  open({}, 3, [](JobBuilder& b) { b.header().fillFactor = 0.8f; });
  ASSERT_TRUE(job().typed(files::kCAD).rewrite({{0, 0, 100, 0}, {0, 0, 0, 50}}));
  ViewState& v = editor->view;
  v.area = {0, 0, 800, 600};
  // A known value, so that the checks below can tell whether the view has been fitted again.
  v.FitScale = 1;
  int repaints = 0;
  CadDialogHooks hooks;
  hooks.repaint = [&repaints] { ++repaints; };
  TFormCAD form(*editor, job().path("CAD"), ui, hooks, nullptr);
  // A combo box that is not editable has no line edit and returns null here.
  QLineEdit* typed = form.ComboBoxJedn->lineEdit();
  ASSERT_NE(typed, nullptr) << "a multiplier may be typed";
  typed->clear();
  // "0," is an unfinished number, so the size stays as it was until the 5 makes it 0,5.
  QTest::keyClicks(typed, "0,");
  EXPECT_EQ(form.EditXk->text(), "100 m") << "no multiplier yet";
  QTest::keyClicks(typed, "5");
  EXPECT_EQ(form.EditXk->text(), "50 m") << "applied while typing";
  EXPECT_EQ(form.EditYk->text(), "25 m");
  EXPECT_GT(repaints, 0) << "the main window follows";
  EXPECT_EQ(v.FitScale, 1) << "typing alone keeps the view";

  // Enter also fits the view: 640 / 50 = 12.8 and 480 / 25 = 19.2, so the width decides.
  QTest::keyClick(typed, Qt::Key_Return);
  // 50 m across 800 * 0.8 px, 25 m across 600 * 0.8 px: the smaller fits.
  EXPECT_NEAR(v.FitScale, std::min(800 * 0.8 / 50, 600 * 0.8 / 25), 1e-5);
  // The bounds start inverted, so the first point replaces all four. If no line was drawn they
  // stay that way and the checks below fail.
  int left = 1 << 30, right = -left, top = left, bottom = -left;
  for (const ScreenLine& l : v.CadScreenLines)
    for (const ScreenPoint& p : {l.a, l.b}) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
  EXPECT_NEAR((left + right) / 2.0, 400, 1) << "centred on the underlay's middle";
  EXPECT_NEAR((top + bottom) / 2.0, 300, 1);
  // 50 m at 12.8 px each. Screen points are whole pixels, hence the tolerance of 1.
  EXPECT_NEAR(right - left, 640, 1);

  typed->clear();
  QTest::keyClicks(typed, "0");
  QTest::keyClick(typed, Qt::Key_Return);
  EXPECT_EQ(form.ComboBoxJedn->currentText(), "1x") << "0 puts the unit back";
  EXPECT_EQ(form.EditXk->text(), "100 m");
  // Back at full size the fit is the smaller of 640 / 100 = 6.4 and 480 / 50 = 9.6.
  EXPECT_NEAR(v.FitScale, 6.4, 1e-5);

  // A new upper bound repaints the main window too.
  const int before = repaints;
  form.EditXk->setText("80");
  form.EditXk->typeKey(kEnter);
  EXPECT_EQ(form.EditXk->text(), "80 m");
  EXPECT_GT(repaints, before);
  // Saves a picture of the dialog when the variable names a folder; without it nothing is written.
  if (const char* keep = std::getenv("TARVO_KEEP_PICTURES")) form.grab().save(QString(keep) + "/cad_dialog.png");
}

// The dialog works on the path it is given, here a file apart from the job's own. The button for
// choosing a source shows in this case and is hidden for the job's file.
TEST_F(CadDialog, TurnRewritesTheHandedFile) {
  open({}, 3, [](JobBuilder& b) { b.header().underlayShiftX = 5; });
  const std::filesystem::path staged = folder.path() / "staged.CAD";
  ASSERT_TRUE(TypedFile<TCadSegmentRec>(staged).rewrite({{0, 0, 10, 0}}));
  TFormCAD form(*editor, staged, ui, {}, nullptr);
  EXPECT_TRUE(shownIn(form, form.SpeedButtonZrodlo));
  form.SpeedButtonKatClick();
  const auto turned = TypedFile<TCadSegmentRec>(staged).readAll();
  ASSERT_TRUE(turned.isOk());
  // A quarter turn counter-clockwise takes the end (10, 0) to (0, 10). The shift of 5 in the
  // header does not enter the result. The file is rewritten by the button itself, before any "OK".
  EXPECT_NEAR((*turned)[0].x2, 0, 1e-12);
  EXPECT_NEAR((*turned)[0].y2, 10, 1e-12);
  EXPECT_EQ(form.EditYk->text(), "10 m");
  EXPECT_FALSE(job().exists("CAD")) << "the job's underlay waits for the caller";
}

}  // namespace
}  // namespace tarvo
