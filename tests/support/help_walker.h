#pragma once
// Walks the "?" of every dialog a window opens during a test: each dialog of
// the suite that is shown gets its help pressed once and is then cancelled;
// the help window that opens is read and closed; popup menus close at once,
// and other dialogs (file, print, message) are cancelled. So a test can run
// every command of a window and find every dialog whose "?" finds no text.

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "common/ui/message_box.h"
#include "common/ui/prompter_window.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo::test {

class HelpWalker : public QObject {
 public:
  HelpWalker() { ensureApplication().installEventFilter(this); }
  ~HelpWalker() override { qApp->removeEventFilter(this); }
  HelpWalker(const HelpWalker&) = delete;
  HelpWalker& operator=(const HelpWalker&) = delete;

  // Captions of the help windows that opened ("Porada: " + topic).
  QStringList helpShown;
  // Titles of the dialogs whose "?" opened a help window, and of those
  // whose "?" opened none (no "?", or a topic not found).
  QStringList dialogsWithHelp;
  QStringList dialogsWithoutHelp;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    if (auto* menu = qobject_cast<QMenu*>(watched)) {
      QTimer::singleShot(0, menu, [menu] { menu->close(); });
      return false;
    }
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow() || dialog->property("tarvoWalked").toBool()) return false;
    dialog->setProperty("tarvoWalked", true);
    QPointer<QDialog> target(dialog);
    if (auto* help = dynamic_cast<TFormHelp*>(dialog)) {
      helpShown << help->windowTitle();
      QTimer::singleShot(0, help, [help] { help->ButtonOk->click(); });
    } else if (auto* form = dynamic_cast<TarvoDialog*>(dialog); form && !dynamic_cast<TFormMojBlad*>(dialog)) {
      QTimer::singleShot(0, form, [this, target] { walk(target); });
    } else {
      QTimer::singleShot(0, dialog, [target] {
        if (target) target->reject();
      });
    }
    return false;
  }

 private:
  void walk(const QPointer<QDialog>& target) {
    auto* form = dynamic_cast<TarvoDialog*>(target.data());
    if (!form) return;
    const QString title = form->windowTitle();
    const qsizetype before = helpShown.size();
    form->showHelp();
    (helpShown.size() > before ? dialogsWithHelp : dialogsWithoutHelp) << title;
    if (!target) return;
    target->setProperty("tarvoWalked", QVariant());
    if (target->isModal())
      target->reject();
    else
      target->close();
  }
};

}  // namespace tarvo::test
