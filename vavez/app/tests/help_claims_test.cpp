// What the help texts say a control or a pick does, which no walk of
// captions can see, held to what the editor does: the inner buttons of the
// fragment by coordinates copy the other field and show the tolerance, and
// the pick of "Odczyt przekroju" opens the window of the bar's section.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "common/core/number_text.h"
#include "common/ui/fragment_dialogs.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

using EditorHelpClaims = InstalledPrompterEditor;

// The text of a topic of the editor's help file, its lines run together.
QString topicText(std::string_view topic) { return prompterTopicText(editorPrompterFile(), topic).join(' ').simplified(); }

// "Xmax" over the minimum's field and "Xmin" over the maximum's copy the
// other field of the row and show "Odchyłka", as the topic says; the outer
// ones put in the model's extreme and hide it.
TEST_F(EditorHelpClaims, TheInnerButtonsOfTheCoordinatesFragmentCopyTheOtherField) {
  const QString text = topicText("Fragment/Współrzędne");
  EXPECT_TRUE(text.contains(QString::fromUtf8("\"Xmax\" przepisuje do niego wartość prawego pola"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("\"Xmin\" przepisuje wartość lewego pola"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromUtf8("pojawia się wtedy pole \"Odchyłka\""))) << text.toStdString();
  restart();
  struct Seen {
    QString min, max;
    bool toleranceShown = false;
  };
  std::vector<Seen> seen;
  const auto look = [&seen](TFormWyborXYZ& d) {
    seen.push_back({d.EditMin[0]->text(), d.EditMax[0]->text(), d.LabelOdch->isVisibleTo(&d) && d.EditOdch[0]->isVisibleTo(&d)});
  };
  ModalDialogScript script;
  script.then([&](QDialog& dialog) {
    auto* d = dynamic_cast<TFormWyborXYZ*>(&dialog);
    ASSERT_NE(d, nullptr);
    look(*d);
    d->EditMax[0]->setText("4 m");
    d->SpeedButtonsAboveMin[1]->click();  // "Xmax" over the minimum
    look(*d);
    d->SpeedButtonsAboveMin[0]->click();  // "Xmin": the model's least X
    look(*d);
    d->EditMin[0]->setText("2 m");
    d->SpeedButtonsAboveMax[0]->click();  // "Xmin" over the maximum
    look(*d);
    d->SpeedButtonsAboveMax[1]->click();  // "Xmax": the model's greatest X
    look(*d);
    dialog.reject();
  });
  QAction* fragment = window().menuItem(MenuItem::FragWspolrzedne);
  ASSERT_TRUE(fragment && fragment->isEnabled());
  fragment->trigger();
  QApplication::processEvents();
  ASSERT_EQ(seen.size(), 5u);
  // The portal frame stands from x = 0 to x = 6 m.
  EXPECT_DOUBLE_EQ(ParseReal(seen[0].min.toStdString()), 0);
  EXPECT_DOUBLE_EQ(ParseReal(seen[0].max.toStdString()), 6);
  EXPECT_FALSE(seen[0].toleranceShown);
  EXPECT_EQ(seen[1].min, "4 m");
  EXPECT_TRUE(seen[1].toleranceShown);
  EXPECT_EQ(seen[2].min, seen[0].min);
  EXPECT_FALSE(seen[2].toleranceShown);
  EXPECT_EQ(seen[3].max, "2 m");
  EXPECT_TRUE(seen[3].toleranceShown);
  EXPECT_EQ(seen[4].max, seen[0].max);
  EXPECT_FALSE(seen[4].toleranceShown);
}

// "Odczyt przekroju": the pick of a bar opens the parameters window of the
// bar's section, titled by its number and name, whose "?" answers with the
// read-out's topic; the prompter says so.
TEST_F(EditorHelpClaims, ThePickOfTheSectionReadOutOpensTheSectionsParameters) {
  restart();
  QAction* prompter = window().menuItem(MenuItem::PokazSuflera);
  if (!prompter->isChecked()) prompter->trigger();
  HelpWalker walker;
  QString opened, title, name;
  walker.during["FormPrzekroj"] = [&](QDialog& d) {
    opened = d.windowTitle();
    if (auto* e = d.findChild<QLineEdit*>("EditOpis")) name = e->text();
  };
  window().menuItemNamed("OdczytPrz")->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(walker.helpShown.contains(QString::fromUtf8("Sufler: Przekrój/Odczyt")))
      << walker.helpShown.join(", ").toStdString();
  const ScreenPoint bar = state().view.BarMidPoints[0];
  QTest::mouseClick(window().PaintBoxSzkic, Qt::LeftButton, {}, QPoint(bar.x, bar.y));
  QApplication::processEvents();
  EXPECT_EQ(opened, QString::fromUtf8("Przekrój nr: 1 (IPE)"));
  EXPECT_EQ(name, "IPE");
  EXPECT_TRUE(walker.helpShown.contains(QString::fromUtf8("Porada: Parametry przekroju")))
      << walker.helpShown.join(", ").toStdString();
  const QString text = topicText("Przekrój/Odczyt");
  EXPECT_TRUE(text.contains(QString::fromUtf8("otwiera się okno parametrów przekroju, w którego tytule są numer i nazwa")))
      << text.toStdString();
}

}  // namespace
}  // namespace tarvo::test
