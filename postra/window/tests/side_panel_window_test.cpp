// The side panel comes back after every dialog of the variant and envelope
// menus: a list opened inside a dialog takes the panel while it shows, and
// the dialog's end gives it back, so the next menu does not find it dead.

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QMenu>
#include <QToolButton>
#include <string>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/window/mode_commands.h"
#include "postra/window/tests/results_window_fixture.h"

namespace tarvo::test {
namespace {

class SidePanel : public ShownResultsWindow {
 protected:
  // Every shown button of the panel but "Zakończ" can be pressed.
  void expectPanelAlive(const char* step) {
    SCOPED_TRACE(step);
    EXPECT_TRUE(state.panel.mainButtonsEnabled);
    for (QToolButton* b : {w->SpeedButtonWariant, w->SpeedButtonObwiednia, w->SpeedButtonUgiecia, w->SpeedButtonSily,
                           w->SpeedButtonRozne, w->SpeedButtonPokaz, w->SpeedButtonDane, w->SpeedButtonRysuj,
                           w->SpeedButtonFragment, w->SpeedButtonPowieksz, w->SpeedButtonOsie})
      EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  }
  // The multipliers dialog of the shown variant, its "Lista" opened and
  // closed, then "OK".
  void multipliersWithTheirList() {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_EQ(d.windowTitle().toStdString().rfind("Mnożniki i atrybuty", 0), 0u);
      pressButton(d, "ButtonLista");
      pressButton(d, "ButtonOK");
    });
    script.then([](QDialog& list) {
      EXPECT_EQ(list.windowTitle().toStdString(), "Mnożniki i atrybuty");
      pressButton(list, "ButtonOK");
    });
    w->menuItem("MnoznikWar")->trigger();
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_TRUE(script.unanswered().isEmpty()) << script.unanswered().join(',').toStdString();
  }
  // A result button's menu opened and left with Esc.
  void forcesMenuAndEscape() {
    w->modes().modeButtonClick(ResultMenu::Forces);
    for (QMenu* m : w->findChildren<QMenu*>())
      if (m->isVisible()) m->hide();
  }
};

TEST_F(SidePanel, StaysAliveAfterTheMultipliersListAndTheEnvelopeAfterIt) {
  state.options.fullMenu = true;
  multipliersWithTheirList();
  expectPanelAlive("Mnożniki i atrybuty, Lista, OK");
  forcesMenuAndEscape();
  expectPanelAlive("Siły wew., Esc");
  w->SpeedButtonObwiedniaClick();
  w->PopupMenuObwiednia->hide();
  w->menuItem("ObliczenObw")->trigger();
  expectPanelAlive("Obwiednia, Obliczeniowe");
  // The envelope's range box keeps its arrows inside the panel whatever
  // its label.
  w->menuItem("MinObw")->trigger();
  EXPECT_EQ(w->LabelNrWar->text().toStdString(), "Minimum");
  EXPECT_LE(w->UpDownNrWar->geometry().right(), w->PanelMenu->width() - 2);
  EXPECT_GT(w->UpDownNrWar->x(), w->LabelNrWar->geometry().right());
  grabWindow(*w, "side_panel_envelope_minimum.png");
  forcesMenuAndEscape();
  expectPanelAlive("Siły wew., Esc on the envelope");
  // Two permanent schemes: the design envelope says it has no variable one.
  for (const auto& m : ui.messages()) EXPECT_EQ(m.text, "Są tylko warianty o atrybucie STAŁY");
}

}  // namespace
}  // namespace tarvo::test
