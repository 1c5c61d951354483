#include "common/ui/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>

#include "common/ui/message_box_user_interface.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class MessageBox : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
};

QColor pixelOf(QWidget& widget, QPoint at) { return widget.grab().toImage().pixelColor(at); }

TEST_F(MessageBox, PanelAndTypeColoursPerTitleWordAndProgram) {
  using P = SuiteProgram;
  struct Case {
    P program;
    const char* title;
    QColor panel, type;
  };
  const Case cases[] = {
      {P::Vavez, "BŁĄD", clRed, clYellow},         {P::Vavez, "INFORMACJA", clLime, clBlack},
      {P::Vavez, "UWAGA", clYellow, clMaroon},      {P::Vavez, "PYTANIE", clAqua, clNavy},
      {P::Vavez, "Inny", clAqua, clNavy},           {P::Postra, "UWAGA", clYellow, clMaroon},
      {P::Postra, "PYTANIE", clAqua, clNavy},       {P::Kalkor, "BŁĄD", clRed, clYellow},
      {P::Kalkor, "UWAGA", clLime, clBlack},        {P::Kalkor, "PYTANIE", clYellow, clMaroon},
      {P::Kalkor, "INFORMACJA", clAqua, clNavy},    {P::Hubra, "UWAGA", clLime, clBlack},
      {P::Hubra, "PYTANIE", clYellow, clMaroon},    {P::Hubra, "Inny", clAqua, clNavy},
  };
  for (const Case& c : cases) {
    TFormMojBlad form({c.program, nullptr, nullptr});
    form.prepare(QString::fromUtf8(c.title), "Tekst", "Druga linia", "OK", "");
    EXPECT_EQ(form.PanelOpis->palette().color(QPalette::Window), c.panel) << c.title << int(c.program);
    EXPECT_EQ(form.PanelOpis->palette().color(QPalette::WindowText), c.type) << c.title;
    EXPECT_EQ(form.Label1->palette().color(QPalette::WindowText), c.type) << c.title;
    // As drawn: the panel's face, away from the text.
    EXPECT_EQ(pixelOf(form, {20, 20}), c.panel) << c.title << int(c.program);
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.title));
  }
}

TEST_F(MessageBox, FormColourFromSettingsExceptInTheLauncher) {
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZuzadozo, "Kolor", "2");
  settings.RegWriteString(setup_key::kZuzadozo, "Red", "10");
  TFormMojBlad vavez({SuiteProgram::Vavez, &settings, nullptr});
  TFormMojBlad kalkor({SuiteProgram::Kalkor, &settings, nullptr});
  TFormMojBlad hubra({SuiteProgram::Hubra, &settings, nullptr});
  for (TFormMojBlad* form : {&vavez, &kalkor, &hubra}) form->prepare("UWAGA", "Tekst", "", "OK", "Nie");
  EXPECT_EQ(pixelOf(vavez, {430, 60}), QColor(10, 250, 250));
  EXPECT_EQ(pixelOf(kalkor, {430, 60}), QColor(10, 250, 250));
  EXPECT_EQ(pixelOf(hubra, {430, 60}), clBtnFace);
  EXPECT_EQ(vavez.SpeedButtonTak->objectName(), "SpeedButtonTak");
  EXPECT_EQ(kalkor.SpeedButtonTak->objectName(), "ButtonTak");
  EXPECT_EQ(hubra.SpeedButtonTak->objectName(), "SpeedButtonNie");
  EXPECT_EQ(vavez.ButtonOK->toolTip(), "Zamykanie okna i kontunuacja działań");
  EXPECT_TRUE(kalkor.ButtonOK->toolTip().isEmpty());
}

TEST_F(MessageBox, SectionProgramVariant) {
  MemorySettings settings;
  settings.RegWriteString(setup_key::kZure, "Kolor", "2");
  settings.RegWriteString(setup_key::kZure, "Green", "20");
  struct Case {
    const char* title;
    QColor panel, type;
  };
  for (const Case& c : {Case{"BŁĄD", clRed, clYellow}, Case{"UWAGA", clLime, clBlack},
                        Case{"PYTANIE", clYellow, clMaroon}, Case{"INFORMACJA", clAqua, clNavy}}) {
    TFormMojBlad form({SuiteProgram::Deded, &settings, nullptr});
    EXPECT_TRUE(form.Label1->text().isEmpty());
    form.prepare(QString::fromUtf8(c.title), "Tekst", "", "OK", "Nie");
    EXPECT_EQ(form.PanelOpis->palette().color(QPalette::Window), c.panel) << c.title;
    EXPECT_EQ(form.PanelOpis->palette().color(QPalette::WindowText), c.type) << c.title;
    EXPECT_EQ(pixelOf(form, {430, 60}), QColor(250, 20, 250));  // the "ZURE" colour
    EXPECT_TRUE(form.ButtonOK->toolTip().isEmpty());
  }

  // Centred on the screen, not on its owner; the second line whole.
  QWidget owner;
  owner.setGeometry(0, 0, 200, 100);
  QPoint centre;
  QString second;
  ModalDialogScript script;
  script.then([&](QDialog& dialog) {
    centre = dialog.frameGeometry().center();
    second = dialog.findChild<QLabel*>("Label1")->text();
    pressButton(dialog, "ButtonOK");
  });
  EXPECT_TRUE(ShowMessageBox({SuiteProgram::Deded, &settings, &owner}, "BŁĄD", "Przekrój nie jest obliczony",
                             QString(45, 'x'), "OK", ""));
  EXPECT_EQ(second, QString(45, 'x'));
  const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // Within the rounding of odd sizes, and far from the owner's centre.
  EXPECT_LE((centre - screenCentre).manhattanLength(), 4);
  EXPECT_GT((centre - owner.frameGeometry().center()).manhattanLength(), 100);
}

TEST_F(MessageBox, SecondLineOf38CharactersIsCentredAndALongerOneShownWhole) {
  const QString exact = QString::fromUtf8("Przenieść do układu XZ? ąęł 1234567890");  // 38
  ASSERT_EQ(exact.size(), 38);
  TFormMojBlad form({SuiteProgram::Vavez, nullptr, nullptr});
  form.prepare("PYTANIE", "Zadanie w starej postaci", exact, "Tak", "Nie");
  EXPECT_EQ(form.Label1->text(), exact);
  const int width = QFontMetrics(form.Label1->font()).horizontalAdvance(exact);
  EXPECT_EQ(form.Label1->x(), 385 / 2 - width / 2);
  EXPECT_EQ(form.Label1->y(), 79);
  // One character more and nothing is lost.
  form.prepare("PYTANIE", "Zadanie w starej postaci", exact + "!", "Tak", "Nie");
  EXPECT_EQ(form.Label1->text(), exact + "!");
  form.prepare("INFORMACJA", "Tekst", "", "OK", "");
  form.show();
  EXPECT_FALSE(form.Label1->isVisible());
  EXPECT_FALSE(form.SpeedButtonTak->isVisible());
  EXPECT_EQ(form.ButtonOK->text(), "OK");
}

// What the panel needs for its text at its font, within its text area.
QRect neededFor(const QLabel& panel) {
  const QRect area = panel.contentsRect();
  return QFontMetrics(panel.font())
      .boundingRect(QRect(0, 0, area.width(), 10 * area.height()), Qt::TextWordWrap, panel.text());
}

TEST_F(MessageBox, NothingIsCutOffAndAPathIsShownWhole) {
  const QString path = "/home/uzytkownik/programy/tarvo/instalacja/wersja-2/postra";
  TFormMojBlad form({SuiteProgram::Kalkor, nullptr, nullptr});

  form.prepare("BŁĄD", "Nie można uruchomić programu", path, "OK", "");
  EXPECT_EQ(QString(form.Label1->text()).remove(QChar(0x200B)), path);
  EXPECT_TRUE(form.PanelOpis->rect().contains(form.Label1->geometry()));
  EXPECT_LE(neededFor(*form.PanelOpis).height(), form.PanelOpis->contentsRect().height());
  EXPECT_LE(form.PanelOpis->contentsRect().bottom(), 79) << "the text stands above the second line";

  // A long text with a path in it wraps, also inside the path, and keeps
  // every character.
  const QString text = "Nie można uruchomić programu " + path + ": brak pliku programu";
  form.prepare("BŁĄD", text, "", "OK", "");
  EXPECT_EQ(QString(form.PanelOpis->text()).remove(QChar(0x200B)), text);
  const QRect needed = neededFor(*form.PanelOpis);
  EXPECT_LE(needed.height(), form.PanelOpis->contentsRect().height());
  EXPECT_LE(needed.width(), form.PanelOpis->contentsRect().width());

  // A text that fits keeps the full size of type.
  form.prepare("PYTANIE", "Przerwać obliczenia?", "", "Tak", "Nie");
  EXPECT_EQ(form.PanelOpis->font().pixelSize(), 17);
  EXPECT_EQ(form.PanelOpis->text(), "Przerwać obliczenia?");
  // A second line without a path keeps its 38 characters, whole.
  form.prepare("UWAGA", "Tekst", QString(38, 'W'), "OK", "");
  EXPECT_EQ(form.Label1->text(), QString(38, 'W'));
  EXPECT_TRUE(form.PanelOpis->rect().contains(form.Label1->geometry()));
}

// What a wrapping label needs for its text at its font and width.
QRect wrappedNeed(const QLabel& label) {
  const QRect area = label.contentsRect();
  return QFontMetrics(label.font())
      .boundingRect(QRect(0, 0, area.width(), 100 * label.height() + 1000), Qt::TextWordWrap, label.text());
}

// Long messages grow the box: every character stays, each label holds what
// its text needs, the buttons stand right of the panel, and the dialog is
// no larger than the screen.
TEST_F(MessageBox, ALongMessageGrowsTheBoxUpToTheScreen) {
  const QString line = QString::fromUtf8(
      "schemat %1: sił 4, razem 366,67 kN poza modelem, siły ruchome między węzłami prętów pominięto");
  const QString three = line.arg(1) + "\n" + line.arg(2) + "\n" + line.arg(3);
  QString wagons;
  for (int k = 1; k <= 12; ++k) wagons += QString::fromUtf8("schemat %1: sił 1, razem 93,00 kN; ").arg(k);
  QString flood;
  for (int k = 0; k < 400; ++k) flood += line.arg(k) + "\n";
  struct Case {
    const char* what;
    QString text, second;
  };
  const Case cases[] = {{"three long lines", three, ""},
                        {"a long second line", QString::fromUtf8("Siły na torze poza modelem pominięto"), wagons},
                        {"both", three, wagons},
                        {"more than a screen", flood, ""}};
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormMojBlad form({SuiteProgram::Postra, nullptr, nullptr});
    form.prepare("UWAGA", c.text, c.second, "OK", "");
    form.show();
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      form.grab().save(QString::fromUtf8(folder) + "/message_" + QString::fromUtf8(c.what).replace(' ', '_') + ".png");
    EXPECT_LE(form.frameGeometry().width(), screen.width());
    EXPECT_LE(form.frameGeometry().height(), screen.height());
    EXPECT_GE(form.ButtonOK->x(), form.PanelOpis->geometry().right());
    EXPECT_TRUE(form.rect().contains(form.ButtonOK->geometry()));
    EXPECT_EQ(QString(form.PanelOpis->text()).remove(QChar(0x200B)), c.text);
    const QRect needed = wrappedNeed(*form.PanelOpis);
    if (c.second.isEmpty() && c.text != flood) EXPECT_EQ(form.PanelOpis->font().pixelSize(), 17);
    if (c.text == flood) continue;  // smaller type, and what the screen holds
    EXPECT_LE(needed.width(), form.PanelOpis->contentsRect().width());
    EXPECT_LE(needed.height(), form.PanelOpis->contentsRect().height());
    // Wider first: long lines are not stacked in the narrow panel.
    EXPECT_GT(form.PanelOpis->width(), 385);
    if (c.second.isEmpty()) continue;
    EXPECT_TRUE(form.Label1->isVisible());
    EXPECT_EQ(QString(form.Label1->text()).remove(QChar(0x200B)), c.second);
    EXPECT_LE(wrappedNeed(*form.Label1).height(), form.Label1->height());
    EXPECT_TRUE(form.PanelOpis->rect().contains(form.Label1->geometry()));
    EXPECT_LE(form.PanelOpis->contentsRect().bottom(), form.Label1->y()) << "the text stands above the second line";
  }
}

TEST_F(MessageBox, ResultIsTrueOnlyForTheConfirmingButton) {
  ModalDialogScript script;
  bool secondHidden = false;
  script.thenPress("Tak")
      .thenPress("Nie")
      .then([](QDialog& d) { d.close(); })  // the window's close box
      .then([&](QDialog& d) {
        secondHidden = !static_cast<TFormMojBlad&>(d).SpeedButtonTak->isVisible();
        pressButton(d, "OK");
      });
  const MessageBoxContext context{SuiteProgram::Vavez, nullptr, nullptr};
  EXPECT_TRUE(ShowMessageBox(context, "PYTANIE", "Przerwać obliczenia?", "", "Tak", "Nie"));
  EXPECT_FALSE(ShowMessageBox(context, "PYTANIE", "Przerwać obliczenia?", "", "Tak", "Nie"));
  EXPECT_FALSE(ShowMessageBox(context, "PYTANIE", "Przerwać obliczenia?", "", "Tak", "Nie"));
  EXPECT_TRUE(ShowMessageBox(context, "BŁĄD", "Brak pliku: ", "JOB.PRS", "OK", ""));
  EXPECT_TRUE(secondHidden);
  EXPECT_EQ(script.answered(), QStringList({"PYTANIE", "PYTANIE", "PYTANIE", "BŁĄD"}));
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST_F(MessageBox, LibraryMessagesReachTheMessageBox) {
  ModalDialogScript script;
  QString shownText, shownSecond;
  script.then([&](QDialog& d) {
    auto& form = static_cast<TFormMojBlad&>(d);
    shownText = form.PanelOpis->text();
    shownSecond = form.Label1->text();
    pressButton(d, "Nie");
  });
  MessageBoxUserInterface ui({SuiteProgram::Postra, nullptr, nullptr});
  EXPECT_FALSE(askQuestion(ui, "Brak podparcia poziomego", "Kontynuować?"));
  EXPECT_EQ(shownText, "Brak podparcia poziomego");
  EXPECT_EQ(shownSecond, QString::fromUtf8("Kontynuować?"));
}

}  // namespace
}  // namespace tarvo
