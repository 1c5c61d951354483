// A new model begun in "Obszar początkowy": the dialog answered in the
// running editor, then the first click of the drawing.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <cmath>

#include "platform/widgets/numeric_edit.h"
#include "platform/widgets/program_application.h"
#include "vavez/app/tests/editor_fixture.h"
#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

class EditorStartArea : public EditorTest {
 protected:
  // A new plane frame whose start area is answered by `answer`; the kind's
  // tip counts as shown.
  void startFrame(const DialogAnswer& answer, std::string_view word = "Rama2D") {
    settings.RegWriteBool(setup_key::kZure, "Rama2D", true);
    settings.RegWriteBool(setup_key::kZure, "Vodeza", true);
    ModalDialogScript script;
    script.then(answer);
    ASSERT_TRUE(start({job("NOWE"), std::string(word)}));
    EXPECT_EQ(script.answered().value(0), QString::fromUtf8("Obszar początkowy"));
    EXPECT_TRUE(script.unanswered().isEmpty());
  }
  // A click on an empty place of the sketch at the middle of the area,
  // shifted by (dx, dy) pixels.
  void clickMiddle(int dx = 0, int dy = 0) {
    const DrawingArea& a = state().view.area;
    const int x = a.left + a.width / 2 + dx, y = a.top + a.height / 2 + dy;
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, x, y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, x, y);
  }
};

// "?" explains the dialog's own fields; the model kind's tip is not its
// help.
TEST_F(EditorStartArea, QuestionMarkExplainsTheFieldsOfTheDialog) {
  TempFolder install;
  std::filesystem::copy_file(editorPrompterFile(), install.path() / std::string(kEditorPrompterFile));
  settings.RegWriteString(setup_key::kZure, "Miejsce", install.path().string());
  QString caption;
  QStringList lines;
  QStringList controls, choices;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    controls = controlCaptions(d);
    choices = choiceCaptions(d);
    auto* question = d.findChild<QAbstractButton*>("SpeedButtonHelp");
    ASSERT_NE(question, nullptr);
    question->click();
    pressButton(d, "ButtonOK");
  });
  script.then([&](QDialog& help) {
    caption = help.windowTitle();
    if (auto* h = dynamic_cast<TFormHelp*>(&help))
      for (int i = 0; i < h->ListBoxHelp->count(); ++i) lines << h->ListBoxHelp->item(i)->text();
    pressButton(help, "ButtonOk");
  });
  settings.RegWriteBool(setup_key::kZure, "Rama2D", true);
  ASSERT_TRUE(start({job("NOWE"), std::string("Rama2D")}));
  EXPECT_EQ(script.answered().value(0), QString::fromUtf8("Obszar początkowy"));
  EXPECT_EQ(caption, QString::fromUtf8("Porada: Obszar początkowy"));
  const QStringList text = prompterTopicText(editorPrompterFile(), "Obszar początkowy");
  EXPECT_FALSE(text.isEmpty());
  EXPECT_EQ(lines, text);
  // The plane frame's own fields, every option named; of another kind's
  // only the space models' plane group, which the text names as theirs.
  QStringList spaceOnly;
  for (const char* c : {"Pole", "XY", "XZ", "YZ"}) spaceOnly << QString::fromUtf8("Obszar początkowy: \"%1\"").arg(c);
  EXPECT_EQ(captionsMissing("Obszar początkowy", lines, controls), spaceOnly);
  EXPECT_TRUE(lines.join(" ").contains(QString::fromUtf8("W modelu przestrzennym grupa \"Pole\"")));
  EXPECT_EQ(choicesUnnamed("Obszar początkowy", lines, choices), QStringList{});
  EXPECT_FALSE(choices.isEmpty());
}

// "Anuluj" ends the editor by itself, with nothing left of the job: no
// paint is forced here, the window's own next paint closes it.
TEST_F(EditorStartArea, AnulujEndsTheEditorAndLeavesNoFileOfTheJob) {
  startFrame([](QDialog& d) { pressButton(d, "SpeedButtonAnuluj"); });
  EXPECT_TRUE(state().StartCancelled);
  endWithMainWindow(window());
  QTimer stillRunning;
  stillRunning.setSingleShot(true);
  QObject::connect(&stillRunning, &QTimer::timeout, [] { QCoreApplication::exit(7); });
  stillRunning.start(3000);
  EXPECT_EQ(QApplication::exec(), 0) << "the editor still runs";
  EXPECT_FALSE(window().isVisible());
  EXPECT_TRUE(filesInFolder().empty());
}

// The field that has the focus when "Obszar początkowy" opens, clicked
// into (after a help window beside the dialog, say): digits typed replace
// its text instead of following it.
TEST_F(EditorStartArea, DigitsTypedAfterAClickIntoTheFieldWithTheFocusReplaceItsText) {
  std::unique_ptr<QObject> filter(selectWholeTextOnFocus(ensureApplication()));
  startFrame([](QDialog& d) {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(d.focusWidget());
    ASSERT_NE(edit, nullptr);
    const QString before = edit->text();
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    QApplication::processEvents();
    QTest::keyClicks(edit, "12");
    EXPECT_EQ(edit->text(), "12") << "was " << before.toStdString();
    pressButton(d, "SpeedButtonAnuluj");
  });
}

TEST_F(EditorStartArea, APlaneFrameStartsDrawingInXZOnItsGrid) {
  startFrame([](QDialog& d) {
    EXPECT_FALSE(d.findChild<QGroupBox*>("GroupBoxPole")->isVisibleTo(&d));
    EXPECT_FALSE(d.findChild<NumericEdit*>("EditZ")->isEnabled());
    setEditText(d, "EditX", "12 m");
    setEditText(d, "EditY", "6 m");
    d.findChild<QCheckBox*>("CheckBoxSiatka")->click();
    pressButton(d, "ButtonOK");
  });
  EditorState& s = state();
  const TJobHeaderRec& h = s.store.header;
  EXPECT_EQ(h.viewProjection, 2);
  EXPECT_TRUE(s.pending.NewBarsPending && s.pick.PickActive);
  EXPECT_FALSE(s.data.OneBarAtATime) << "continuous drawing";
  EXPECT_TRUE(window().menuItem(MenuItem::BelkiCiagle)->isChecked());
  EXPECT_TRUE(window().menuItem(MenuItem::CofnijKrok)->isVisible());
  EXPECT_EQ(window().menuItem(MenuItem::CofnijKrok)->text(), "Nowa belka");
  EXPECT_FLOAT_EQ(h.gridStepH, 1.2f);
  EXPECT_FLOAT_EQ(h.gridStepV, 0.6f);
  EXPECT_TRUE(s.data.GridSnap);
  EXPECT_TRUE(window().menuItem(MenuItem::SiatkaWybor)->isChecked());
  EXPECT_EQ(s.data.StartAreaWidth, 12);
  EXPECT_EQ(s.data.StartAreaPixels[0], std::lround(12 * s.view.FitScale));
  EXPECT_EQ(s.data.StartAreaPixels[1], std::lround(6 * s.view.FitScale));
  bool grid = false;
  EXPECT_TRUE(settings.RegReadBool(setup_key::kZure, "Siatka", grid));
  EXPECT_TRUE(grid);

  clickMiddle();
  ASSERT_EQ(s.store.header.nodeCount, 1);
  const TNodeRec& n = s.store.node(1);
  EXPECT_NEAR(std::remainder(n.x, 1.2f), 0, 1e-6);
  EXPECT_NEAR(std::remainder(n.z, 0.6f), 0, 1e-6);
  EXPECT_EQ(n.y, 0);
}

TEST_F(EditorStartArea, EachBarIsDrawnAsItIsMadeAndTheRubberBandRunsFromTheLastNode) {
  startFrame([](QDialog& d) {
    setEditText(d, "EditX", "12 m");
    setEditText(d, "EditY", "6 m");
    d.findChild<QCheckBox*>("CheckBoxSiatka")->click();
    pressButton(d, "ButtonOK");
  });
  EditorState& s = state();
  window().show();
  const QImage empty = grabSketch("new_frame_prompt");
  int red = 0;
  for (int x = 0; x < empty.width(); ++x)
    for (int y = 0; y < 20; ++y) {
      const QColor c(empty.pixel(x, y));
      red += c.red() > 150 && c.green() < 80 && c.blue() < 80 ? 1 : 0;
    }
  EXPECT_GT(red, 20) << "the prompt line of an empty model";

  clickMiddle(-150, 0);
  clickMiddle(150, -100);
  ASSERT_EQ(s.store.header.nodeCount, 2);
  ASSERT_EQ(s.store.header.barCount, 1);
  ASSERT_EQ(s.view.NodeScreenPoints.size(), 2u);
  EXPECT_EQ(s.pick.CurrentPrompt, "Wybierz węzeł końcowy");
  const ScreenPoint a = s.view.NodeScreenPoints[0], b = s.view.NodeScreenPoints[1];
  const ScreenPoint cursor{b.x - 150, b.y + 100};  // off the cross-hair's lines through b
  QMouseEvent move(QEvent::MouseMove, QPointF(cursor.x, cursor.y), QPointF(cursor.x, cursor.y), Qt::NoButton,
                   Qt::NoButton, {});
  QApplication::sendEvent(window().PaintBoxSzkic, &move);
  const QImage picture = grabSketch("new_frame_first_bar");
  EXPECT_GT(darkAlong(picture, a, b), 0.8) << "the first bar";
  EXPECT_GT(darkAlong(picture, b, cursor), 0.8) << "the rubber band from the second node";
  EXPECT_LT(darkAlong(picture, {1, 1}, cursor), 0.5) << "no band from the corner";
}

TEST_F(EditorStartArea, ReadingFromFilesOpensTheImportInsteadOfDrawing) {
  int imports = 0;
  services = [&imports](EditorState& s) { s.generalServices.ShowTextImportDialog = [&imports] { ++imports; }; };
  startFrame([](QDialog& d) { pressButton(d, "SpeedButtonPliki"); });
  EXPECT_EQ(imports, 1);
  EXPECT_TRUE(state().StartFromTextFiles);
  EXPECT_FALSE(state().pending.NewBarsPending);
}

TEST_F(EditorStartArea, AnUnderlayNotChosenStartsDrawingWithTheEditsValues) {
  startFrame([](QDialog& d) {
    setEditText(d, "EditX", "8 m");
    // The file dialog that follows is cancelled.
    auto* script = new ModalDialogScript;
    script->then([](QDialog& files) { files.reject(); });
    pressButton(d, "SpeedButtonCAD");
    EXPECT_EQ(script->answered().size(), 1);
    delete script;
  });
  EXPECT_TRUE(state().pending.NewBarsPending);
  EXPECT_EQ(state().data.StartAreaWidth, 8);
}

TEST_F(EditorStartArea, ZeroSizesAndAZeroStepLeaveAFieldAndAGridThatWork) {
  startFrame(
      [](QDialog& d) {
        setEditText(d, "EditX", "0");
        d.findChild<QCheckBox*>("CheckBoxSiatka")->click();
        setEditText(d, "EditdX", "0");
        setEditText(d, "EditdY", "0,5 m");
        pressButton(d, "ButtonOK");
      },
      "Vodeza");
  EditorState& s = state();
  EXPECT_EQ(s.data.StartAreaWidth, 10) << "fitted to a 10 m field";
  EXPECT_TRUE(std::isfinite(s.view.FitScale) && s.view.FitScale > 0);
  EXPECT_EQ(s.data.StartAreaPixels[0], std::lround(10 * s.view.FitScale));
  EXPECT_FLOAT_EQ(s.store.header.gridStepH, 0.5f);
  EXPECT_FLOAT_EQ(s.store.header.gridStepV, 0.5f);
  clickMiddle();
  ASSERT_EQ(s.store.header.nodeCount, 1);
  const TNodeRec& n = s.store.node(1);
  EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
  EXPECT_NEAR(std::remainder(n.x, 0.5), 0, 1e-9);
}

}  // namespace
}  // namespace tarvo::test
