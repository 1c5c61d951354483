#include "deded/window/t_form_profil.h"

#include <QToolButton>

#include "deded/engine/section_state.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

TFormProfil::TFormProfil(const Settings& settings, bool catalogueInstalled, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Profil");
  setClientSize(150, 160);
  applySectionDialogColour(*this, settings);
  struct Choice {
    QToolButton** button;
    const char* name;
    const char* caption;
    SectionPage page;
  };
  const Choice choices[] = {{&SpeedButtonWalc, "SpeedButtonWalc", "Walcowany", SectionPage::Rolled},
                            {&SpeedButtonSpaw, "SpeedButtonSpaw", "Spawany", SectionPage::Welded},
                            {&SpeedButtonGiety, "SpeedButtonGiety", "Giety", SectionPage::ColdFormed},
                            {&SpeedButtonProsty, "SpeedButtonProsty", "Prosty", SectionPage::Shapes}};
  int top = 8;
  for (const Choice& c : choices) {
    QToolButton* b = linkButton(this, c.name, QString::fromUtf8(c.caption));
    b->setGeometry(10, top, 130, 24);
    top += 28;
    *c.button = b;
    const int page = pageCode(c.page);
    connect(b, &QToolButton::clicked, this, [this, page] {
      page_ = page;
      closeWith(ModalResult::OK);
    });
  }
  SpeedButtonAnuluj = linkButton(this, "SpeedButtonAnuluj", "Anuluj");
  SpeedButtonAnuluj->setGeometry(10, top + 8, 130, 24);
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  SpeedButtonWalc->setEnabled(catalogueInstalled);
  SpeedButtonSpaw->setEnabled(catalogueInstalled);
  SpeedButtonGiety->setEnabled(catalogueInstalled);
}

}  // namespace tarvo::deded
