/*
 * Carries out what the property commands want changed on the main window: button colour and
 * visibility, submenu items, and the context their dialogs start from. The helpers act directly on
 * the window, and the context's prompter callback holds this object, so it may be called only
 * while the object lives.
 */
#include "vavez/window/properties/property_window_ops.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/main_button_rules.h"
#include "vavez/window/main_window.h"

namespace tarvo {

void PropertyWindowOps::markButton(MainButton button, bool purple) {
  setActiveCaptionColour(w_.mainButton(button), purple ? clPurple : clBlue);
}

void PropertyWindowOps::showSubsoilButton(bool visible) {
  // The commands say when their data allow "Podłoże"; the model kind still
  // decides, as it does for the panel as a whole (none for a straight beam).
  if (visible) {
    const bool menuDown = w_.mainButton(MainButton::Menu)->isChecked();
    const ModelStore& store = w_.state.store;
    // The rules may give no answer for the button; then the request to show it stands.
    visible = dataButtonMarks(store.header, jobButtonFacts(store), menuDown).visibility(MainButton::Subsoil).value_or(true);
  }
  w_.mainButton(MainButton::Subsoil)->setVisible(visible);
}

std::function<void(const QString&, int)> PropertyWindowOps::topicShower() {
  return [this](const QString& topic, int mode) {
    w_.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic, topic.toStdString());
  };
}

void PropertyWindowOps::fillNumberedSubmenu(const char* popup, const char* submenu,
                                            const std::vector<std::string>& captions,
                                            const std::function<void(int number)>& pick) {
  QMenu* menu = w_.popupMenu(popup)->findChild<QMenu*>(submenu);
  if (!menu) return;
  // Clearing deletes the old items together with their connections, so no item of an earlier
  // filling can still fire.
  menu->clear();
  for (std::size_t i = 0; i < captions.size(); ++i) {
    QAction* action = menu->addAction(utf8(captions[i]));
    const int number = static_cast<int>(i) + 1;
    // The callback is copied because pick is a reference that ends with this call, while the item
    // is clicked later.
    QObject::connect(action, &QAction::triggered, menu, [pick, number] { pick(number); });
  }
}

MaterialDialogContext PropertyWindowOps::materialDialogContext() {
  MaterialDialogContext c;
  c.settings = &settings_;
  c.owner = &w_;
  c.prompterOn = prompterShown();
  c.showPrompterTopic = topicShower();
  c.format.decimalPoint = decimalPointChosen();
  return c;
}

}  // namespace tarvo
