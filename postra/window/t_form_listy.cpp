/*
 * Shows a result table built from the shared state: rebuild gets the lines, sections and labels
 * from BuildResultList, and layoutTable fits the header, the lists and the button column to them.
 * setVisible runs FormActivate, and with it the first rebuild, before the window appears. Changes
 * of format or numbering are written to the state first and then rebuilt from it. The context is
 * optional; without it the table still shows, but printing, saving and copying are disabled and
 * the main panel is left alone.
 */
#include "postra/window/t_form_listy.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "platform/widgets/form_controls.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/window/command_popups.h"
#include "postra/window/list_picture.h"

namespace tarvo {

namespace {

// The form's height is constant; only its width follows the table.
constexpr int kHeight = 570;
constexpr int kPanelWidth = 112;
constexpr int kHeaderHeight = 20;
constexpr int kListTop = 8 + kHeaderHeight;
// Marks the variable format in listDecimals; other values are numbers of decimals.
constexpr std::uint8_t kVariableFormat = 255;
// The combo's item when the job keeps the variable format.
constexpr int kVariableComboIndex = 2;

// Widths of the list font ("Courier New" 10) and of the header font (size 8).
class WidgetMeasurer : public TextMeasurer {
 public:
  // The resolution is whatever rebuild passes in, not one read from the screen.
  WidgetMeasurer(const QFont& list, const QFont& header, int ppi) : list_(list), header_(header), ppi_(ppi) {}
  int listWidth(std::string_view text) const override { return list_.horizontalAdvance(utf8(text)); }
  int headerWidth(std::string_view text) const override { return header_.horizontalAdvance(utf8(text)); }
  int listPixelsPerInch() const override { return ppi_; }

 private:
  QFontMetrics list_, header_;
  int ppi_;
};

QToolButton* flatButton(QWidget* parent, const char* name, const char* caption, const char* hint, const QRect& at) {
  auto* b = named(new QToolButton(parent), name, at);
  b->setText(utf8(caption));
  b->setToolTip(utf8(hint));
  b->setAutoRaise(true);
  return b;
}

}  // namespace

TFormListy::TFormListy(ResultsState& state, const QString& caption, QWidget* owner, ResultsContext* context)
    : TarvoDialog(owner), state_(state), context_(context) {
  setObjectName("FormListy");
  setWindowTitle(caption);
  if (context_) applyDialogColour(context_->settings);
  QFont listFont("Courier New");
  listFont.setStyleHint(QFont::Monospace);
  listFont.setFixedPitch(true);
  // A size in pixels keeps the character width independent of the screen's logical resolution,
  // which rebuild relies on when it measures '0'.
  listFont.setPixelSize(17);
  QFont headFont("MS Sans Serif");
  headFont.setPixelSize(15);

  heads_ = new QStandardItemModel(this);
  HeaderControlLista = named(new QHeaderView(Qt::Horizontal, this), "HeaderControlLista", {8, 8, 300, kHeaderHeight});
  HeaderControlLista->setModel(heads_);
  // Disabled so that the user cannot drag the sections away from the columns of text below them.
  HeaderControlLista->setEnabled(false);
  HeaderControlLista->setFont(headFont);
  HeaderControlLista->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ListBoxMax = named(new QListWidget(this), "ListBoxMax", {8, kListTop, 300, 400});
  ListBoxMin = named(new QListWidget(this), "ListBoxMin", {8, kListTop + 404, 300, 100});
  for (QListWidget* l : {ListBoxMax, ListBoxMin}) {
    l->setFont(listFont);
    l->setStyleSheet("QListWidget { background: palette(tool-tip-base); }");
  }
  LabelCzas = named(new QLabel(this), "LabelCzas", {8, 0, 300, 18});
  LabelIter = named(new QLabel(this), "LabelIter", {8, 0, 300, 18});
  LabelBlad = named(new QLabel(this), "LabelBlad", {8, 0, 300, 18});
  for (QLabel* l : {LabelCzas, LabelIter, LabelBlad}) l->hide();

  SpeedButtonHelp = flatButton(this, "SpeedButtonHelp", "?", "Porada", {0, 8, 26, 24});
  SpeedButtonLista = flatButton(this, "SpeedButtonLista", "M", "Pełny zakres opcji", {30, 8, 26, 24});
  SpeedButtonLista->setCheckable(true);
  LabelFormat = namedLabel(this, "LabelFormat", "format", {0, 40, 60, 18});
  CheckBoxFormat = named(new QCheckBox(utf8("Stały"), this), "CheckBoxFormat", {0, 58, 90, 20});
  CheckBoxFormat->setToolTip(utf8("Stały lub zmienny format w listach"));
  LabelMiejsc = namedLabel(this, "LabelMiejsc", "Miejsc po", {0, 80, 90, 18});
  LabelPrzecinku = namedLabel(this, "LabelPrzecinku", "przecinku", {0, 98, 90, 18});
  ComboBoxFormat = named(new QComboBox(this), "ComboBoxFormat", {0, 118, 60, 22});
  // Items run from 0 to 6 in order, so an item's index is its number of decimals;
  // CheckBoxFormatClick stores the index directly. Inserting an item would shift the stored
  // values.
  for (int d = 0; d <= 6; ++d) ComboBoxFormat->addItem(QString::number(d));
  ComboBoxFormat->setToolTip(utf8("Liczba miejsc po przecinku"));
  CheckBoxNumery = named(new QCheckBox("Numer", this), "CheckBoxNumery", {0, 150, 90, 20});
  CheckBoxNumery->setToolTip(utf8("Numeracja własna lub kolejna"));
  // LabelDrukuj and LabelZapisz are tool buttons, unlike the plain labels LabelFormat, LabelMiejsc
  // and LabelPrzecinku.
  LabelDrukuj = flatButton(this, "LabelDrukuj", "Drukuj", "Drukowanie listy", {0, 180, 90, 22});
  LabelZapisz = flatButton(this, "LabelZapisz", "Zapisz", "Zapisanie listy do pliku dyskowego", {0, 206, 90, 22});
  SpeedButtonSchowek = flatButton(this, "SpeedButtonSchowek", "Schowek", "Zaisanie listy do schowka", {0, 232, 90, 22});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {0, 270, 90, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));
  PopupMenuListaRea = buildPopup(this, "PopupMenuListaRea", kPopupMenuListaRea);

  const std::uint8_t format = state_.JobHeader.listDecimals;
  CheckBoxFormat->setChecked(format != kVariableFormat);
  // The stored 255 leaves the box unticked and shows item 2 in a disabled combo; a stored 9 would
  // show item 6. The job's value itself is not changed here.
  ComboBoxFormat->setCurrentIndex(format == kVariableFormat ? kVariableComboIndex : std::min<int>(format, 6));
  ComboBoxFormat->setEnabled(CheckBoxFormat->isChecked());
  CheckBoxNumery->setChecked(state_.settings.listNumbering);
  // The format controls stay hidden until SpeedButtonLista is pressed in.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelFormat, CheckBoxFormat, LabelMiejsc, LabelPrzecinku,
                                                    ComboBoxFormat})
    w->hide();
  // What writes, asks or prints needs the program's services. Every list
  // prints on the program's one printer, so tables share its open page.
  for (QWidget* w : std::initializer_list<QWidget*>{LabelDrukuj, LabelZapisz, SpeedButtonSchowek}) w->setEnabled(context_);
  if (context_) {
    printer = &listPrinter();
    drawing = resultsPictureOnPaper(state_, *context_);
  }
  SpeedButtonHelp->hide();

  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonLista, &QToolButton::clicked, this, [this] { SpeedButtonListaClick(); });
  connect(CheckBoxFormat, &QCheckBox::clicked, this, [this] { CheckBoxFormatClick(); });
  // Both activated and clicked fire on user action only, so setting the controls from code does
  // not write the job header.
  connect(ComboBoxFormat, &QComboBox::activated, this, [this] { CheckBoxFormatClick(); });
  connect(CheckBoxNumery, &QCheckBox::clicked, this, [this] { CheckBoxNumeryClick(); });
  connect(LabelDrukuj, &QToolButton::clicked, this, [this] { DrukujListeClick(); });
  connect(LabelZapisz, &QToolButton::clicked, this, [this] { LabelZapiszClick(); });
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // Actions are found by object name, so the order of the menu's entries does not matter.
  for (QAction* a : PopupMenuListaRea->actions()) {
    if (a->objectName() == "ZwyklyPlik") connect(a, &QAction::triggered, this, [this] { ZapiszListeDoPliku(); });
    if (a->objectName() == "PlikZSilami") connect(a, &QAction::triggered, this, [this] { ZapiszPlikSilowy(); });
  }
  // A provisional width; layoutTable sets the final one once the table is known.
  setClientSize(366, kHeight);
}

TFormListy::~TFormListy() {
  state_.lists.freeBuffers();
  // Holds a value only if FormActivate ran with a context, so a form that never disabled the main
  // buttons does not alter them.
  if (panelBefore_) state_.panel.enableMainButtons(panelBefore_->first, panelBefore_->second);
}

std::string TFormListy::caption() const { return windowTitle().toStdString(); }

void TFormListy::FormActivate() {
  if (context_) {
    // Taken on the first activation only: a second one would record the buttons as already
    // disabled, and the destructor would then leave them so.
    if (!panelBefore_) panelBefore_.emplace(state_.panel.mainButtonsEnabled, state_.panel.drawEnabled);
    state_.panel.enableMainButtons(false, false);
    const std::string_view topic = resultListTopic(state_);
    SpeedButtonHelp->setVisible(!resultListHelpTopic(state_).empty());
    if (!topic.empty() && state_.options.prompterChecked) context_->view.showPrompterTopic(topic, false);
  }
  rebuild();
}

void TFormListy::SpeedButtonHelpClick() {
  if (context_) context_->view.showPrompterTopic(resultListHelpTopic(state_), true);
}

void TFormListy::rebuild() {
  // The section widths count 10 pixels a character at 120 pixels per inch
  // and 9 otherwise: the list font's own width decides which fits it.
  const int character = QFontMetrics(ListBoxMax->font()).horizontalAdvance('0');
  // Measures with the fonts of the real widgets, so the widths match what is drawn. A '0' of 10
  // pixels selects 120, one of 9 selects 96.
  const WidgetMeasurer measurer(ListBoxMax->font(), HeaderControlLista->font(), character >= 10 ? 120 : 96);
  table_ = BuildResultList(state_, measurer);
  const ListState& l = state_.lists;
  const bool built = std::any_of(l.ListKindFlags.begin(), l.ListKindFlags.end(), [](bool f) { return f; }) ||
                     l.InfluenceChartCount > 0 || state_.later.GroupListMode || state_.later.AttributeListMode;
  // A caller that filled the list itself keeps its lines.
  if (!built) {
    // The header and geometry are still set, since they come from table_ and not from the list
    // boxes.
    layoutTable();
    return;
  }
  // rebuild runs again after every option change, so the old lines have to go first.
  ListBoxMax->clear();
  ListBoxMin->clear();
  for (const std::string& line : table_.table.lines) ListBoxMax->addItem(utf8(line));
  for (const std::string& line : table_.lowerLines) ListBoxMin->addItem(utf8(line));
  layoutTable();
  if (!table_.unreadableFile.empty() && !unreadableSaid_ && context_) {
    // Limits the message to one per window, however often the table is rebuilt.
    unreadableSaid_ = true;
    showError(context_->ui, "Nie można odczytać pliku", table_.unreadableFile);
  }
}

void TFormListy::layoutTable() {
  const BuiltList& t = table_.table;
  heads_->clear();
  const int columns = static_cast<int>(t.sections.size());
  // Sections must exist before resizeSection can give them a width, and clearing the model has
  // just removed them.
  heads_->setColumnCount(columns);
  for (int k = 0; k < columns; ++k) {
    auto* item = new QStandardItem(utf8(t.sections[static_cast<std::size_t>(k)].title));
    item->setTextAlignment((t.sections[static_cast<std::size_t>(k)].leftAligned ? Qt::AlignLeft : Qt::AlignRight) |
                           Qt::AlignVCenter);
    heads_->setHorizontalHeaderItem(k, item);
    HeaderControlLista->resizeSection(k, t.sections[static_cast<std::size_t>(k)].width);
  }
  const int listWidth = std::max(t.listWidth, 340);
  const bool pair = table_.lowerShown;
  const int bottom = kHeight - 8;
  const int textHeight = QFontMetrics(font()).height();
  // Room for the labels, given in text heights and taken from the upper list. A single list has
  // 562 - 28 = 534 pixels; with a shrink of 32 it keeps 502 and the labels start at 532.
  const int shrink = static_cast<int>(std::lround(table_.shrinkTextHeights * textHeight));
  int upperHeight = pair ? (bottom - kListTop - 4) / 2 : bottom - kListTop;
  upperHeight -= shrink;
  HeaderControlLista->setGeometry(8, 8, listWidth, kHeaderHeight);
  ListBoxMax->setGeometry(8, kListTop, listWidth, upperHeight);
  ListBoxMin->setGeometry(8, kListTop + upperHeight + 4, listWidth, bottom - kListTop - upperHeight - 4);
  ListBoxMin->setVisible(pair);
  int y = kListTop + upperHeight + 2;
  for (auto [label, text] : {std::pair{LabelCzas, &table_.labelCzas}, std::pair{LabelIter, &table_.labelIter},
                             std::pair{LabelBlad, &table_.labelBlad}}) {
    label->setText(utf8(*text));
    label->setVisible(!text->empty());
    // An empty label takes no height, so the following ones move up into its place.
    if (!text->empty()) {
      label->setGeometry(8, y, listWidth, textHeight + 2);
      y += textHeight + 2;
    }
  }
  // The button column follows the list's right edge: at the minimum width of 340 it starts at 360
  // and the form is 472 wide.
  const int panelLeft = 8 + listWidth + 12;
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonHelp, SpeedButtonLista, LabelFormat, CheckBoxFormat,
                                                    LabelMiejsc, LabelPrzecinku, ComboBoxFormat, CheckBoxNumery,
                                                    LabelDrukuj, LabelZapisz, SpeedButtonSchowek, ButtonOK}) {
    // SpeedButtonLista shares a row with SpeedButtonHelp and keeps its 30 pixel step to the right.
    // Only x changes; each y stays as the constructor set it.
    const int offset = w == SpeedButtonLista ? 30 : 0;
    w->move(panelLeft + offset, w->y());
  }
  // The shrink is added back, so the stored height does not depend on the labels: 502 + 32 gives
  // 534 again.
  state_.lists.ListBoxHeight = upperHeight + shrink;
  setClientSize(panelLeft + kPanelWidth, kHeight);
}

// Showing a window that is already visible does not rebuild it, while showing it again after
// hiding does.
void TFormListy::setVisible(bool visible) {
  // The table is built and the form sized before the window is shown: a
  // window resized while it is being shown takes the place it was given
  // for its frame as its inner area's, and would open higher by its title
  // bar each time.
  if (visible && !isVisible()) FormActivate();
  TarvoDialog::setVisible(visible);
}

void TFormListy::SpeedButtonListaClick() {
  const bool shown = SpeedButtonLista->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelFormat, CheckBoxFormat, LabelMiejsc, LabelPrzecinku,
                                                    ComboBoxFormat})
    w->setVisible(shown);
  // Opening or closing the options therefore also stores the format and rebuilds the table.
  CheckBoxFormatClick();
}

void TFormListy::CheckBoxFormatClick() {
  const bool fixed = CheckBoxFormat->isChecked();
  state_.JobHeader.listDecimals = fixed ? static_cast<std::uint8_t>(ComboBoxFormat->currentIndex()) : kVariableFormat;
  // The format belongs to the job: every later table takes it.
  if (context_) WriteJobHeader(state_, *context_);
  ComboBoxFormat->setEnabled(fixed);
  LabelMiejsc->setEnabled(fixed);
  LabelPrzecinku->setEnabled(fixed);
  // Must come before rebuild, so that the new table does not start from column widths belonging to
  // the former format.
  state_.lists.ListColumnWidths = {};
  rebuild();
}

void TFormListy::CheckBoxNumeryClick() {
  state_.settings.listNumbering = CheckBoxNumery->isChecked();
  // The pick is dropped before the repaint, so the view is drawn without it. Numbering is kept in
  // the settings, so the job header is not written here.
  state_.later.PickActive = false;
  if (context_) context_->view.repaint();
  rebuild();
}

}  // namespace tarvo
