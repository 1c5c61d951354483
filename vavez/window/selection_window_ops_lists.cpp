#include "vavez/window/selection_window_ops_lists.h"

#include <QAction>
#include <QToolButton>

#include "vavez/window/main_window.h"

namespace tarvo {

bool MainWindowListOps::prompterShown() const { return form_.menuItem("PokazSuflera")->isChecked(); }

void MainWindowListOps::showPrompterTopic(std::string_view topic) {
  form_.showPrompterTopic(PrompterMode::Automatic, topic);
}

void MainWindowListOps::showPrompterHelp(std::string_view topic) {
  form_.showPrompterTopic(PrompterMode::OnRequest, topic);
}

void MainWindowListOps::setFinishVisible(bool visible) { form_.SpeedButtonZakoncz->setVisible(visible); }

void MainWindowListOps::EnableMainButtons(bool enabled, bool drawEnabled) {
  form_.EnableMainButtons(enabled, drawEnabled);
}

void MainWindowListOps::redraw() { form_.RedrawModel(); }

void MainWindowListOps::setDrawButtonEnabled(bool enabled) {
  form_.mainButton(MainButton::Draw)->setEnabled(enabled);
}

std::string MainWindowListOps::mainCaption() const { return form_.windowTitle().toStdString(); }

void MainWindowListOps::setMainCaption(const std::string& caption) {
  form_.MainCaption = QString::fromStdString(caption);
  form_.setWindowTitle(form_.MainCaption);
}

}  // namespace tarvo
