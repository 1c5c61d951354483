#include "vavez/window/selection_window_ops.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <array>

#include "common/ui/fragment_choice_dialog.h"
#include "common/ui/fragment_dialogs.h"
#include "common/ui/one_line_text_dialog.h"
#include "common/ui/one_value_dialog.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"
#include "vavez/window/general_commands.h"
#include "vavez/window/main_window.h"
#include "vavez/window/sketch_box.h"

namespace tarvo {

namespace {

bool checked(const TFormDane& w, MenuItem name) {
  const QAction* a = w.menuItem(name);
  return a && a->isChecked();
}

FragmentDialogContext dialogContext(TFormDane& w, const Settings& settings) {
  FragmentDialogContext c;
  c.settings = &settings;
  c.owner = &w;
  c.prompterOn = checked(w, MenuItem::PokazSuflera);
  c.showPrompterTopic = [&w](const QString& topic, int mode) {
    w.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic, topic.toStdString());
  };
  return c;
}

}  // namespace

void MainWindowOps::checkSelectionTool(int tool) {
  if (tool >= 1 && tool <= 6)
    if (QAction* a = w_.menuItem(kSelectionToolItems[tool - 1])) a->setChecked(true);
}

void MainWindowOps::setSelectionToolItemsVisible(bool visible) {
  for (MenuItem name : kSelectionToolItems)
    if (QAction* a = w_.menuItem(name)) a->setVisible(visible);
}

bool MainWindowOps::gridChecked() const { return checked(w_, MenuItem::SiatkaWybor); }

bool MainWindowOps::prompterShown() const { return checked(w_, MenuItem::PokazSuflera); }

void MainWindowOps::showPrompterTopic(std::string_view topic) { w_.showPrompterTopic(PrompterMode::Automatic, topic); }

void MainWindowOps::showPrompterHelp(std::string_view topic) { w_.showPrompterTopic(PrompterMode::OnRequest, topic); }

void MainWindowOps::setSketchCursor(SelectionCursor cursor) {
  const Qt::CursorShape shape = cursor == SelectionCursor::Cross  ? Qt::CrossCursor
                                : cursor == SelectionCursor::Wait ? Qt::WaitCursor
                                                                  : Qt::ArrowCursor;
  w_.PaintBoxSzkic->setCursor(shape);
}

void MainWindowOps::setFinishEnabled(bool enabled) { w_.SpeedButtonZakoncz->setEnabled(enabled); }

// The button and the menu item are one command and are shown together.
void MainWindowOps::setFinishVisible(bool visible) {
  w_.SpeedButtonZakoncz->setVisible(visible);
  if (QAction* a = w_.menuItem(MenuItem::ZakonczWybor)) a->setVisible(visible);
}

void MainWindowOps::SetPickMenuItems(bool shown) { w_.SetPickMenuItems(shown); }

void MainWindowOps::EnableMainButtons(bool enabled, bool drawEnabled) { w_.EnableMainButtons(enabled, drawEnabled); }

void MainWindowOps::redraw() { w_.RedrawModel(); }

void MainWindowOps::fillListBox(const std::vector<std::string>& lines) {
  w_.ListBox1->clear();
  for (const std::string& line : lines) w_.ListBox1->addItem(utf8(line));
}

void MainWindowOps::showListBox(std::string_view caption) { w_.ShowPickList(utf8(caption)); }

void MainWindowOps::hideListBox() { w_.Panel1->hide(); }

int MainWindowOps::listBoxRow() const { return w_.ListBox1->currentRow(); }

bool MainWindowOps::editOneLineText(std::string_view caption, std::string& edited) {
  return tarvo::editOneLineText(&w_, w_.dialogPlace, utf8(caption), edited, &settings_);
}

bool MainWindowOps::chooseFragmentItems(FragmentChoice& choice) {
  w_.showPrompterTopic(PrompterMode::Automatic, "Fragment/Osie i poziomy");
  return tarvo::chooseFragmentItems(
      &w_, w_.dialogPlace, choice,
      [this] { w_.showPrompterTopic(PrompterMode::OnRequest, "Fragment/Osie i poziomy"); }, &settings_);
}

std::optional<std::string> MainWindowOps::askOneValue(const OneValueRequest& request) {
  TFormOdchylka form(&settings_, {request.signedValue, request.massUnit}, &w_);
  form.setWindowTitle(QString::fromStdString(request.caption));
  form.Label1->setText(QString::fromStdString(request.label));
  form.EditOdchylka->setText(QString::fromStdString(request.text));
  form.onCancel = [this] { w_.EnableMainButtons(true, true); };
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return std::nullopt;
  return form.EditOdchylka->text().toStdString();
}

bool MainWindowOps::decimalPointChosen() const { return readSettingBool(settings_, setup_key::kClose, "Kropka", false); }

void MainWindowOps::checkCoordinateReadoutItem() {
  if (QAction* a = w_.menuItem(MenuItem::PokazWsp)) a->setChecked(true);
}

ScreenPoint MainWindowOps::cursorScreenPosition() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void MainWindowOps::openFragmentMenu(ScreenPoint at) { w_.PopupMenuFragment->popup(QPoint(at.x, at.y)); }

void MainWindowOps::setMenuItemVisible(std::string_view name, bool visible) {
  if (QAction* a = w_.menuItemNamed(name)) a->setVisible(visible);
}

void MainWindowOps::setMenuItemCaption(std::string_view name, std::string_view caption) {
  if (QAction* a = w_.menuItemNamed(name)) a->setText(utf8(caption));
}

void MainWindowOps::setMenuItemChecked(std::string_view name, bool on) {
  if (QAction* a = w_.menuItemNamed(name)) a->setChecked(on);
}

void MainWindowOps::setFragmentButtonMarked(bool marked) {
  setActiveCaptionColour(w_.mainButton(MainButton::Fragment), marked ? clPurple : clBlue);
}

void MainWindowOps::setStatusPanel(int panel, std::string_view s) {
  if (panel >= 0 && panel < static_cast<int>(w_.statusPanels.size()) && w_.statusPanels[panel])
    w_.statusPanels[panel]->setText(utf8(s));
}

void MainWindowOps::resetZoom() { w_.general().Zoom1_1Click(); }

void MainWindowOps::setSectionBrowser(bool visible, std::string_view label) {
  // The up-down and its label sit beside the sketch once the window has them.
  if (QWidget* upDown = w_.findChild<QWidget*>("UpDownPrz")) upDown->setVisible(visible);
  if (QLabel* caption = w_.findChild<QLabel*>("LabelPrz")) {
    caption->setVisible(visible);
    caption->setText(utf8(label));
  }
}

void MainWindowOps::markDataButtons() { w_.MarkDataButtons(); }

void MainWindowOps::showPrompt(std::string_view s) {
  w_.state.pick.CurrentPrompt = std::string(s);
}

bool MainWindowOps::chooseCoordinateBox(CoordinateBoxChoice& choice) {
  TFormWyborXYZ form(choice, dialogContext(w_, settings_));
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return false;
  choice = form.choice();
  return true;
}

bool MainWindowOps::chooseFragmentItems(FragmentListChoice& choice) {
  TFormFragMat form(choice, dialogContext(w_, settings_));
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return false;
  choice = form.choice();
  return true;
}

void MainWindowOps::setDrawButtonEnabled(bool enabled) { w_.mainButton(MainButton::Draw)->setEnabled(enabled); }

std::string MainWindowOps::mainCaption() const { return w_.windowTitle().toStdString(); }

void MainWindowOps::setMainCaption(const std::string& caption) {
  w_.MainCaption = QString::fromStdString(caption);
  w_.setWindowTitle(w_.MainCaption);
}

}  // namespace tarvo
