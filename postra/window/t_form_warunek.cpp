/*
 * Edits which variants exclude each other, as a table with one row per record and one tick column
 * per group. The constructor creates ten columns once and hides them; buildColumns then shows as
 * many as the state asks for, fills them from the records and fits the window around them. Ticks
 * live in the list widgets until ticks() collects them and StoreExclusionGroups takes them over,
 * on "Nowa grupa" or "OK". Whatever calls buildColumns must store first, because it clears the
 * lists.
 */
#include "postra/window/t_form_warunek.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "postra/core/combination/set_editing.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/dialog_topic.h"

namespace tarvo {

namespace {

constexpr int kListLeft = 8, kListWidth = 180, kColumnWidth = 54, kGap = 8;
constexpr int kTop = 44, kListHeight = 260, kPanelWidth = 90;

int countTicked(const QListWidget* list) {
  int n = 0;
  for (int i = 0; i < list->count(); ++i) n += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
  return n;
}

}  // namespace

TFormWarunek::TFormWarunek(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormWarunek");
  setWindowTitle(QString::fromUtf8("Tabela wykluczeń"));
  applyDialogColour(context.settings);
  LabelWarianty = named(new QLabel("Warianty", this), "LabelWarianty", {kListLeft, kTop - 18, kListWidth, 16});
  ListBoxWar = named(new QListWidget(this), "ListBoxWar", {kListLeft, kTop, kListWidth, kListHeight});
  for (int g = 0; g < kColumns; ++g) {
    // Column g starts at 8 + 180 + 8 + g * 62: the first at 196, the tenth at 754.
    const int x = kListLeft + kListWidth + kGap + g * (kColumnWidth + kGap);
    const QString n = QString::number(g + 1);
    SpeedButtonZ[g] = new QToolButton(this);
    // Numbers 1 to 10 belong to the "Lista" buttons, so the "Z" buttons are named from 12 to 21.
    SpeedButtonZ[g]->setObjectName(QString("SpeedButton%1").arg(g + 12));
    SpeedButtonZ[g]->setText("Z");
    SpeedButtonZ[g]->setToolTip(QString::fromUtf8("Zmiana ustaleń"));
    SpeedButtonZ[g]->setGeometry(x, 4, kColumnWidth, 18);
    // The space is dropped from ten on, so "Grupa 9" and "Grupa10" are equally long in the narrow
    // column.
    Label[g] = new QLabel(g + 1 < 10 ? "Grupa " + n : "Grupa" + n, this);
    Label[g]->setObjectName("Label" + n);
    Label[g]->setGeometry(x, kTop - 18, kColumnWidth, 16);
    CheckListBox[g] = new QListWidget(this);
    CheckListBox[g]->setObjectName("CheckListBox" + n);
    CheckListBox[g]->setGeometry(x, kTop, kColumnWidth, kListHeight);
    SpeedButton[g] = new QToolButton(this);
    SpeedButton[g]->setObjectName("SpeedButton" + n);
    SpeedButton[g]->setText("Lista");
    SpeedButton[g]->setToolTip(QString::fromUtf8("Lista wariantów"));
    SpeedButton[g]->setGeometry(x, kTop + kListHeight + 4, kColumnWidth, 22);
    connect(SpeedButtonZ[g], &QToolButton::clicked, this, [this, g] { SpeedButtonZClick(g + 1); });
    connect(SpeedButton[g], &QToolButton::clicked, this, [this, g] { SpeedButtonListaClick(g + 1); });
    connect(CheckListBox[g], &QListWidget::itemChanged, this, [this, g] {
      // itemChanged also fires when code sets a tick, so buildColumns raises filling_ to keep its
      // own work from looking like the user's.
      if (!filling_) CheckListBoxClick(g + 1);
    });
  }
  SpeedButtonNowa = new QToolButton(this);
  SpeedButtonNowa->setObjectName("SpeedButtonNowa");
  SpeedButtonNowa->setText("Nowa grupa");
  SpeedButtonNowa->setToolTip(QString::fromUtf8("Utworzenie nowej grupy wykluczeń wzajemnych"));
  SpeedButtonNowa->setGeometry(kListLeft, kTop + kListHeight + 4, 100, 22);
  // The left edge is a placeholder here and for Panel1; buildColumns moves both beside the last
  // shown column.
  Bevel1 = named(new QFrame(this), "Bevel1", {0, 4, 2, kTop + kListHeight + 22});
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Panel1 = named(new QFrame(this), "Panel1", {0, kTop, kPanelWidth, 110});
  ButtonAnuluj = namedButton(Panel1, "ButtonAnuluj", "Anuluj", {4, 4, kPanelWidth - 8, 26});
  ButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez zmiany ustaleń"));
  ButtonPomoc = namedButton(Panel1, "ButtonPomoc", "?", {4, 40, kPanelWidth - 8, 26});
  ButtonPomoc->setToolTip("Porada");
  ButtonOK = namedButton(Panel1, "ButtonOK", "OK", {4, 76, kPanelWidth - 8, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Zapisanie ustaleń"));
  connectHelpButton(ButtonPomoc);
  showTopicOf(*this, context_, [] { return std::string("Tabele wykluczeń"); });
  connect(SpeedButtonNowa, &QToolButton::clicked, this, [this] { SpeedButtonNowaClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  for (int g = 0; g < kColumns; ++g)
    for (QWidget* w : {static_cast<QWidget*>(Label[g]), static_cast<QWidget*>(CheckListBox[g]),
                       static_cast<QWidget*>(SpeedButton[g]), static_cast<QWidget*>(SpeedButtonZ[g])})
      w->hide();
  buildColumns();
}

// Three stored groups with AddExclusionGroup set give four columns; ten stored groups still give
// ten, since there are no more widgets.
int TFormWarunek::shownColumns() const {
  const int count = state_.dialogs.ExclusionGroupCount + (state_.dialogs.AddExclusionGroup ? 1 : 0);
  return std::min(count, kColumns);
}

void TFormWarunek::buildColumns() {
  filling_ = true;
  const auto& records = state_.dialogs.EditedSetRecords;
  // Leaves out the added column, which has no stored group and so starts without ticks.
  const int groups = std::min<int>(state_.dialogs.ExclusionGroupCount, kColumns);
  // Without stored groups a new one cannot be added until CheckListBoxClick finds two ticks in a
  // column.
  SpeedButtonNowa->setEnabled(groups > 0);
  const int shown = shownColumns();
  for (int g = 0; g < kColumns; ++g)
    for (QWidget* w : {static_cast<QWidget*>(Label[g]), static_cast<QWidget*>(CheckListBox[g]),
                       static_cast<QWidget*>(SpeedButton[g]), static_cast<QWidget*>(SpeedButtonZ[g])})
      w->setVisible(g < shown);
  ListBoxWar->clear();
  for (QListWidget* list : CheckListBox) list->clear();
  for (std::size_t i = 0; i < records.size(); ++i) {
    const QString number = QString::number(i + 1);
    ListBoxWar->addItem(number + "." + QString::fromStdString(records[i].name));
    // Hidden columns get their rows too, so ticks() returns ten columns of equal length, and row i
    // is record i in each of them.
    for (QListWidget* list : CheckListBox) {
      auto* item = new QListWidgetItem(number, list);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  // A record may name several groups and is ticked in each; numbers outside 1..groups match no
  // column and are passed over.
  for (int g = 1; g <= groups; ++g)
    for (std::size_t i = 0; i < records.size(); ++i)
      for (std::uint8_t b : records[i].exclusionGroups)
        if (b == g) CheckListBox[g - 1]->item(static_cast<int>(i))->setCheckState(Qt::Checked);
  for (int g = 0; g < kColumns; ++g) SpeedButton[g]->setEnabled(countTicked(CheckListBox[g]) > 0);
  // With three columns the line stands at 196 + 3 * 62 = 382, the panel at 390, and the window is
  // 390 + 90 + 12 = 492 wide.
  const int bevel = kListLeft + kListWidth + kGap + shown * (kColumnWidth + kGap);
  Bevel1->move(bevel, Bevel1->y());
  Panel1->move(bevel + kGap, Panel1->y());
  setClientSize(Panel1->x() + Panel1->width() + 12, kTop + kListHeight + 34);
  filling_ = false;
}

void TFormWarunek::CheckListBoxClick(int group) {
  QToolButton* lista = SpeedButton[group - 1];
  lista->setEnabled(false);
  // One variant alone excludes nothing, so the column needs two ticks before it can be listed or
  // followed by a new group.
  if (countTicked(CheckListBox[group - 1]) >= 2) {
    lista->setEnabled(true);
    SpeedButtonNowa->setEnabled(true);
  }
}

void TFormWarunek::SpeedButtonZClick(int group) {
  QListWidget* list = CheckListBox[group - 1];
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    // Each change fires itemChanged, so CheckListBoxClick runs after every row; its last run sees
    // the finished column and leaves the buttons right for it.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
}

void TFormWarunek::SpeedButtonListaClick(int group) {
  LaterSubsystemValues& later = state_.later;
  state_.lists.ListPairMode = false;
  // The list window opens in group mode with the ticked rows as numbers from 1. Both are shared
  // state, so they are cleared again once the window has closed.
  later.GroupListMode = true;
  auto& numbers = state_.variants.ParsedNumbers;
  numbers.clear();
  QListWidget* list = CheckListBox[group - 1];
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) numbers.push_back(i + 1);
  {
    TFormListy window(state_, QString::fromUtf8("Warianty grupy wykluczeń nr: ") + QString::number(group), this,
                      &context_);
    window.CheckBoxNumery->hide();
    (void)window.showModal();
  }
  numbers.clear();
  later.GroupListMode = false;
}

// Row v - 1 stands for variant v; hidden columns come back with no tick set.
std::array<std::vector<bool>, TFormWarunek::kColumns> TFormWarunek::ticks() const {
  std::array<std::vector<bool>, kColumns> out;
  for (int g = 0; g < kColumns; ++g) {
    const QListWidget* list = CheckListBox[g];
    for (int i = 0; i < list->count(); ++i) out[g].push_back(list->item(i)->checkState() == Qt::Checked);
  }
  return out;
}

void TFormWarunek::SpeedButtonNowaClick() {
  // The order matters: buildColumns refills the lists from the records, so ticks not stored before
  // it would be lost.
  StoreExclusionGroups(state_, context_.ui, ticks());
  state_.dialogs.AddExclusionGroup = true;
  buildColumns();
}

void TFormWarunek::ButtonOKClick() {
  StoreExclusionGroups(state_, context_.ui, ticks());
  closeWith(ModalResult::OK);
}

bool showExclusionTable(ResultsState& state, ResultsContext& context, QWidget* owner) {
  TFormWarunek form(state, context, owner);
  form.placeAt({state.DialogPlace[0] + 50, state.DialogPlace[1] + 50});
  // Anything but "OK" counts as false, closing the window by its frame included.
  return form.showModal() == ModalResult::OK;
}

}  // namespace tarvo
