#pragma once
// The controls a user can use in a dialog, in every state the dialog can
// be brought to: each check box and option clicked in turn, and each item
// of a short drop-down list chosen, two clicks deep, with what the dialog
// shows in each state gathered, and the dialog then put back as it was.
// So a text that explains a dialog is held to the controls that a choice
// shows (a file group behind "Plik", a check box inside a group), not only
// to those of the state the dialog opens in.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <map>
#include <vector>

#include "platform/widgets/dialog_base.h"
#include "tests/support/help_walker.h"

namespace tarvo::test {

// Buttons every dialog has, explained once for all dialogs.
inline bool standardButton(const QString& caption) {
  return everyDialogHas(caption) || caption == "Tak" || caption == "Nie";
}

// The captions of what a user can use in the window as it is now shown:
// the titles of its group boxes, its check boxes and options (those inside
// a group too) and its buttons with a caption (a page of a page control is
// explained by a topic of its own, so the pages' names are not counted). A
// single letter or sign (an axis, an arrow) is read from its row, not
// quoted. Unlike `usableCaptions`, the pages' names are left out.
inline QStringList usableCaptionsOutsidePages(const QWidget& window) {
  QStringList out, letters;
  const auto shown = [&window](const QWidget* w) { return w->isVisibleTo(&window); };
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (shown(b)) (letterSwitch(b) ? letters : out) << controlCaption(b->text());
  for (const QGroupBox* g : window.findChildren<QGroupBox*>())
    if (shown(g)) out << controlCaption(g->title());
  out << textEditLabels(window);
  // A number names a slot of a row (a colour, a cross-hair) the row's own
  // text explains.
  static const QRegularExpression number("^[0-9]+$");
  out.removeIf([](const QString& c) { return c.size() < 2 || standardButton(c) || number.match(c).hasMatch(); });
  out << letters;
  out.removeDuplicates();
  return out;
}

namespace detail {

// Buttons that hold a state: check boxes, options and latching buttons.
// One of a group of options is chosen by a click, not undone by one.
inline bool latching(const QAbstractButton* b) { return b->isCheckable(); }
inline bool chosenByClick(const QAbstractButton* b) {
  return qobject_cast<const QRadioButton*>(b) || b->autoExclusive() || (b->group() && b->group()->exclusive());
}

// The checked state of every latching button, to put the window back.
inline std::vector<std::pair<QPointer<QAbstractButton>, bool>> checkedStates(QWidget& window) {
  std::vector<std::pair<QPointer<QAbstractButton>, bool>> out;
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (latching(b)) out.emplace_back(b, b->isChecked());
  return out;
}

// Clicked back as a user would: the options that were chosen, then the
// check boxes that differ (a click may change another box, so twice).
inline void restoreChecked(const std::vector<std::pair<QPointer<QAbstractButton>, bool>>& states) {
  for (int round = 0; round < 2; ++round) {
    for (const auto& [b, checked] : states)
      if (b && chosenByClick(b) && checked && !b->isChecked() && b->isEnabled()) b->click();
    for (const auto& [b, checked] : states)
      if (b && !chosenByClick(b) && b->isChecked() != checked && b->isEnabled()) b->click();
  }
}

// The choices that bring the window to another state: its shown, enabled
// latching buttons (check boxes, options, a button such as "M" that
// shows more), and its short drop-down lists.
inline std::vector<QPointer<QWidget>> stateChoices(QWidget& window) {
  std::vector<QPointer<QWidget>> out;
  for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
    if (latching(b) && b->isVisibleTo(&window) && b->isEnabled()) out.emplace_back(b);
  for (QComboBox* c : window.findChildren<QComboBox*>())
    if (c->isVisibleTo(&window) && c->isEnabled() && c->count() > 1 && c->count() <= 12) out.emplace_back(c);
  return out;
}

// Runs without an event loop of its own, so the walk of the dialog (a
// timer posted after this one) never meets it in a state half tried.
inline void gatherStates(QPointer<QWidget> window, int depth, QStringList& out, QStringList* shown = nullptr) {
  out << usableCaptionsOutsidePages(*window);
  if (shown) *shown << controlCaptions(*window);
  if (depth == 0) return;
  for (const QPointer<QWidget>& choice : stateChoices(*window)) {
    if (!window) return;
    if (!choice) continue;
    const auto states = checkedStates(*window);
    if (auto* b = qobject_cast<QAbstractButton*>(choice.data())) {
      b->click();
      if (window) gatherStates(window, depth - 1, out, shown);
    } else if (auto* c = qobject_cast<QComboBox*>(choice.data())) {
      const int was = c->currentIndex();
      for (int i = 0; i < c->count() && window && choice; ++i) {
        c->setCurrentIndex(i);
        emit c->activated(i);
        if (window) gatherStates(window, depth - 1, out, shown);
      }
      if (window && choice) {
        c->setCurrentIndex(was);
        emit c->activated(was);
      }
    }
    if (window) restoreChecked(states);
  }
}

}  // namespace detail

// What a user can use in the window over every state two choices reach,
// and (`shown`) every caption it shows in them.
inline QStringList usableCaptionsOfEveryState(QWidget& window, QStringList* shown = nullptr) {
  QStringList out;
  detail::gatherStates(QPointer<QWidget>(&window), 2, out, shown);
  out.removeDuplicates();
  if (shown) shown->removeDuplicates();
  return out;
}

// Gathers, for each dialog of the suite shown while it lives, the controls
// of its every state, by the dialog's title (a help window excluded): once
// its own showing has ended, or as a `HelpWalker` comes to walk it, which
// ever is first, so always before the walker closes it.
class DialogStates : public QObject, public BeforeWalk {
 public:
  DialogStates() { ensureApplication().installEventFilter(this); }
  ~DialogStates() override { qApp->removeEventFilter(this); }
  DialogStates(const DialogStates&) = delete;
  DialogStates& operator=(const DialogStates&) = delete;

  std::map<QString, QStringList> usable;
  // The same by object name and title ("FormListy|Siły wewnętrzne"): two
  // dialogs of one title (a list and the layout of its columns) kept apart.
  std::map<QString, QStringList> usableOfDialog;
  // Every caption it shows in those states, by object name and title.
  std::map<QString, QStringList> shownOfDialog;
  // A step taken in a dialog of that object name or title before its
  // states are tried: a button that fills it, so the controls it then
  // shows count, or one that opens the dialog behind it.
  std::map<QString, std::function<void(QDialog&)>> before;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* dialog = ours(watched);
    if (!dialog || dialog->property("tarvoStatesSeen").toBool()) return false;
    dialog->setProperty("tarvoStatesSeen", true);
    QPointer<QDialog> target(dialog);
    QTimer::singleShot(0, dialog, [this, target] { gather(target); });
    return false;
  }

  void beforeWalk(QDialog& dialog) override {
    if (ours(&dialog)) gatherNow(QPointer<QDialog>(&dialog));
  }

 private:
  static TarvoDialog* ours(QObject* watched) {
    auto* dialog = dynamic_cast<TarvoDialog*>(watched);
    if (!dialog || dynamic_cast<TFormHelp*>(dialog) || dynamic_cast<TFormMojBlad*>(dialog)) return nullptr;
    return dialog;
  }

  // A dialog whose showing opens another (the prompter's topic) is tried
  // once that one is answered and its own showing has ended, as the
  // walker walks it. A dialog opened by a step or a choice of another is
  // tried in its own loop, the other waiting.
  void gather(const QPointer<QDialog>& target) {
    if (!target) return;
    if (target->isModal() && QApplication::activeModalWidget() != target) {
      QTimer::singleShot(5, target, [this, target] { gather(target); });
      return;
    }
    gatherNow(target);
  }

  // Once a dialog, by whichever comes first: its tries may open dialogs
  // whose loops run the other.
  void gatherNow(const QPointer<QDialog>& target) {
    if (target->property("tarvoStatesGathered").toBool()) return;
    target->setProperty("tarvoStatesGathered", true);
    auto step = before.find(target->objectName());
    if (step == before.end()) step = before.find(controlCaption(target->windowTitle()));
    if (step != before.end()) step->second(*target);
    if (!target) return;
    const QString title = controlCaption(target->windowTitle());
    const QString name = target->objectName();
    QStringList shown;
    const QStringList now = usableCaptionsOfEveryState(*target, &shown);
    for (QStringList* seen : {&usable[title], &usableOfDialog[name + "|" + title]}) {
      *seen << now;
      seen->removeDuplicates();
    }
    shownOfDialog[name + "|" + title] << shown;
    shownOfDialog[name + "|" + title].removeDuplicates();
  }
};

// The usable controls of a dialog its text does not quote, each as
// `where`: "caption" unexplained.
inline QStringList controlsUnexplained(const QString& where, const QStringList& lines, const QStringList& usable) {
  const QStringList quoted = quotedCaptions(lines);
  QStringList out;
  for (const QString& c : usable)
    if (!quoted.contains(c)) out << where + ": \"" + c + "\" unexplained";
  return out;
}

}  // namespace tarvo::test
