#include "common/ui/replace_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

std::optional<int> selectedRow(const QListWidget* list) {
  const auto selected = list->selectedItems();
  if (selected.isEmpty()) return std::nullopt;
  return list->row(selected.front());
}

}  // namespace

TFormZamien::TFormZamien(const DialogContext& context) : TarvoDialog(context.owner), context_(context) {
  setObjectName("FormZamien");
  setWindowTitle(QString::fromUtf8("Zamiana materiałów"));
  setClientSize(330, 262);
  Label2 = namedLabel(this, "Label2", "Materiał", {10, 8, 150, 16});
  Label3 = namedLabel(this, "Label3", "zamień na", {170, 8, 150, 16});
  ListBoxMat = named(new QListWidget(this), "ListBoxMat", {10, 26, 150, 150});
  ListBoxZam = named(new QListWidget(this), "ListBoxZam", {170, 26, 150, 150});
  CheckBoxUsun = named(new QCheckBox(QString::fromUtf8("Usuń opisy zbędnych materiałów"), this), "CheckBoxUsun",
                       {10, 184, 310, 20});
  CheckBoxAll = named(new QCheckBox(QString::fromUtf8("We wszystkich schematach"), this), "CheckBoxAll",
                      {10, 206, 310, 20});
  CheckBoxAll->hide();
  Button1 = namedButton(this, "Button1", "OK", {250, 230, 70, 25});
  Button1->setAutoDefault(false);
  SpeedButtonAnuluj = named(new QToolButton(this), "SpeedButtonAnuluj", {170, 230, 70, 25});
  SpeedButtonAnuluj->setText("Anuluj");
  SpeedButtonAnuluj->setAutoRaise(true);
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 230, 25, 25});
  SpeedButtonHelp->setText("?");
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(topic(), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  for (QListWidget* list : {ListBoxMat, ListBoxZam})
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
  if (context.settings) applyDialogColour(*context.settings);
}

void TFormZamien::setLines(const std::vector<QString>& lines) {
  for (QListWidget* list : {ListBoxMat, ListBoxZam}) {
    list->clear();
    for (const QString& line : lines) list->addItem(line);
  }
}

ReplaceChoice TFormZamien::choice() const {
  return {selectedRow(ListBoxMat), selectedRow(ListBoxZam), CheckBoxUsun->isChecked(), CheckBoxAll->isChecked()};
}

QString TFormZamien::topic() const {
  static const std::pair<const char*, const char*> kTopics[] = {
      {"Materiał", "Materiał/Zamień"},      {"Grubość", "Grubości/Zamień"},       {"Przekrój", "Przekrój/Zamień"},
      {"Podporę", "Podpory/Zamień"},        {"Obc.liniowe", "Liniowe/Zamiana"}, {"Ciśnienia", "Ciśnienia/Zamiana"},
      {"Ciągłe", "Ciśnienia/Zamiana"},
  };
  for (const auto& [label, topic] : kTopics)
    if (Label2->text() == QString::fromUtf8(label)) return QString::fromUtf8(topic);
  return {};
}

void TFormZamien::Button1Click() { closeWith(ModalResult::OK); }

void TFormZamien::SpeedButtonAnulujClick() { closeWith(ModalResult::Abort); }

void TFormZamien::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic && !topic().isEmpty()) context_.showPrompterTopic(topic(), 1);
}

}  // namespace tarvo
