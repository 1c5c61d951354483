#include "deded/window/small_dialogs.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

#include "common/ui/numeric_keys.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

void applySectionDialogColour(TarvoDialog& dialog, const Settings& settings) {
  dialog.applyDialogColour(settings, setup_key::kZure);
}

TFormZmiana::TFormZmiana(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("FormZmiana");
  setClientSize(326, 124);
  applySectionDialogColour(*this, settings);
  QFont big = font();
  big.setPixelSize(17);
  QLabel** labels[] = {&Label1, &Label2, &Label3};
  EnterAware<QLineEdit>** edits[] = {&Edit1, &Edit2, &Edit3};
  const int tops[] = {10, 49, 89};
  for (int row = 0; row < 3; ++row) {
    const std::string n = std::to_string(row + 1);
    *labels[row] = named(new QLabel(QString::fromStdString("Label" + n), this), ("Label" + n).c_str(),
                         {4, tops[row] + 5, 86, 20});
    (*labels[row])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *edits[row] = named(new EnterAware<QLineEdit>(this), ("Edit" + n).c_str(), {96, tops[row], 130, 28});
    (*edits[row])->setFont(big);
    (*edits[row])->onEnter = [this, row] { enterIn(row); };
  }
  auto* bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  bevel->setGeometry(236, 4, 86, 116);
  SpeedButtonAnuluj = linkButton(this, "SpeedButtonAnuluj", "Anuluj");
  SpeedButtonAnuluj->setGeometry(244, 12, 70, 24);
  QPalette p = SpeedButtonAnuluj->palette();
  p.setColor(QPalette::ButtonText, clBlue);
  SpeedButtonAnuluj->setPalette(p);
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {244, 86, 70, 28});
  ButtonOK->setAutoDefault(false);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

void TFormZmiana::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

void TFormZmiana::FormActivate() {
  (Edit1->isVisibleTo(this) ? Edit1 : Edit2)->setFocus();
}

void TFormZmiana::enterIn(int row) {
  if (row == 0 && Edit2->isVisibleTo(this)) return Edit2->setFocus();
  if (row == 1 && Edit3->isVisibleTo(this)) return Edit3->setFocus();
  closeWith(ModalResult::OK);
}

TFormWartGr::TFormWartGr(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Grubość");
  setClientSize(146, 54);
  applySectionDialogColour(*this, settings);
  EditGrubosc = named(new NumericEdit(this), "EditGrubosc", {18, 15, 109, 24});
  EditGrubosc->setKeyPressHandler([this](char& key) {
    if (key == kEnterKey) {
      key = 0;
      closeWith(ModalResult::OK);
      return;
    }
    filterNumericKeyWithBeep(kSectionRealKeys, key);
  });
  EditGrubosc->installEventFilter(this);
}

bool TFormWartGr::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditGrubosc && event->type() == QEvent::MouseButtonPress) closeWith(ModalResult::OK);
  return TarvoDialog::eventFilter(watched, event);
}

TFormListaGr::TFormListaGr(const Settings& settings, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle("Grubości");
  setClientSize(150, 94);
  applySectionDialogColour(*this, settings);
  ListBox1 = named(new QListWidget(this), "ListBox1", {39, 12, 71, 70});
  ListBox1->addItems({"1", "2", "3", "4"});
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { closeWith(ModalResult::OK); });
}

}  // namespace tarvo::deded
