#include "postra/window/t_form_listy.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

constexpr int kWidth = 560, kHeight = 420;

QString factor(double value) { return QString::number(value, 'f', 2).replace('.', ','); }

QString variantLine(const ResultsState& state, std::int32_t v, bool withMultiplier) {
  const VariantInputs& in = state.variants;
  const std::size_t i = static_cast<std::size_t>(v - 1);
  if (v < 1 || i >= in.VariantNames.size()) return {};
  QString line = QString::number(v) + ". " + QString::fromStdString(in.VariantNames[i]) + "  " + factor(in.PlusFactors[i]) +
                 "  " + factor(in.MinusFactors[i]);
  if (withMultiplier) line += "  " + factor(in.LoadMultipliers[i]);
  line += utf8(attributeWord(in.VariantAttributes[i]));
  if (withMultiplier && in.VariantAttributes[i] == 3) {
    QString groups;
    for (int g = 0; g < kExclusionGroupCount; ++g)
      for (std::int32_t member : in.ExclusionGroups[static_cast<std::size_t>(g)])
        if (member == v) groups += " " + QString::number(g + 1);
    if (!groups.isEmpty()) line += " Grupy:" + groups;
  }
  return line;
}

}  // namespace

QStringList groupListLines(const ResultsState& state) {
  QStringList lines;
  for (std::int32_t v : state.variants.ParsedNumbers) lines << variantLine(state, v, false);
  return lines;
}

QStringList attributeListLines(const ResultsState& state) {
  QStringList lines;
  for (std::int32_t v = 1; v <= state.variantCount(); ++v) lines << variantLine(state, v, true);
  return lines;
}

TFormListy::TFormListy(const ResultsState& state, const QString& caption, QWidget* owner)
    : TarvoDialog(owner), state_(state) {
  setObjectName("FormListy");
  setWindowTitle(caption);
  setClientSize(kWidth, kHeight);
  ListBoxMax = new QListWidget(this);
  ListBoxMax->setObjectName("ListBoxMax");
  ListBoxMin = new QListWidget(this);
  ListBoxMin->setObjectName("ListBoxMin");
  for (QListWidget* l : {ListBoxMax, ListBoxMin}) l->setFont(QFont("Monospace", 9));
  CheckBoxNumery = new QCheckBox("Numer", this);
  CheckBoxNumery->setObjectName("CheckBoxNumery");
  CheckBoxNumery->setGeometry(8, kHeight - 30, 100, 22);
  ButtonZamknij = new QPushButton("Zamknij", this);
  ButtonZamknij->setObjectName("ButtonZamknij");
  ButtonZamknij->setGeometry(kWidth - 96, kHeight - 32, 88, 26);
  connect(ButtonZamknij, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

void TFormListy::FormActivate() {
  const int listBottom = kHeight - 40;
  if (state_.later.MinMaxListLayout == 0) {
    ListBoxMax->setGeometry(8, 8, kWidth - 16, listBottom - 8);
    ListBoxMin->hide();
  } else {
    const int half = (listBottom - 12) / 2;
    ListBoxMax->setGeometry(8, 8, kWidth - 16, half);
    ListBoxMin->setGeometry(8, 12 + half, kWidth - 16, half);
    ListBoxMin->show();
  }
  if (state_.later.GroupListMode) {
    ListBoxMax->clear();
    ListBoxMax->addItems(groupListLines(state_));
  } else if (state_.later.AttributeListMode) {
    ListBoxMax->clear();
    ListBoxMax->addItems(attributeListLines(state_));
  }
}

void TFormListy::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  FormActivate();
}

}  // namespace tarvo
