#include "vavez/window/fragment_commands.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <string>

#include "common/ui/fragment_dialogs.h"
#include "platform/widgets/colours.h"
#include "vavez/selection/fragments.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

QAction* item(const TFormDane& w, std::string_view name) { return w.menuItem(std::string(name).c_str()); }

FragmentDialogContext dialogContext(TFormDane& w) {
  FragmentDialogContext c;
  c.owner = &w;
  c.prompterOn = w.menuItem("PokazSuflera") && w.menuItem("PokazSuflera")->isChecked();
  c.showPrompterTopic = [&w](const QString& topic, int mode) {
    w.showPrompterTopic(mode == 2 ? PrompterMode::OnRequest : PrompterMode::Automatic, topic.toStdString());
  };
  return c;
}

}  // namespace

bool FragmentWindowOps::prompterShown() const { return w_.menuItem("PokazSuflera") && w_.menuItem("PokazSuflera")->isChecked(); }
void FragmentWindowOps::showPrompterTopic(std::string_view topic) { w_.showPrompterTopic(PrompterMode::Automatic, topic); }
void FragmentWindowOps::setFinishVisible(bool visible) {
  if (QAction* finish = w_.menuItem("ZakonczWybor")) finish->setVisible(visible);
}
void FragmentWindowOps::SetPickMenuItems(bool shown) { w_.SetPickMenuItems(shown); }
void FragmentWindowOps::EnableMainButtons(bool enabled, bool drawEnabled) { w_.EnableMainButtons(enabled, drawEnabled); }
void FragmentWindowOps::redraw() { w_.RedrawModel(); }

ScreenPoint FragmentWindowOps::cursorScreenPosition() const {
  const QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void FragmentWindowOps::openFragmentMenu(ScreenPoint at) { w_.PopupMenuFragment->popup(QPoint(at.x, at.y)); }

void FragmentWindowOps::setMenuItemVisible(std::string_view name, bool visible) {
  if (QAction* a = item(w_, name)) a->setVisible(visible);
}
void FragmentWindowOps::setMenuItemCaption(std::string_view name, std::string_view caption) {
  if (QAction* a = item(w_, name)) a->setText(text(caption));
}
void FragmentWindowOps::setMenuItemChecked(std::string_view name, bool checked) {
  if (QAction* a = item(w_, name)) a->setChecked(checked);
}

void FragmentWindowOps::setFragmentButtonMarked(bool marked) {
  QToolButton* button = w_.mainButton(MainButton::Fragment);
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, marked ? clPurple : clBlue);
  button->setPalette(palette);
}

void FragmentWindowOps::setStatusPanel(int panel, std::string_view s) {
  if (panel >= 0 && panel < static_cast<int>(w_.statusPanels.size()) && w_.statusPanels[panel])
    w_.statusPanels[panel]->setText(text(s));
}

void FragmentWindowOps::resetZoom() { w_.Zoom1_1Click(); }

void FragmentWindowOps::setSectionBrowser(bool visible, std::string_view label) {
  // The up-down and its label sit beside the sketch once the window has them.
  if (QWidget* upDown = w_.findChild<QWidget*>("UpDownPrz")) upDown->setVisible(visible);
  if (QLabel* caption = w_.findChild<QLabel*>("LabelPrz")) {
    caption->setVisible(visible);
    caption->setText(text(label));
  }
}

void FragmentWindowOps::markDataButtons() { w_.MarkDataButtons(); }

void FragmentWindowOps::showPrompt(std::string_view s) {
  w_.state.pick.CurrentPrompt = std::string(s);
  w_.currentPrompt = text(s);
}

bool FragmentWindowOps::chooseCoordinateBox(CoordinateBoxChoice& choice) {
  TFormWyborXYZ form(choice, dialogContext(w_));
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return false;
  choice = form.choice();
  return true;
}

bool FragmentWindowOps::chooseFragmentItems(FragmentListChoice& choice) {
  TFormFragMat form(choice, dialogContext(w_));
  if (form.showModalAt(w_.dialogPlace) != ModalResult::OK) return false;
  choice = form.choice();
  return true;
}

void registerFragmentServices(EditorState& state, std::function<TFormDane&()> window, UserInterface& ui) {
  // Each slot runs its routine on a context made when it runs, since the
  // window does not exist yet when the slots are registered.
  auto slot = [&state, window, &ui](void (*routine)(FragmentContext&)) {
    return [&state, window, &ui, routine] {
      TFormDane& w = window();
      FragmentWindowOps ops(w);
      FragmentContext c{state, ops, w.pickWindow(), ui};
      routine(c);
    };
  };
  EditorServices& s = state.services;
  s.ShowFragmentMenu = slot(ShowFragmentMenu);
  s.ShowWholeModel = slot(ShowWholeModel);
  s.StartFragmentByWindow = slot(StartFragmentByWindow);
  s.FragmentByCoordinates = slot(FragmentByCoordinates);
  s.StartFragmentByPlane = slot(StartFragmentByPlane);
  s.StartFragmentByCylinder = slot(StartFragmentByCylinder);
  s.StartFragmentByCone = slot(StartFragmentByCone);
  s.ShowRemovedPart = slot(ShowRemovedPart);
  s.FragmentBySupports = slot(FragmentBySupports);
  s.ShowSchemeStructure = slot(ShowSchemeStructure);
  s.ToggleWholeFragment = slot(ToggleWholeFragment);
  s.UndoFragment = slot(UndoFragment);
  s.FragmentByMaterials = slot(FragmentByMaterials);
  s.FragmentBySections = slot(FragmentBySections);
  s.ZostawFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Keep); });
  s.UsunFragClick = slot([](FragmentContext& c) { chooseKeepOrRemove(c, KeepOrRemove::Remove); });
  s.StepFragmentSection = [&state, window, &ui](int direction) {
    TFormDane& w = window();
    FragmentWindowOps ops(w);
    FragmentContext c{state, ops, w.pickWindow(), ui};
    StepFragmentSection(c, direction > 0 ? SectionStep::Next : SectionStep::Previous);
  };
}

}  // namespace tarvo
