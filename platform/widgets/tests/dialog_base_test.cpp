/*
 * Runs dialogs derived from TarvoDialog, and the edits and up-down buttons used in them, without a
 * user. A modal dialog blocks its caller, so a ModalDialogScript is set up beforehand and takes
 * one step for each dialog that opens. The tests then read the modal result, the place written
 * back and the script's lists of answered and unanswered dialogs. The control tests need no
 * script: they send keys and clicks directly.
 */
#include "platform/widgets/dialog_base.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {
namespace {

class Widgets : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is built.
  void SetUp() override { ensureApplication(); }
};

// A dialog with the usual "?", "Anuluj" and "OK" buttons and one edit.
struct SmallDialog : TarvoDialog {
  SmallDialog() {
    setWindowTitle("Próba");
    setClientSize(200, 100);
    auto* help = new QPushButton("?", this);
    help->setObjectName("SpeedButtonHelp");
    connectHelpButton(help);
    auto* cancel = new QPushButton("Anuluj", this);
    cancel->setObjectName("ButtonAnuluj");
    QObject::connect(cancel, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("ButtonOK");
    // As the default button, OK would normally be pressed by Enter; the key test relies on this to
    // show that the edit keeps Enter for itself.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
    edit = new NumericEdit(this);
    edit->setObjectName("EditX");
    help->move(0, 60);
    cancel->move(60, 60);
    ok->move(120, 60);
  }
  NumericEdit* edit;
};

TEST_F(Widgets, DialogTakesItsColourFromTheSettings) {
  MemorySettings settings;
  SmallDialog dialog;
  dialog.applyDialogColour(settings);
  EXPECT_EQ(dialog.formColour(), clBtnFace);
  settings.RegWriteString(setup_key::kZuzadozo, "Kolor", "2");
  settings.RegWriteString(setup_key::kZuzadozo, "Green", "100");
  settings.RegWriteString(setup_key::kZuzadozo, "Blue", "zielony");
  dialog.applyDialogColour(settings);
  // Only Green holds a usable number. Red is not set and Blue is not numeric, so both come out as
  // 250.
  EXPECT_EQ(dialog.formColour(), QColor(250, 100, 250));
}

TEST_F(Widgets, ModalResultPlaceAndHelpHook) {
  int helpShown = 0;
  SmallDialog dialog;
  dialog.setHelpHandler([&] { ++helpShown; });
  ModalDialogScript script;
  script
      .then([](QDialog& d) {
        EXPECT_TRUE(setEditText(d, "EditX", "2,5"));
        // Buttons are found by their text, as here, or by their object name, as with ButtonOK
        // below.
        EXPECT_TRUE(pressButton(d, "?"));
        d.move(40, 30);
        EXPECT_TRUE(pressButton(d, "ButtonOK"));
      })
      .thenPress("Anuluj")
      .then([](QDialog& d) { d.close(); });  // the window's close box
  DialogPlace place{10, 20};
  EXPECT_EQ(dialog.showModalAt(place), ModalResult::OK);
  EXPECT_EQ(dialog.edit->text(), "2,5");
  EXPECT_EQ(helpShown, 1);
  // The place works both ways: it opens the dialog and takes the position the dialog had when it
  // closed, here the one set by move.
  EXPECT_EQ(place, (DialogPlace{40, 30}));
  EXPECT_EQ(dialog.showModal(), ModalResult::Cancel);
  EXPECT_EQ(dialog.showModal(), ModalResult::Cancel);
  EXPECT_EQ(script.answered().size(), 3);
  EXPECT_TRUE(script.unanswered().isEmpty());
}

// A place kept from a larger screen, or from a second one no longer there,
// opens the dialog whole on the screen; a place on it is kept.
TEST_F(Widgets, ADialogOpensInsideTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const struct {
    const char* name;
    DialogPlace place;
  } cases[] = {{"right and below", {area.right() + 500, area.bottom() + 400}},
               {"left and above", {area.left() - 3000, area.top() - 200}},
               {"half out at the right", {area.right() - 20, area.top() + 10}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SmallDialog dialog;
    QRect shown;
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      shown = d.geometry();
      pressButton(d, "ButtonOK");
    });
    DialogPlace place = k.place;
    EXPECT_EQ(dialog.showModalAt(place), ModalResult::OK);
    EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in " << area.width() << "x" << area.height();
  }
  SmallDialog dialog;
  // This place lies on the screen, so it must be kept exactly and not merely remain inside.
  dialog.placeAt({area.left() + 30, area.top() + 40});
  EXPECT_EQ(dialog.pos(), area.topLeft() + QPoint(30, 40));
  // Centred on an owner hanging over the screen's corner.
  QWidget owner;
  // The owner's centre is about 100 pixels right of the screen's corner and 50 below it, so plain
  // centring would put the dialog partly outside.
  owner.setGeometry(area.right() - 50, area.bottom() - 50, 300, 200);
  SmallDialog centred;
  centred.centreOn(&owner);
  EXPECT_TRUE(area.contains(QRect(centred.pos(), centred.size())));
}

TEST_F(Widgets, ADialogNobodyAnswersIsClosedAndReported) {
  ModalDialogScript script;
  script.then([](QDialog&) {});  // leaves the dialog open
  SmallDialog first;
  EXPECT_EQ(first.showModal(), ModalResult::Cancel);
  SmallDialog second;
  EXPECT_EQ(second.showModal(), ModalResult::Cancel);  // script used up
  // Both are listed by window title: the first had a step that left it open, the second had no
  // step left.
  EXPECT_EQ(script.unanswered(), QStringList({"Próba", "Próba"}));
}

TEST_F(Widgets, NumericEditPassesKeysThroughItsHandler) {
  SmallDialog dialog;
  int enters = 0;
  // The handler changes the key in place, and '\0' drops it. Typing 1a.5 therefore gives 1,
  // nothing, a comma and 5.
  dialog.edit->setKeyPressHandler([&](char& key) {
    if (key == 13) ++enters;
    if (key == 'a' || key == '\0') key = '\0';
    if (key == '.') key = ',';
  });
  dialog.show();
  dialog.edit->setFocus();
  QTest::keyClicks(dialog.edit, "1a.5");
  // A char cannot hold this letter, which takes two bytes in UTF-8; the text must stay as it was.
  QKeyEvent polishLetter(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("ż"));
  QApplication::sendEvent(dialog.edit, &polishLetter);
  EXPECT_EQ(dialog.edit->text(), "1,5");
  QTest::keyClick(dialog.edit, Qt::Key_Backspace);
  EXPECT_EQ(dialog.edit->text(), "1,");
  // Enter goes to the handler, not to the dialog's default button.
  QTest::keyClick(dialog.edit, Qt::Key_Return);
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.modalResult(), ModalResult::None);
  dialog.edit->typeKey('7');
  EXPECT_EQ(dialog.edit->text(), "1,7");
}

TEST_F(Widgets, UpDownStepsItsEditWithinTheRange) {
  QLineEdit edit;
  UpDown upDown;
  std::vector<UpDownButton> clicks;
  upDown.setRange(-3, 2);
  upDown.setAssociate(&edit);
  upDown.setClickHandler([&](UpDownButton b) { clicks.push_back(b); });
  edit.setText("1");
  upDown.upButton()->click();
  EXPECT_EQ(edit.text(), "2");
  upDown.click(UpDownButton::Up);
  EXPECT_EQ(edit.text(), "2");
  // The text is changed behind the control's back. Two steps down must start from this -2 and stop
  // at -3; from the earlier position 2 they would end at 0.
  edit.setText("-2");
  upDown.click(UpDownButton::Down);
  upDown.click(UpDownButton::Down);
  EXPECT_EQ(edit.text(), "-3");
  EXPECT_EQ(upDown.position(), -3);
  // Clicks at a limit count too: two of the four changed nothing, yet the handler was called for
  // each.
  EXPECT_EQ(clicks.size(), 4u);
  EXPECT_EQ(clicks[0], UpDownButton::Up);
  EXPECT_EQ(clicks[3], UpDownButton::Down);
}

}  // namespace
}  // namespace tarvo
