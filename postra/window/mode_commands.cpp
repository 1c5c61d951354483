#include "postra/window/mode_commands.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include "postra/window/panel_commands.h"
#include "postra/window/results_picture.h"
#include "postra/window/t_form_wyniki.h"

namespace tarvo {

namespace {

constexpr const char* kMenuNames[] = {"PopupMenuUgiecia", "PopupMenuSilyWew", "PopupMenuSigmaB",
                                      "PopupMenuReakcje", "PopupMenuOdpory",  "PopupMenuRozne"};

}  // namespace

ModeCommands::ModeCommands(TFormWyniki& form, ResultsState& state, ResultsContext& context)
    : QObject(&form), form_(form), state_(state), context_(context) {
  for (std::size_t m = 0; m < menus.size(); ++m) {
    QMenu* menu = new QMenu(&form);
    menu->setObjectName(kMenuNames[m]);
    const auto which = static_cast<ResultMenu>(m);
    for (std::string_view caption : resultMenuCaptions(which)) {
      QAction* a = menu->addAction(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
      a->setCheckable(true);
      connect(a, &QAction::triggered, this, [this, which, caption] { itemClick(which, caption); });
    }
    menus[m] = menu;
  }
  const std::pair<QToolButton*, ResultMenu> buttons[] = {
      {form.SpeedButtonUgiecia, ResultMenu::Deflections}, {form.SpeedButtonSily, ResultMenu::Forces},
      {form.SpeedButtonNaprezenia, ResultMenu::Stresses}, {form.SpeedButtonReakcje, ResultMenu::Reactions},
      {form.SpeedButtonOdpory, ResultMenu::Subgrade},     {form.SpeedButtonRozne, ResultMenu::Misc}};
  for (auto [button, menu] : buttons)
    connect(button, &QToolButton::clicked, this, [this, menu = menu] { modeButtonClick(menu); });
  for (int b = 1; b <= 10; ++b)
    if (auto* button = form.PanelSklad->findChild<QToolButton*>(QString("SpeedButtonSklad%1").arg(b)))
      connect(button, &QToolButton::clicked, this, [this, b] { SpeedButtonSkladClick(b); });
  if (auto* close = form.PanelSklad->findChild<QToolButton*>("SpeedButtonZamknijPanel"))
    connect(close, &QToolButton::clicked, form.PanelSklad, &QWidget::hide);
}

void ModeCommands::modeButtonClick(ResultMenu menu, bool open) {
  switch (menu) {
    case ResultMenu::Deflections: ShowDeflectionsMenu(state_, context_); break;
    case ResultMenu::Forces: ShowForcesMenu(state_, context_); break;
    case ResultMenu::Stresses: ShowStressesMenu(state_, context_); break;
    case ResultMenu::Reactions: ShowReactionsMenu(state_, context_); break;
    case ResultMenu::Subgrade: ShowSubgradeMenu(state_, context_); break;
    default:
      if (!SpeedButtonRozneClick(state_, context_).openMenu) open = false;
      break;
  }
  apply();
  if (open) menus[static_cast<std::size_t>(menu)]->popup(QCursor::pos());
}

void ModeCommands::SpeedButtonSkladClick(int button) {
  compositionButtonClick(state_, context_, button);
  apply();
}

void ModeCommands::itemClick(ResultMenu menu, std::string_view caption) {
  resultItemClick(state_, context_, menu, caption);
  apply();
}

void ModeCommands::apply() {
  for (std::size_t m = 0; m < menus.size(); ++m) {
    const auto which = static_cast<ResultMenu>(m);
    const auto captions = resultMenuCaptions(which);
    const QList<QAction*> actions = menus[m]->actions();
    for (qsizetype k = 0; k < actions.size(); ++k) {
      const ModeMenuItem& i = state_.resultMenus.item(which, captions[static_cast<std::size_t>(k)]);
      actions[k]->setVisible(i.visible);
      actions[k]->setChecked(i.checked);
    }
  }
  menus[5]->actions()[1]->setText(QString::fromStdString(state_.resultMenus.iterationItemCaption));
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
  form_.PanelSklad->setVisible(p.visible);
  form_.PaintBoxSzkic->setPrompt(state_.pick.CurrentPrompt);
  form_.commands().applyPanel();
}

}  // namespace tarvo
