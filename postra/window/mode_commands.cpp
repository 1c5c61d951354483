#include "platform/widgets/form_controls.h"
#include "postra/window/mode_commands.h"

#include <QAction>
#include <algorithm>
#include <QCursor>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "platform/widgets/popup_menu.h"
#include "postra/picture/title_block.h"
#include "postra/window/mode_dialogs.h"
#include "postra/window/panel_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/results_window.h"
#include "postra/window/value_range_window.h"

namespace tarvo {

namespace {

using enum ResultMenu;

constexpr const char* kMenuNames[] = {"PopupMenuUgiecia", "PopupMenuSilyWew", "PopupMenuSigmaB",
                                      "PopupMenuReakcje", "PopupMenuOdpory",  "PopupMenuRozne"};


QToolButton* cornerButton(QFrame* panel, PanelCorner corner) {
  return panel->findChild<QToolButton*>(QString("SpeedButtonRog%1").arg(static_cast<int>(corner)));
}

// Only the button of the corner the panel sits in is hidden.
void showCornerButtons(QFrame* panel, PanelCorner at) {
  for (int c = 1; c <= 4; ++c)
    if (QToolButton* b = cornerButton(panel, static_cast<PanelCorner>(c))) b->setVisible(c != static_cast<int>(at));
}

}  // namespace

ModeCommands::ModeCommands(ResultsWindow& form, ResultsState& state, ResultsContext& context)
    : QObject(&form.widget()), form_(form), state_(state), context_(context) {
  for (std::size_t m = 0; m < menus.size(); ++m) {
    QMenu* menu = new QMenu(&form.widget());
    menu->setObjectName(kMenuNames[m]);
    const auto which = static_cast<ResultMenu>(m);
    const auto submenus = resultSubmenus(which);
    QMenu* into = menu;            // the menu the next item goes to
    ModeItem closesAt = ModeItem::None;  // the last item of the open submenu
    for (const ResultMenuRow& row : resultMenuRows(which)) {
      const ModeItem id = row.id;
      const auto sub = std::find_if(submenus.begin(), submenus.end(),
                                    [id](const ResultSubmenu& s) { return s.caption == id; });
      if (sub != submenus.end()) {
        into = menu->addMenu(utf8(row.caption));
        closesAt = sub->last;
        actions_[m].push_back(into->menuAction());
        continue;
      }
      QAction* a = into->addAction(utf8(row.caption));
      a->setCheckable(true);
      connect(a, &QAction::triggered, this, [this, which, id] { itemClick(which, id); });
      actions_[m].push_back(a);
      if (id == closesAt) into = menu;
    }
    menus[m] = menu;
  }
  const std::pair<QToolButton*, ResultMenu> buttons[] = {
      {form.SpeedButtonUgiecia, Deflections}, {form.SpeedButtonSily, Forces},
      {form.SpeedButtonNaprezenia, Stresses}, {form.SpeedButtonReakcje, Reactions},
      {form.SpeedButtonOdpory, Subgrade},     {form.SpeedButtonRozne, Misc}};
  for (auto [button, menu] : buttons)
    connect(button, &QToolButton::clicked, this, [this, menu = menu] { modeButtonClick(menu); });
  for (int b = 1; b <= 10; ++b)
    if (auto* button = form.PanelSklad->findChild<QToolButton*>(QString("SpeedButtonSklad%1").arg(b)))
      connect(button, &QToolButton::clicked, this, [this, b] { SpeedButtonSkladClick(b); });
  for (QFrame* panel : {form.PanelLegenda, form.PanelWLegenda, form.PanelSklad}) {
    for (int c = 1; c <= 4; ++c)
      if (QToolButton* b = cornerButton(panel, static_cast<PanelCorner>(c)))
        connect(b, &QToolButton::clicked, this, [this, panel, c] { cornerClick(panel, static_cast<PanelCorner>(c)); });
    if (auto* close = panel->findChild<QToolButton*>("SpeedButtonZamknijPanel"))
      connect(close, &QToolButton::clicked, this, [this, panel] {
        panel->hide();
        if (panel != form_.PanelSklad) state_.resultMenus.LegendShown = false;
      });
  }
  showCornerButtons(form.PanelLegenda, legendCorner_);
  showCornerButtons(form.PanelWLegenda, valueLegendCorner_);
  showCornerButtons(form.PanelSklad, compositionCorner_);
}

QAction* ModeCommands::action(ResultMenu menu, ModeItem id) const {
  const auto rows = resultMenuRows(menu);
  const auto& actions = actions_[static_cast<std::size_t>(menu)];
  for (std::size_t k = 0; k < rows.size(); ++k)
    if (rows[k].id == id) return actions[k];
  return nullptr;
}

void ModeCommands::openMenu(ResultMenu menu) {
  popupMenuAt(*menus[static_cast<std::size_t>(menu)], form_.commands().MenuPoint);
}

void ModeCommands::modeButtonClick(ResultMenu menu, bool open) {
  form_.commands().MenuPoint = QCursor::pos();
  if (const std::string_view topic = modeButtonTopic(menu); !topic.empty()) form_.commands().prompt(topic);
  switch (menu) {
    case Deflections:
      ShowDeflectionsMenu(state_, context_);
      if (!deflectionMenuOpens(state_)) open = false;
      // The deflection picture shows both extremes of the envelope.
      if (QAction* together = form_.menuItem("RazemObw"); together && deflectionMenuOpens(state_))
        together->setVisible(true);
      break;
    case Forces: ShowForcesMenu(state_, context_); break;
    case Stresses: ShowStressesMenu(state_, context_); break;
    case Reactions: ShowReactionsMenu(state_, context_); break;
    case Subgrade: ShowSubgradeMenu(state_, context_); break;
    default:
      if (!SpeedButtonRozneClick(state_, context_).openMenu) open = false;
      break;
  }
  apply();
  if (open) openMenu(menu);
}

void ModeCommands::SpeedButtonSkladClick(int button) {
  if (const Result<ModeOutcome> outcome = compositionButtonClick(state_, context_, button); !outcome)
    showError(context_.ui, outcome.message());
  apply();
}

void ModeCommands::itemClick(ResultMenu menu, ModeItem id) {
  if (const std::string_view topic = resultItemTopic(menu, id); !topic.empty()) {
    // "Zmiana strony" prompts only in the force mode.
    if (!(id == ModeItem::ZmianaStrony && !state_.modes.ForceMode)) form_.commands().prompt(topic);
  }
  const Result<ModeOutcome> outcome = resultItemClick(state_, context_, menu, id);
  if (!outcome) {
    showError(context_.ui, outcome.message());
    return;
  }
  apply();
  afterItem(menu, *outcome);
}

// The dialogs and menus an item leaves to the window.
void ModeCommands::afterItem(ResultMenu menu, const ModeOutcome& outcome) {
  QWidget* owner = &form_.widget();
  if (outcome.openScaleDialog) SetDiagramScale(state_, context_, owner);
  if (outcome.openDeflectionScaleDialog) ShowDeflectionScaleDialog(state_, context_, owner);
  if (outcome.openVectorDialog) AddDisplacementVector(state_, context_, owner);
  if (outcome.openRangeDialog) {
    switch (menu) {
      case Deflections: ShowDeflectionRangeDialog(state_, context_, owner); break;
      case Reactions:
      case Subgrade: ShowReactionRangeDialog(state_, context_, owner); break;
      default: SetValueRange(state_, context_, owner); break;
    }
  }
  if (outcome.openIterationList) ShowIterationList(state_, context_, owner);
  if (outcome.openScaleDialog || outcome.openDeflectionScaleDialog || outcome.openVectorDialog ||
      outcome.openRangeDialog || outcome.openIterationList)
    apply();
  if (outcome.openMenu) openMenu(menu);
}

void ModeCommands::apply() {
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const auto which = static_cast<ResultMenu>(m);
    const auto rows = resultMenuRows(which);
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const ModeMenuItem& i = state_.resultMenus.item(which, rows[k].id);
      actions_[m][k]->setVisible(i.visible);
      actions_[m][k]->setText(utf8(i.caption.empty() ? rows[k].caption : std::string_view(i.caption)));
      if (!actions_[m][k]->menu()) actions_[m][k]->setChecked(i.checked);
    }
  }
  if (QAction* iterations = action(Misc, ModeItem::DaneOIteracjach))
    iterations->setText(QString::fromStdString(state_.resultMenus.iterationItemCaption));
  const CompositionPanel& p = state_.resultMenus.sklad;
  int top = 20;
  for (int b = 0; b < 10; ++b) {
    auto* button = form_.PanelSklad->findChild<QToolButton*>(QString("SpeedButtonSklad%1").arg(b + 1));
    if (!button) continue;
    const CompositionButton& c = p.buttons[static_cast<std::size_t>(b)];
    button->setText(QString::fromStdString(c.caption));
    button->setToolTip(QString::fromStdString(c.hint));
    button->setCheckable(true);
    button->setChecked(c.down);
    button->setVisible(c.visible);
    button->setStyleSheet(c.blue ? "color: blue" : "");
    button->setGeometry(4, top, 76, 20);
    if (c.visible) top += 22;
  }
  form_.PanelSklad->resize(form_.PanelSklad->width(), top + 12);
  // The composition panel stays hidden while the shape swings.
  form_.PanelSklad->setVisible(p.visible && !state_.options.animation);
  placePanels();
  form_.PaintBoxSzkic->update();
  form_.commands().applyPanel();
}

void ModeCommands::cornerClick(QFrame* panel, PanelCorner corner) {
  if (panel == form_.PanelLegenda) {
    legendCorner_ = corner;
  } else if (panel == form_.PanelWLegenda) {
    valueLegendCorner_ = corner;
    state_.resultMenus.LegendShown = false;
    SetLegendCorner();
  } else {
    compositionCorner_ = corner;
  }
  showCornerButtons(panel, corner);
  placePanels();
}

void ModeCommands::SetLegendCorner() {
  for (QFrame* panel : {form_.PanelLegenda, form_.PanelWLegenda})
    for (int c = 1; c <= 4; ++c)
      if (QToolButton* b = cornerButton(panel, static_cast<PanelCorner>(c))) b->show();
}

void ModeCommands::placePanels() {
  const int width = form_.PanelSzkic->width(), height = form_.PanelSzkic->height();
  // The colour legend keeps a margin of 2 pixels from the top and bottom
  // edges and from the left one at the top; the other two sit flush.
  const struct {
    QFrame* panel;
    PanelCorner corner;
    int margin;
  } panels[] = {{form_.PanelLegenda, legendCorner_, 2},
                {form_.PanelWLegenda, valueLegendCorner_, 0},
                {form_.PanelSklad, compositionCorner_, 0}};
  // A panel at the top right stands below the second-order note, which the
  // picture writes there.
  int noteBand = 0;
  if (secondOrderNoteShown(state_)) {
    QFont bold = form_.PaintBoxSzkic->font();
    bold.setPointSize(8);
    bold.setBold(true);
    noteBand = 3 + QFontMetrics(bold).height() + 3;
  }
  for (const auto& [panel, corner, margin] : panels) {
    const bool right = corner == PanelCorner::TopRight || corner == PanelCorner::BottomRight;
    const bool bottom = corner == PanelCorner::BottomLeft || corner == PanelCorner::BottomRight;
    const int left = right ? width - panel->width() : corner == PanelCorner::TopLeft ? margin : 0;
    const int top = bottom ? height - panel->height() - margin : std::max(margin, right ? noteBand : 0);
    panel->move(left, top);
  }
}

void ModeCommands::showLegend(const LegendPanelContent& legend) {
  QFrame* panel = form_.PanelLegenda;
  if (!legend.visible) {
    panel->hide();
    return;
  }
  const QFontMetrics metrics(form_.widget().font());
  int widest = 0;
  for (const std::string& t : legend.levels) widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(t)));
  const QString unit = QString::fromStdString(legend.unit);
  const int w = std::max({widest + 27, 36, metrics.horizontalAdvance(unit) + 12});
  const int bevelHeight = 11 * 16 + 18;
  const int width = w + 2 + 6;
  if (auto* label = panel->findChild<QLabel*>("LabelJednostka")) {
    label->setText(unit);
    label->setGeometry(4, 20, w, 14);
  }
  // Label k at 38 + 16 (k - 1); box k between the limits k and k + 1.
  for (int k = 0; k <= kColourClassCount; ++k) {
    auto* label = panel->findChild<QLabel*>(QString("LabelP%1").arg(k));
    if (!label) continue;
    const bool used = static_cast<std::size_t>(k) < legend.levels.size();
    if (used) {
      label->setText(QString::fromStdString(legend.levels[static_cast<std::size_t>(k)]));
      label->setGeometry(27, 38 + 16 * k, w - 23, 14);
    }
    label->setVisible(used);
  }
  for (int k = 0; k < kColourClassCount; ++k) {
    auto* box = panel->findChild<QFrame*>(QString("PanelKolor%1").arg(k + 1));
    if (!box) continue;
    const bool used = k < 10;
    if (used) {
      QPalette p = box->palette();
      const ColourRef c = legend.colours[static_cast<std::size_t>(k)];
      p.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      box->setPalette(p);
      box->setGeometry(4, 38 + 16 * k + 4, 21, 16);
    }
    box->setVisible(used);
  }
  if (auto* close = panel->findChild<QToolButton*>("SpeedButtonZamknijPanel")) close->move(width - 17, 2);
  panel->resize(width, bevelHeight + 24);
  placePanels();
  panel->show();
}

}  // namespace tarvo
