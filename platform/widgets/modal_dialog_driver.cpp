#include "modal_dialog_driver.h"
#include "answered_dialog_hook.h"
#include "program_application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace tarvo {

namespace {

ModalDialogScript* activeScript = nullptr;

DialogInspector& inspector() {
  static DialogInspector instance;
  return instance;
}

// Watches the whole application for modal dialogs being shown.
class ShowWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && activeScript && watched->isWidgetType()) {
      auto* dialog = dynamic_cast<QDialog*>(watched);
      if (dialog && dialog->isWindow() && dialog->isModal() && !dialog->property("tarvoScripted").toBool()) {
        dialog->setProperty("tarvoScripted", true);
        activeScript->dialogShown(*dialog);
      }
    } else if (event->type() == QEvent::Hide && watched->isWidgetType()) {
      watched->setProperty("tarvoScripted", QVariant());
    }
    return false;
  }
};

ShowWatcher* watcher() {
  static ShowWatcher* instance = [] {
    auto* w = new ShowWatcher;
    ensureApplication().installEventFilter(w);
    return w;
  }();
  return instance;
}

}  // namespace

QApplication& ensureApplication() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  static int argc = 1;
  static char name[] = "tarvo-test";
  static char* argv[] = {name, nullptr};
  return *new ProgramApplication(argc, argv);  // lives as long as the process
}

ModalDialogScript::ModalDialogScript() {
  watcher();
  activeScript = this;
}

ModalDialogScript::~ModalDialogScript() {
  if (activeScript == this) activeScript = nullptr;
}

ModalDialogScript& ModalDialogScript::then(DialogAnswer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

ModalDialogScript& ModalDialogScript::thenPress(const QString& button) {
  return then([button](QDialog& dialog) { pressButton(dialog, button); });
}

void ModalDialogScript::dialogShown(QDialog& dialog) {
  QPointer<QDialog> target(&dialog);
  if (answers_.empty()) {
    unanswered_ << dialog.windowTitle();
    QTimer::singleShot(0, &dialog, [target] {
      if (target) target->reject();
    });
    return;
  }
  DialogAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  answered_ << dialog.windowTitle();
  QTimer::singleShot(0, &dialog, [this, target, answer] {
    if (!target) return;
    if (inspector()) inspector()(*target);
    answer(*target);
    if (target && target->isVisible()) {
      unanswered_ << target->windowTitle();
      target->reject();
    }
  });
}

void setDialogInspector(DialogInspector look) { inspector() = std::move(look); }

bool pressButton(QDialog& dialog, const QString& nameOrCaption) {
  for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
    if (button->isVisible() && (button->objectName() == nameOrCaption || button->text() == nameOrCaption)) {
      button->click();
      return true;
    }
  }
  return false;
}

bool setEditText(QDialog& dialog, const QString& objectName, const QString& text) {
  auto* edit = dialog.findChild<QLineEdit*>(objectName);
  if (!edit) return false;
  edit->setText(text);
  return true;
}

}  // namespace tarvo
