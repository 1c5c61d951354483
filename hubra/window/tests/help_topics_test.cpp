// Every help topic of the launcher held to the window it explains: each
// button of the main window is used with "M" pressed, and the "?" of the
// main window and of every dialog that opens (each page of "Konfiguracja")
// is pressed. A topic quotes only captions of its window and names every
// group, option, check box and button the window shows in any state.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "hubra/core/help_texts.h"
#include "hubra/window/help_window.h"
#include "hubra/window/tests/konfig_fixture.h"
#include "platform/widgets/link_button.h"
#include "tests/support/help_states.h"

namespace tarvo::hubra {
namespace {

using test::KonfigTest;
using tarvo::test::captionsMissing;
using tarvo::test::controlCaption;
using tarvo::test::controlCaptions;
using tarvo::test::controlsUnexplained;
using tarvo::test::Shown;
using tarvo::test::usableCaptionsOfEveryState;

// What a "?" showed, with what its window offers.
struct TopicMet {
  QString where;  // the window, a page of "Konfiguracja" after a "/"
  QString topic;
  QStringList lines;
  QStringList usable;       // in any state
  QStringList allControls;  // shown or not
};

// Presses the "?" of every launcher dialog shown while it lives, and of
// each page of "Konfiguracja"; reads and closes the help windows, closes
// menus and cancels every other window.
class LauncherHelpWalk : public QObject {
 public:
  LauncherHelpWalk() { ensureApplication().installEventFilter(this); }
  ~LauncherHelpWalk() override { qApp->removeEventFilter(this); }
  LauncherHelpWalk(const LauncherHelpWalk&) = delete;
  LauncherHelpWalk& operator=(const LauncherHelpWalk&) = delete;

  std::vector<TopicMet> met;
  QStringList withoutHelp;

  // The "?" of a window: the topic its help window showed, if one did.
  bool ask(QWidget& window, const QString& where) {
    QAbstractButton* question = nullptr;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
      if (b->text() == "?" && b->isVisibleTo(&window) && b->isEnabled()) question = b;
    TopicMet m{where, {}, {}, usableCaptionsOfEveryState(window), controlCaptions(window, Shown::All)};
    shown_.clear();
    if (question) question->click();
    if (shown_.isEmpty() || !question) {
      withoutHelp << where;
      return false;
    }
    m.topic = shown_.mid(shown_.indexOf(": ") + 2);
    m.lines = lines_;
    met.push_back(m);
    return true;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      QTimer::singleShot(0, menu, [menu] { menu->close(); });
      return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->property("launcherWalked").toBool()) return false;
    dialog->setProperty("launcherWalked", true);
    QPointer<QDialog> target(dialog);
    if (auto* help = dynamic_cast<TFormHelp*>(dialog)) {
      shown_ = help->windowTitle();
      lines_.clear();
      for (int i = 0; i < help->ListBoxTekst->count(); ++i) lines_ << help->ListBoxTekst->item(i)->text();
      QTimer::singleShot(0, help, [help] {
        // A look at the texts as the user reads them.
        if (const char* folder = std::getenv("TARVO_PICTURES")) {
          QString name = help->windowTitle();
          name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
          help->grab().save(QString::fromUtf8(folder) + "/launcher_help_" + name + ".png");
        }
        help->ButtonOk->click();
      });
    } else if (dynamic_cast<TarvoDialog*>(dialog)) {
      QTimer::singleShot(0, dialog, [this, target] { walk(target); });
    } else {
      QTimer::singleShot(0, dialog, [target] {
        if (target) target->reject();
      });
    }
    return false;
  }

 private:
  void walk(const QPointer<QDialog>& target) {
    if (!target) return;
    const QString title = controlCaption(target->windowTitle());
    if (auto* konfig = dynamic_cast<TFormKonfig*>(target.data())) {
      QTabWidget* pages = konfig->PageControlKonfig;
      for (int i = 0; i < pages->count() && target; ++i) {
        pages->setCurrentIndex(i);
        ask(*konfig, title + "/" + controlCaption(pages->tabText(i)));
      }
      if (target) konfig->SpeedButtonAnulujClick();
      return;
    }
    ask(*target, title);
    if (target) target->reject();
  }

  QString shown_;
  QStringList lines_;
};

class LauncherHelpTopics : public KonfigTest {
 protected:
  void SetUp() override {
    KonfigTest::SetUp();
    std::filesystem::copy_file(std::filesystem::path(TARVO_DATA_FOLDER) / kHelpFileName, folder_ / kHelpFileName);
    // Nine jobs' sketches: the job list shows its paging buttons.
    QImage sketch(150, 150, QImage::Format_RGB32);
    sketch.fill(Qt::white);
    for (int k = 1; k <= 9; ++k)
      ASSERT_TRUE(sketch.save(QString::fromStdString((folder_ / ("ZADANIE" + std::to_string(k) + ".BMP")).string()), "BMP"));
  }
};

TEST_F(LauncherHelpTopics, EveryTopicNamesTheControlsOfItsWindowAndNoOther) {
  auto window = startedWindow(true);
  window->show();
  LauncherHelpWalk walk;
  // The main window as it stands, "M" pressed: all its buttons shown.
  ASSERT_TRUE(walk.ask(*window, "Tarvo"));
  // Every button of the task groups but those that leave for a browser or
  // a mail program.
  for (QToolButton* t : window->findChildren<QToolButton*>()) {
    auto* b = dynamic_cast<LinkButton*>(t);
    if (!b || b == window->SpeedButtonUwagi || !b->isVisible() || !b->isEnabled()) continue;
    b->click();
    QApplication::processEvents();
  }
  QStringList where;
  QStringList faults;
  for (const TopicMet& m : walk.met) {
    where << m.where + ": " + m.topic;
    faults << captionsMissing(m.where, m.lines, m.allControls + m.usable) << controlsUnexplained(m.topic, m.lines, m.usable);
  }
  // The main window, the job list, the new job and the five pages of
  // "Konfiguracja".
  EXPECT_GE(walk.met.size(), 8u) << where.join(", ").toStdString();
  for (const char* topic : {"Opis", "Lista", "Vodeza", "Drukarka", "Ekran", "Archiwizer", "Kolory map", "Ogólne"})
    EXPECT_TRUE(where.join("|").contains(QString::fromUtf8(": ") + QString::fromUtf8(topic)))
        << topic << " in " << where.join(", ").toStdString();
  EXPECT_EQ(faults, QStringList{}) << faults.join("\n").toStdString();
  std::cout << "Topics met: " << where.join(", ").toStdString() << "\n"
            << "Without help: " << walk.withoutHelp.join(", ").toStdString() << "\n";
}

}  // namespace
}  // namespace tarvo::hubra
