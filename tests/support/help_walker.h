#pragma once
// Walks the "?" of every dialog a window opens during a test: each dialog of
// the suite that is shown gets its help pressed once and is then cancelled;
// the help window that opens is read and closed; popup menus close at once,
// and other dialogs (file, print, message) are cancelled. So a test can run
// every command of a window and find every dialog whose "?" finds no text.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QByteArray>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <filesystem>
#include <functional>
#include <algorithm>
#include <utility>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "common/ui/message_box.h"
#include "common/ui/prompter_file.h"
#include "common/ui/prompter_window.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::test {

// Every help window a walk met over the run of the tests: the suite of the
// test that met it and its topic.
inline std::vector<std::pair<QString, QString>>& helpTopicsMetInRun() {
  static std::vector<std::pair<QString, QString>> met;
  return met;
}

// A caption as a text quotes it: without its accelerator mark, its blanks
// run together as a line break in a text runs them.
inline QString controlCaption(QString text) { return text.remove(QChar('&')).simplified(); }

// Which controls of a window count: all it has, or those the user sees
// (a hidden control is one another model kind, program or use shows).
enum class Shown { All, Visible };

inline bool seenIn(const QWidget& window, const QWidget* control, Shown shown = Shown::Visible) {
  return shown == Shown::All || control->isVisibleTo(&window) || !window.isVisible();
}

// The captions of a window's own controls: buttons, labels, group boxes,
// pages and the items of its lists, and its title.
inline QStringList controlCaptions(const QWidget& window, Shown shown = Shown::Visible) {
  QStringList out{controlCaption(window.windowTitle())};
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (seenIn(window, b, shown)) out << controlCaption(b->text());
  for (const QLabel* l : window.findChildren<QLabel*>())
    if (seenIn(window, l, shown)) out << controlCaption(l->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (seenIn(window, g, shown)) out << controlCaption(g->title());
  for (const QTabWidget* t : window.findChildren<QTabWidget*>())
    if (seenIn(window, t, shown))
      for (int i = 0; i < t->count(); ++i) out << controlCaption(t->tabText(i));
  for (const QComboBox* c : window.findChildren<QComboBox*>())
    if (seenIn(window, c, shown))
      for (int i = 0; i < c->count(); ++i) out << controlCaption(c->itemText(i));
  for (const QListWidget* l : window.findChildren<QListWidget*>())
    if (seenIn(window, l, shown))
      for (int i = 0; i < l->count(); ++i) out << controlCaption(l->item(i)->text());
  out.removeAll(QString());
  out.removeDuplicates();
  return out;
}

// The choices a window offers, as the user sees them: the titles of its
// group boxes and the captions of the radio buttons and check boxes that
// stand outside a group (a group's title stands for those in it). A text
// that explains the window names each of them.
inline QStringList choiceCaptions(const QWidget& window) {
  QStringList out;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (seenIn(window, b) && (qobject_cast<const QRadioButton*>(b) || qobject_cast<const QCheckBox*>(b)) &&
        !qobject_cast<const QGroupBox*>(b->parentWidget()))
      out << controlCaption(b->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (seenIn(window, g)) out << controlCaption(g->title());
  // A single letter or sign (an axis, a sign of a component) is read from
  // its row, not quoted.
  out.removeIf([](const QString& c) { return c.size() < 2; });
  out.removeDuplicates();
  return out;
}

// The captions of the labels that name a text edit beside or above them
// (a description, a name) the user types in: the label is all the user
// reads of the edit, so a text that explains the window names it. A
// numeric edit's label names a value the text speaks of in its own words.
inline QStringList textEditLabels(const QWidget& window, Shown shown = Shown::Visible) {
  QStringList out;
  for (const QLineEdit* e : window.findChildren<QLineEdit*>()) {
    if (e->metaObject() != &QLineEdit::staticMetaObject || e->isReadOnly() || !seenIn(window, e, shown)) continue;
    const QRect edit = e->geometry();
    const QLabel* nearest = nullptr;
    int gap = 16;
    for (const QLabel* l : e->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!seenIn(window, l, shown)) continue;
      const QRect label = l->geometry();
      const bool beside = std::abs(label.center().y() - edit.center().y()) <= 8 && label.right() <= edit.left() + 2;
      const bool above = std::abs(label.left() - edit.left()) <= 8 && label.bottom() <= edit.top() + 4;
      const int d = beside ? edit.left() - label.right() : above ? edit.top() - label.bottom() : gap;
      if ((beside || above) && d < gap) gap = d, nearest = l;
    }
    if (nearest) out << controlCaption(nearest->text());
  }
  return out;
}

// "M", the latching button that shows a window's full range, changes what
// the window shows: a text names it as it names a check box. Other single
// letters name an axis or a sign, read from their row.
inline bool letterSwitch(const QAbstractButton* b) {
  return qobject_cast<const QToolButton*>(b) && b->isCheckable() && controlCaption(b->text()) == "M";
}

// The closing and help buttons every dialog has: a text need not name them.
inline bool everyDialogHas(const QString& caption) {
  return caption == "OK" || caption == "Anuluj" || caption == "?";
}

// The controls a text that explains the window names, as the user sees
// them: the titles of its groups and pages, its options and check boxes
// (inside groups too) and the buttons that act in it.
inline QStringList usableCaptions(const QWidget& window) {
  QStringList out, letters;
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (seenIn(window, b)) (letterSwitch(b) ? letters : out) << controlCaption(b->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (seenIn(window, g)) out << controlCaption(g->title());
  for (const QTabWidget* t : window.findChildren<QTabWidget*>())
    if (seenIn(window, t))
      for (int i = 0; i < t->count(); ++i) out << controlCaption(t->tabText(i));
  out << textEditLabels(window);
  out.removeIf([](const QString& c) { return c.size() < 2 || everyDialogHas(c); });
  out << letters;
  out.removeDuplicates();
  return out;
}

// The titles of the window's shown groups.
inline QStringList groupTitles(const QWidget& window) {
  QStringList out;
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (seenIn(window, g)) out << controlCaption(g->title());
  out.removeAll(QString());
  return out;
}
// The window's options (radio buttons, those another model kind shows too)
// with the group each stands in, by its name and title ("" outside one).
inline std::map<QString, QStringList> optionsByGroup(const QWidget& window) {
  std::map<QString, QStringList> out;
  for (const QRadioButton* r : window.findChildren<QRadioButton*>()) {
    const auto* g = qobject_cast<const QGroupBox*>(r->parentWidget());
    out[controlCaption(r->text())] << (g ? g->objectName() + "|" + controlCaption(g->title()) : QString());
  }
  return out;
}

// What the states of a dialog show beyond its opening state: each group
// title a choice brings, with the captions of the choices that bring it,
// and the titles shown as it opens; and the options it shows by group.
struct StatesSeen {
  QStringList openingGroups;
  std::map<QString, QStringList> groupShownBy;
  std::map<QString, QStringList> options;
  void addOptions(const QWidget& window) {
    for (auto& [option, groups] : optionsByGroup(window)) {
      options[option] << groups;
      options[option].removeDuplicates();
    }
  }
};

// Each state of a window a user reaches by its choices: every page of its
// tab widgets, every option, every check box and button that stays down
// toggled, every item of its lists of choice. `look` is called in the
// opening state (with "") and after each change, with the caption of the
// choice just made (an option, a box, a page, an item); a control a change
// shows is tried in its turn. The changes are undone at the end, last
// first, so the window stands as it opened.
inline void walkStates(QWidget& window, const std::function<void(const QString& change)>& look) {
  QPointer<QWidget> guard(&window);
  struct Undo {
    QPointer<QWidget> control;
    std::function<void()> undo;
  };
  std::vector<Undo> undo;
  std::vector<const QObject*> tried;
  const auto settle = [&](const QString& change) {
    QApplication::processEvents();
    if (guard) look(controlCaption(change));
  };
  const auto usable = [&](const QWidget* w) {
    return w->isVisibleTo(&window) && w->isEnabled() &&
           std::find(tried.begin(), tried.end(), w) == tried.end();
  };
  look(QString());
  // A bound on the changes, for a window whose changes show new controls
  // without end.
  for (int round = 0; round < 4 && guard && tried.size() < 300; ++round) {
    std::vector<QPointer<QWidget>> fresh;
    for (QWidget* w : window.findChildren<QWidget*>())
      if ((qobject_cast<QTabWidget*>(w) || qobject_cast<QRadioButton*>(w) ||
           (qobject_cast<QAbstractButton*>(w) && static_cast<QAbstractButton*>(w)->isCheckable()) ||
           qobject_cast<QComboBox*>(w) || (qobject_cast<QGroupBox*>(w) && static_cast<QGroupBox*>(w)->isCheckable())) &&
          usable(w))
        fresh.emplace_back(w);
    if (fresh.empty()) break;
    for (const QPointer<QWidget>& w : fresh) {
      if (!guard) return;
      if (!w || !w->isVisibleTo(&window) || !w->isEnabled()) continue;
      tried.push_back(w.data());
      if (auto* t = qobject_cast<QTabWidget*>(w.data())) {
        const int at = t->currentIndex();
        for (int i = 0; i < t->count() && guard && w; ++i) {
          t->setCurrentIndex(i);
          settle(t->tabText(i));
        }
        if (guard && w) t->setCurrentIndex(at);
      } else if (auto* r = qobject_cast<QRadioButton*>(w.data())) {
        if (r->isChecked()) continue;
        QPointer<QRadioButton> was;
        for (QRadioButton* other : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
          if (other->isChecked()) was = other;
        r->click();
        settle(r->text());
        undo.push_back({w, [was] {
                          if (was) was->click();
                        }});
      } else if (auto* c = qobject_cast<QAbstractButton*>(w.data())) {
        c->click();
        settle(c->text());
        undo.push_back({w, [c] { c->click(); }});
      } else if (auto* g = qobject_cast<QGroupBox*>(w.data())) {
        g->setChecked(!g->isChecked());
        settle(g->title());
        undo.push_back({w, [g] { g->setChecked(!g->isChecked()); }});
      } else if (auto* box = qobject_cast<QComboBox*>(w.data())) {
        const int at = box->currentIndex();
        // A list of the job's data (materials, schemes) is no choice of
        // state; a short list of kinds is.
        if (box->isEditable() || box->count() > 12) continue;
        for (int i = 0; i < box->count() && guard && w; ++i)
          if (i != at) {
            box->setCurrentIndex(i);
            settle(box->itemText(i));
          }
        if (guard && w) box->setCurrentIndex(at);
      }
    }
  }
  for (auto it = undo.rbegin(); it != undo.rend() && guard; ++it)
    if (it->control && it->control->isEnabled()) it->undo();
  QApplication::processEvents();
}

// What a test reads off each dialog before the walker walks and closes it
// (the controls of every state its choices reach). The walk calls it, so
// it is read first whichever timer of the two fires first.
class BeforeWalk {
 public:
  BeforeWalk() { all().push_back(this); }
  virtual ~BeforeWalk() { std::erase(all(), this); }
  BeforeWalk(const BeforeWalk&) = delete;
  BeforeWalk& operator=(const BeforeWalk&) = delete;
  virtual void beforeWalk(QDialog& dialog) = 0;
  static std::vector<BeforeWalk*>& all() {
    static std::vector<BeforeWalk*> readers;
    return readers;
  }
};

class HelpWalker : public QObject {
 public:
  HelpWalker() {
    ensureApplication().installEventFilter(this);
    // A modal loop whose showing the filter missed is found by a watch of
    // the active modal window and popup; a dialog still open half a second
    // after its walk is cancelled.
    watch_.setInterval(20);
    QObject::connect(&watch_, &QTimer::timeout, this, [this] { watchModal(); });
    watch_.start();
  }
  ~HelpWalker() override { qApp->removeEventFilter(this); }
  HelpWalker(const HelpWalker&) = delete;
  HelpWalker& operator=(const HelpWalker&) = delete;

  // Captions of the help windows that opened ("Porada: " + topic on
  // request, "Sufler: " + topic automatically), and the lines each showed.
  QStringList helpShown;
  std::vector<QStringList> helpLines;
  // Titles of the dialogs whose "?" opened a help window, and of those
  // whose "?" opened none (no "?", or a topic not found).
  QStringList dialogsWithHelp;
  QStringList dialogsWithoutHelp;
  // Titles of the dialogs whose "?" button opened no help window.
  QStringList deadHelpButtons;
  // A dialog whose "?" opened a help window: its title, the texts of its
  // controls (as `controlCaption` gives them) and the help's lines.
  struct DialogHelp {
    QString title;
    QStringList controls;  // the visible ones
    QStringList allControls;
    QStringList helpLines;
    QStringList choices;  // as `choiceCaptions` gives them
    QString topic;        // of the help window its "?" opened
    QStringList usable;   // as `usableCaptions` gives them
    QString name;         // its object name, which tells apart dialogs of one title
    // What its states showed, shared by the entries of one dialog and
    // filled as its states are walked.
    std::shared_ptr<StatesSeen> states;
  };
  std::vector<DialogHelp> dialogHelps;
  // What to do in a dialog of that object name after its "?", before it
  // is closed: a step a test takes in it (a button that opens the next
  // dialog).
  std::map<QString, std::function<void(QDialog&)>> during;
  // Titles of the dialogs confirmed with their "OK" after the walk, so a
  // command goes on to its next dialog; the others are cancelled.
  QStringList confirmed;
  // Each dialog walked in every state its choices reach (`walkStates`),
  // its "?" pressed in each: a help of a dialog is met once per state, and
  // a prompter topic shown as the dialog opened is held to each state too.
  bool eachState = false;
  // Each button of a dialog that acts in it pressed after its walk, so the
  // dialogs it opens are walked too; or every dialog confirmed with its
  // "OK", so a command goes on to the dialogs that follow.
  bool pressButtons = false;
  bool confirmAll = false;

  // What was met so far forgotten, for the next command of a table.
  void forget() {
    helpShown.clear();
    helpLines.clear();
    dialogsWithHelp.clear();
    dialogsWithoutHelp.clear();
    deadHelpButtons.clear();
    dialogHelps.clear();
  }

  // The topics the "?" asked for and the prompter file lacks: the names of
  // the "Nie ma opisu hasła:" warnings `ui` recorded.
  static std::vector<std::string> missingTopics(const ScriptedUserInterface& ui) {
    std::vector<std::string> missing;
    for (const UserMessage& m : ui.messages())
      if (m.text == "Nie ma opisu hasła:") missing.push_back(m.secondLine);
    return missing;
  }

  // What the walk met, for a look at the test's output.
  void print() const {
    std::cout << "Dialogs with a help text: " << dialogsWithHelp.join(", ").toStdString() << "\n"
              << "Help shown: " << helpShown.join(", ").toStdString() << "\n"
              << "Dialogs without one: " << dialogsWithoutHelp.join(", ").toStdString() << "\n"
              << "Dialogs whose \"?\" showed nothing: " << deadHelpButtons.join(", ").toStdString() << "\n";
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    handle(watched);
    return false;
  }

 private:
  void handle(QObject* watched) {
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      QTimer::singleShot(0, menu, [menu] { menu->close(); });
      return;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->property("tarvoWalked").toBool()) return;
    dialog->setProperty("tarvoWalked", true);
    QPointer<QDialog> target(dialog);
    if (auto* help = dynamic_cast<TFormHelp*>(dialog)) {
      helpShown << help->windowTitle();
      if (const ::testing::TestSuite* suite = ::testing::UnitTest::GetInstance()->current_test_suite())
        helpTopicsMetInRun().emplace_back(QString::fromUtf8(suite->name()),
                                          help->windowTitle().mid(help->windowTitle().indexOf(": ") + 2));
      QStringList lines;
      for (int i = 0; i < help->ListBoxHelp->count(); ++i) lines << help->ListBoxHelp->item(i)->text();
      helpLines.push_back(lines);
      // A prompter topic shown while a dialog opens speaks of that dialog.
      std::erase_if(pending_, [](const QPointer<QDialog>& d) { return !d; });
      if (help->windowTitle().startsWith("Sufler: ") && !pending_.empty()) {
        QDialog* opening = pending_.back();
        opening->setProperty("tarvoOpeningTopics",
                             opening->property("tarvoOpeningTopics").toStringList() << help->windowTitle());
        opening->setProperty("tarvoOpeningLines" + QByteArray::number(opening->property("tarvoOpeningTopics").toStringList().size()),
                             lines);
      }
      QTimer::singleShot(0, help, [help] {
        // A look at the texts as the user reads them.
        if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) {
          QString name = help->windowTitle();
          name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
          help->grab().save(QString::fromUtf8(folder) + "/help_" + name + ".png");
        }
        help->ButtonOk->click();
      });
    } else if (auto* form = dynamic_cast<TarvoDialog*>(dialog); form && !dynamic_cast<TFormMojBlad*>(dialog)) {
      pending_.push_back(target);
      QTimer::singleShot(0, form, [this, target] { walk(target); });
    } else {
      QTimer::singleShot(0, dialog, [target] {
        if (target) target->reject();
      });
    }
  }

  void watchModal() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) menu->close();
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    if (!dialog->property("tarvoWalked").toBool()) {
      handle(dialog);
      return;
    }
    // A dialog whose states or buttons are being walked is left open.
    if (std::find(walking_.begin(), walking_.end(), dialog) != walking_.end()) return;
    const int ticks = dialog->property("tarvoTicks").toInt() + 1;
    dialog->setProperty("tarvoTicks", ticks);
    if (ticks > 25) dialog->reject();
  }

  void walk(const QPointer<QDialog>& target) {
    auto* form = dynamic_cast<TarvoDialog*>(target.data());
    if (!form) return;
    // A dialog whose showing opens another (the prompter's automatic topic)
    // is walked once that one is answered and its own loop runs: closed
    // from inside its own showing, it would stay in a loop nobody ends.
    if (form->isModal() && QApplication::activeModalWidget() != form) {
      QTimer::singleShot(20, form, [this, target] { walk(target); });
      return;
    }
    std::erase(pending_, target);
    for (BeforeWalk* reader : std::vector<BeforeWalk*>(BeforeWalk::all())) {
      reader->beforeWalk(*target);
      if (!target) return;
    }
    const QString title = form->windowTitle();
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS")) {
      QString name = title;
      name.replace(QRegularExpression("[^A-Za-z0-9]+"), "_");
      form->grab().save(QString::fromUtf8(folder) + "/dialog_" + name + ".png");
    }
    const QStringList controls = controlCaptions(*form);
    const QStringList allControls = controlCaptions(*form, Shown::All);
    const QStringList choices = choiceCaptions(*form);
    auto seen = std::make_shared<StatesSeen>();
    seen->openingGroups = groupTitles(*form);
    seen->addOptions(*form);
    const qsizetype before = helpShown.size();
    // The dialog's own "?" when it shows one: some answer it themselves,
    // not through the dialog's help.
    QAbstractButton* question = nullptr;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>())
      if (b->text() == "?" && b->isVisible() && b->isEnabled()) question = b;
    if (question)
      question->click();
    else
      form->showHelp();
    const bool shown = helpShown.size() > before;
    (shown ? dialogsWithHelp : dialogsWithoutHelp) << title;
    if (shown) {
      const QString caption = helpShown.back();
      dialogHelps.push_back({title, controls, allControls, helpLines.back(), choices,
                             caption.mid(caption.indexOf(": ") + 2), usableCaptions(*form), form->objectName(), seen});
    }
    if (question && !shown) deadHelpButtons << title;
    if (!target) return;
    walking_.push_back(target);
    if (eachState) walkEachState(*target, question, seen);
    if (pressButtons && target) pressEachButton(target);
    std::erase_if(walking_, [&](const QPointer<QDialog>& d) { return !d || d == target; });
    // A button pressed may have closed the dialog.
    if (!target || (pressButtons && !target->isVisible())) return;
    if (auto step = during.find(target->objectName()); step != during.end()) {
      step->second(*target);
      if (!target) return;
    }
    if (confirmAll || confirmed.contains(title))
      for (QAbstractButton* b : target->findChildren<QAbstractButton*>())
        if (b->text() == "OK" && b->isVisible() && b->isEnabled()) {
          b->click();
          return;
        }
    if (target->isModal())
      target->reject();
    else
      target->close();
  }

  // Each button of the dialog that acts in it pressed, while the dialog
  // stays open; the dialogs they open are walked in turn.
  void pressEachButton(const QPointer<QDialog>& target) {
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* b : target->findChildren<QAbstractButton*>())
      if (!b->isCheckable() && b->isVisible() && controlCaption(b->text()).size() > 1 &&
          !everyDialogHas(controlCaption(b->text())))
        buttons << b;
    for (const QPointer<QAbstractButton>& b : buttons) {
      if (!target || !target->isVisible()) return;
      if (b && b->isVisible() && b->isEnabled()) b->click();
      QApplication::processEvents();
    }
  }

  // The dialog's help and opening topics recorded in every state its
  // choices reach.
  void walkEachState(QDialog& dialog, const QPointer<QAbstractButton>& question, const std::shared_ptr<StatesSeen>& seen) {
    auto* form = dynamic_cast<TarvoDialog*>(&dialog);
    const QStringList opening = dialog.property("tarvoOpeningTopics").toStringList();
    bool first = true;
    QStringList groupsBefore = seen->openingGroups;
    walkStates(dialog, [&](const QString& change) {
      // The group titles this choice brought, by the choice.
      const QStringList groups = groupTitles(dialog);
      for (const QString& g : groups)
        if (!groupsBefore.contains(g) && !change.isEmpty() && !seen->groupShownBy[g].contains(change))
          seen->groupShownBy[g] << change;
      groupsBefore = groups;
      seen->addOptions(dialog);
      const QStringList controls = controlCaptions(dialog);
      const QStringList allControls = controlCaptions(dialog, Shown::All);
      const QStringList choices = choiceCaptions(dialog);
      const QStringList usable = usableCaptions(dialog);
      for (int i = 0; i < opening.size(); ++i) {
        const QStringList lines = dialog.property("tarvoOpeningLines" + QByteArray::number(i + 1)).toStringList();
        dialogHelps.push_back({dialog.windowTitle(), controls, allControls, lines, choices,
                               opening[i].mid(opening[i].indexOf(": ") + 2), usable, dialog.objectName(), seen});
      }
      // The opening state's help is recorded already.
      if (std::exchange(first, false)) return;
      const qsizetype before = helpShown.size();
      if (question && question->isVisible() && question->isEnabled())
        question->click();
      else if (form)
        form->showHelp();
      if (helpShown.size() == before) return;
      const QString caption = helpShown.back();
      dialogHelps.push_back({dialog.windowTitle(), controls, allControls, helpLines.back(), choices,
                             caption.mid(caption.indexOf(": ") + 2), usable, dialog.objectName(), seen});
    });
  }

  QTimer watch_;
  // Dialogs shown and not yet walked, the last shown last; and those whose
  // states or buttons are being walked, which the watch leaves open.
  std::vector<QPointer<QDialog>> pending_;
  std::vector<QPointer<QDialog>> walking_;
};

// What the dialogs that open a topic show, over all their states and
// uses: their titles, every caption seen and the controls a text that
// explains them names.
struct TopicDialogs {
  QStringList dialogs;
  QStringList shown;  // in any state, and those the dialog hides there
  QStringList usable;
  QStringList lines;
  StatesSeen seen;  // over all its dialogs
};

inline void gatherTopics(const std::vector<HelpWalker::DialogHelp>& helps, std::map<QString, TopicDialogs>& topics) {
  for (const HelpWalker::DialogHelp& d : helps) {
    TopicDialogs& t = topics[d.topic];
    t.dialogs << d.title;
    t.shown << d.controls << d.allControls;
    t.usable << d.usable;
    t.lines = d.helpLines;
    if (d.states) {
      t.seen.openingGroups << d.states->openingGroups;
      t.seen.openingGroups.removeDuplicates();
      for (const auto& [group, by] : d.states->groupShownBy) {
        t.seen.groupShownBy[group] << by;
        t.seen.groupShownBy[group].removeDuplicates();
      }
      for (const auto& [option, groups] : d.states->options) {
        t.seen.options[option] << groups;
        t.seen.options[option].removeDuplicates();
      }
    }
    t.dialogs.removeDuplicates();
    t.shown.removeDuplicates();
    t.usable.removeDuplicates();
  }
}

// The captions a text quotes between straight double quotes.
inline QStringList quotedCaptions(const QStringList& lines) {
  QStringList out;
  static const QRegularExpression quoted("\"([^\"]+)\"");
  for (auto it = quoted.globalMatch(lines.join('\n')); it.hasNext();) out << controlCaption(it.next().captured(1));
  return out;
}

// The quoted captions of `lines` that `captions` does not hold, each as
// `where`: "caption".
inline QStringList captionsMissing(const QString& where, const QStringList& lines, const QStringList& captions) {
  QStringList missing;
  for (const QString& q : quotedCaptions(lines))
    if (!captions.contains(q)) missing << where + ": \"" + q + "\"";
  return missing;
}

// The choices of a dialog its help text does not name, each as `where`:
// "caption".
inline QStringList choicesUnnamed(const QString& where, const QStringList& lines, const QStringList& choices) {
  const QStringList quoted = quotedCaptions(lines);
  QStringList unnamed;
  for (const QString& c : choices)
    if (!quoted.contains(c)) unnamed << where + ": \"" + c + "\" unexplained";
  return unnamed;
}

// The text of a topic as a prompter file holds it.
inline QStringList prompterTopicText(const std::filesystem::path& file, std::string_view topic) {
  QStringList lines;
  if (const auto prompter = PrompterFile::read(file))
    if (const auto entry = prompter->find(PrompterMode::OnRequest, topic))
      for (const std::string& line : entry->text) lines << QString::fromStdString(line);
  return lines;
}

// The topics of a prompter file that `shown` does not hold: those no
// command's start, no dialog's opening and no "?" showed over a walk. The
// tips before "$$" are read on the prompter's own page and are not topics.
inline QStringList topicsNotShown(const std::filesystem::path& file, const QStringList& shown) {
  QStringList out;
  if (const auto prompter = PrompterFile::read(file))
    for (const std::string& name : prompter->topicNames())
      if (!shown.contains(QString::fromStdString(name))) out << QString::fromStdString(name);
  return out;
}

// The topics of the help file no walk met that `notReached` does not
// explain, and those it lists that a walk met: both empty when the file is
// held to its walks.
inline void expectTopicsMet(const std::filesystem::path& file, const QStringList& met, const QStringList& notReached) {
  QStringList unexplained, reached;
  const QStringList notMet = topicsNotShown(file, met);
  for (const QString& topic : notMet)
    if (!notReached.contains(topic)) unexplained << topic;
  for (const QString& topic : notReached)
    if (!notMet.contains(topic)) reached << topic;
  EXPECT_TRUE(unexplained.isEmpty()) << "topics no walk met: " << unexplained.join(", ").toStdString();
  EXPECT_TRUE(reached.isEmpty()) << "topics listed as not reached that a walk met: " << reached.join(", ").toStdString();
}

// The folder where each walk leaves the topics it met, one file a test, for
// a check in another process: CTest runs every test in a process of its
// own. Unset when the tests run in one process.
inline std::filesystem::path helpTopicsRecordFolder() {
  const char* folder = std::getenv("TARVO_HELP_TOPICS_MET");
  return folder && *folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// The file of a test's record: its full name, made a plain file name.
inline std::filesystem::path helpTopicsRecord(const std::filesystem::path& folder, const ::testing::TestInfo& test) {
  std::string name = std::string(test.test_suite_name()) + "." + test.name();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') c = '_';
  return folder / (name + ".topics");
}

// A program's help file held to its walks: every topic a command's start,
// a dialog's opening or a "?" shows is met by a walk of the named suites,
// so a topic none met is one whose command or dialog the walks do not
// reach. `notReached` are such topics known and explained where the walks
// are made; one of them met is to leave the list.
// In one process the check is made as the run ends, when every test of
// those suites ran (one a filter left out would have met topics of its
// own). Under CTest each walk leaves its topics in the record folder and
// `checkRecords`, a test of its own run after the walks, reads them.
class HelpFileCoverage : public ::testing::Environment {
 public:
  HelpFileCoverage(std::function<std::filesystem::path()> file, QStringList suites, QStringList notReached = {})
      : file_(std::move(file)), suites_(std::move(suites)), notReached_(std::move(notReached)) {
    ::testing::UnitTest::GetInstance()->listeners().Append(new Recorder(*this));
  }

  void TearDown() override {
    const std::vector<const ::testing::TestInfo*> walks = ourTests();
    if (walks.empty() || std::any_of(walks.begin(), walks.end(), [](auto* t) { return !t->should_run(); })) return;
    QStringList met;
    for (const auto& [suite, topic] : helpTopicsMetInRun())
      if (ours(suite)) met << topic;
    expectTopicsMet(file_(), met, notReached_);
  }

  // The check over the records the walks left, skipped where one is
  // missing: that walk did not run since the folder was cleared.
  void checkRecords() const {
    const std::filesystem::path folder = helpTopicsRecordFolder();
    if (folder.empty()) GTEST_SKIP() << "the walks record their topics under CTest only";
    QStringList met, missing;
    for (const ::testing::TestInfo* walk : ourTests()) {
      std::ifstream in(helpTopicsRecord(folder, *walk));
      if (!in) {
        missing << QString::fromUtf8(walk->test_suite_name()) + "." + walk->name();
        continue;
      }
      for (std::string line; std::getline(in, line);)
        if (!line.empty()) met << QString::fromStdString(line);
    }
    if (!missing.isEmpty()) GTEST_SKIP() << "walks that did not run: " << missing.join(", ").toStdString();
    expectTopicsMet(file_(), met, notReached_);
  }

 private:
  // Leaves the topics each walk met in the record folder as it ends.
  class Recorder : public ::testing::EmptyTestEventListener {
   public:
    explicit Recorder(const HelpFileCoverage& coverage) : coverage_(coverage) {}
    void OnTestStart(const ::testing::TestInfo&) override { from_ = helpTopicsMetInRun().size(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
      const std::filesystem::path folder = helpTopicsRecordFolder();
      if (folder.empty() || !coverage_.ours(QString::fromUtf8(test.test_suite_name()))) return;
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      std::ofstream out(helpTopicsRecord(folder, test), std::ios::trunc);
      const auto& met = helpTopicsMetInRun();
      for (std::size_t i = std::min(from_, met.size()); i < met.size(); ++i) out << met[i].second.toStdString() << "\n";
    }

   private:
    const HelpFileCoverage& coverage_;
    std::size_t from_ = 0;
  };

  bool ours(const QString& suite) const {
    return std::any_of(suites_.begin(), suites_.end(), [&](const QString& s) { return suite.endsWith(s); });
  }
  // Every test of the named suites the executable has, run or not.
  std::vector<const ::testing::TestInfo*> ourTests() const {
    std::vector<const ::testing::TestInfo*> out;
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < run.total_test_suite_count(); ++i) {
      const ::testing::TestSuite& suite = *run.GetTestSuite(i);
      if (!ours(QString::fromUtf8(suite.name()))) continue;
      for (int t = 0; t < suite.total_test_count(); ++t)
        if (!std::string_view(suite.GetTestInfo(t)->name()).starts_with("DISABLED_")) out.push_back(suite.GetTestInfo(t));
    }
    return out;
  }

  std::function<std::filesystem::path()> file_;
  QStringList suites_;
  QStringList notReached_;
};

// The help window of that caption ("Sufler: " or "Porada: " + topic) was
// met by the walk and showed the topic's text from the prompter file.
inline void expectHelpWindow(const HelpWalker& walker, const QString& caption, const std::filesystem::path& file,
                             std::string_view topic) {
  const qsizetype at = walker.helpShown.indexOf(caption);
  ASSERT_GE(at, 0) << "shown: " << walker.helpShown.join(", ").toStdString();
  const QStringList text = prompterTopicText(file, topic);
  EXPECT_FALSE(text.isEmpty()) << topic;
  EXPECT_EQ(walker.helpLines[static_cast<std::size_t>(at)], text);
}

// A command of a window whose start shows a topic, by the object name of
// its menu item or button, and what is done on the way to the topic: a
// button pressed in the window of that object name, or the dialog of that
// title confirmed with "OK".
struct OpeningTopicRow {
  const char* command;
  const char* topic;
  const char* window = nullptr;
  const char* button = nullptr;
  const char* confirmed = nullptr;
};

// The walker forgets what it met and takes the row's steps on the way.
inline void prepareWalk(HelpWalker& walker, const OpeningTopicRow& row) {
  walker.forget();
  walker.during.clear();
  walker.confirmed.clear();
  if (row.window)
    walker.during[row.window] = [button = QString::fromUtf8(row.button)](QDialog& d) {
      if (auto* b = d.findChild<QAbstractButton*>(button)) b->click();
    };
  if (row.confirmed) walker.confirmed << QString::fromUtf8(row.confirmed);
}

// The menu item or button of that object name in the window, used as the
// user uses it.
inline void useCommand(QObject& window, const QString& name) {
  if (QAction* a = window.findChild<QAction*>(name)) {
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
  } else {
    auto* b = window.findChild<QAbstractButton*>(name);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled() && b->isVisible());
    b->click();
  }
  QApplication::processEvents();
}

// The sentences of a text, each with the captions it quotes, in order.
struct QuotedSentence {
  QStringList captions;
  QStringList between;  // the words between each caption and the next
};
inline std::vector<QuotedSentence> quotedSentences(const QStringList& lines) {
  std::vector<QuotedSentence> out(1);
  const QString text = lines.join('\n');
  bool inQuote = false;
  QString caption, words;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == '"') {
      if (inQuote) {
        if (!out.back().captions.isEmpty()) out.back().between << words.simplified();
        out.back().captions << controlCaption(caption);
        caption.clear(), words.clear();
      }
      inQuote = !inQuote;
    } else if (inQuote) {
      caption += c;
    } else if (c == '.' && (i + 1 == text.size() || text[i + 1].isSpace()) &&
               !(i >= 2 && text.mid(i - 2, 2) == "np")) {
      out.emplace_back();
      words.clear();
    } else {
      words += c;
    }
  }
  return out;
}

// A group title a choice brings (a page, an option, "M") named in no
// sentence that also names such a choice: a text that names it as though
// the dialog always showed it, or tied to a state that does not show it.
inline QStringList groupsWithoutTheirState(const QString& topic, const QStringList& lines, const StatesSeen& seen) {
  QStringList out;
  const std::vector<QuotedSentence> sentences = quotedSentences(lines);
  for (const auto& [group, by] : seen.groupShownBy) {
    if (seen.openingGroups.contains(group) || by.isEmpty()) continue;
    bool named = false, withState = false;
    for (const QuotedSentence& s : sentences)
      if (s.captions.contains(group)) {
        named = true;
        withState = withState || std::any_of(by.begin(), by.end(), [&](const QString& b) { return s.captions.contains(b); });
      }
    if (named && !withState) out << topic + ": \"" + group + "\" named without \"" + by.join("\"/\"") + "\" that shows it";
  }
  return out;
}

// A group named as though it were one of the options listed with it: in a
// list of choices joined by commas, "albo" or "lub" (each perhaps with a
// remark in brackets), one of them an option, a group's title that is no
// option (a group of its own beside the options' one).
inline QStringList strangersAmongOptions(const QString& topic, const QStringList& lines, const StatesSeen& seen) {
  static const QRegularExpression joiner(R"(^(\([^()]*\))?\s*(,|albo|lub)$)");
  QStringList out;
  for (const QuotedSentence& s : quotedSentences(lines)) {
    for (qsizetype from = 0; from < s.captions.size();) {
      qsizetype to = from + 1;
      while (to < s.captions.size() && joiner.match(s.between[to - 1]).hasMatch()) ++to;
      const QStringList chain = s.captions.mid(from, to - from);
      from = to;
      const auto option = std::find_if(chain.begin(), chain.end(), [&](const QString& c) { return seen.options.count(c); });
      if (chain.size() < 2 || option == chain.end()) continue;
      for (const QString& c : chain)
        if (!seen.options.count(c) && (seen.openingGroups.contains(c) || seen.groupShownBy.count(c)))
          out << topic + ": group \"" + c + "\" named among the options \"" + *option + "\"";
    }
  }
  return out;
}

// What each topic says wrong of its dialogs: a quoted caption none of
// them shows in any state, a control of theirs it does not name (each as
// topic: "caption", "unexplained" for the second), a group a choice shows
// named without that choice, and a caption named among options it is not
// one of; `accepted` are such lines known and let stand.
inline QStringList explainingFaults(const std::map<QString, TopicDialogs>& topics, const QStringList& accepted = {}) {
  QStringList faults;
  for (const auto& [topic, t] : topics) {
    QStringList found = captionsMissing(topic, t.lines, t.shown + t.dialogs);
    found << choicesUnnamed(topic, t.lines, t.usable) << groupsWithoutTheirState(topic, t.lines, t.seen)
          << strangersAmongOptions(topic, t.lines, t.seen);
    for (const QString& f : found)
      if (!accepted.contains(f)) faults << f + "  [" + t.dialogs.join(", ") + "]";
  }
  return faults;
}

}  // namespace tarvo::test
