// The list window: controls, the rebuild on format and number changes, the
// clipboard copy, the text file and the job description from the summary.

#include "vavez/window/lists/t_form_listy.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QToolButton>

#include "common/core/number_format.h"
#include "common/ui/descriptions_files.h"
#include "platform/core/file_system.h"
#include "platform/widgets/form_controls.h"
#include "vavez/loads/scheme_sums.h"
#include "vavez/selection/selection_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {
namespace {

constexpr int kListHeight = 420;
constexpr int kHeaderHeight = 20;
constexpr int kPanelWidth = 104;

// "Courier New" where installed (the metric-compatible face of the set-up),
// else the system's fixed-pitch face.
QFont listFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (!QFontInfo(font).fixedPitch()) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

// The list's lines 17 pixels high, the whole character cell: the face's
// em is chosen so that its line spacing fits, as the column widths of 9 or
// 10 pixels a character expect.
QFont lineFont() {
  QFont font = listFont();
  for (int em = 17; em > 8; --em) {
    font.setPixelSize(em);
    if (QFontMetrics(font).height() <= 17) break;
  }
  return font;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(caption);
  b->setToolTip(hint);
  return b;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}

}  // namespace

QtListMeasurer::QtListMeasurer(int pixelsPerInch) : ppi_(pixelsPerInch) {}

int QtListMeasurer::listWidth(std::string_view s) const {
  QFont font = listFont();
  font.setPointSize(10);
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
}

int QtListMeasurer::headerWidth(std::string_view s) const {
  QFont font = QApplication::font();
  font.setPointSize(8);
  return QFontMetrics(font).horizontalAdvance(QString::fromUtf8(s.data(), static_cast<int>(s.size())));
}

TFormListy::TFormListy(ListWindowContext context)
    : TarvoDialog(context.owner), c_(std::move(context)), measurer_(logicalDpiY()) {
  setObjectName("FormListy");
  headerModel_ = new QStandardItemModel(this);
  HeaderControlLista = new QHeaderView(Qt::Horizontal, this);
  HeaderControlLista->setObjectName("HeaderControlLista");
  HeaderControlLista->setModel(headerModel_);
  HeaderControlLista->setSectionsClickable(true);
  QFont headerFont = HeaderControlLista->font();
  headerFont.setPointSize(8);
  HeaderControlLista->setFont(headerFont);

  lines_ = new QStringListModel(this);
  ListBoxLista = new QListView(this);
  ListBoxLista->setObjectName("ListBoxLista");
  ListBoxLista->setModel(lines_);
  ListBoxLista->setUniformItemSizes(true);  // a long list opens at once
  ListBoxLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBoxLista->setFont(lineFont());
  QPalette palette = ListBoxLista->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  ListBoxLista->setPalette(palette);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::VLine);
  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");

  SpeedButtonLista = toolButton(Panel1, "SpeedButtonLista", "M", "Pełny zakres opcji");
  SpeedButtonLista->setCheckable(true);
  LabelFormat = label(Panel1, "LabelFormat", "format");
  CheckBoxFormat = new QCheckBox("Stały", Panel1);
  CheckBoxFormat->setObjectName("CheckBoxFormat");
  LabelPop = label(Panel1, "LabelPop", "Miejsc po");
  LabelPop1 = label(Panel1, "LabelPop1", "przecinku");
  ComboBoxFormat = new QComboBox(Panel1);
  ComboBoxFormat->setObjectName("ComboBoxFormat");
  for (int i = 0; i <= 6; ++i) ComboBoxFormat->addItem(QString::number(i));
  ComboBoxFormat->setToolTip("Liczba miejsc dziesiętnych przy stałym formacie prezentacji liczb");
  CheckBoxNumery = new QCheckBox("Numer", Panel1);
  CheckBoxNumery->setObjectName("CheckBoxNumery");
  CheckBoxNumery->setToolTip("Numeracja węzłów/elementów lub numery kolejne punktów listy");
  SpeedButtonHelp = toolButton(Panel1, "SpeedButtonHelp", "?", "Porada");
  SpeedButtonDruk = toolButton(Panel1, "SpeedButtonDruk", "Drukuj", "Wydruk listy");
  SpeedButtonZapisz = toolButton(Panel1, "SpeedButtonZapisz", "Zapisz", "Zapisanie listy do pliku dyskowego");
  SpeedButtonSchowek = toolButton(Panel1, "SpeedButtonSchowek", "Schowek", "Zapisanie listy do schowka");
  ButtonOK = new QPushButton("OK", Panel1);
  ButtonOK->setObjectName("ButtonOK");
  ButtonOK->setToolTip("Zamykanie okna");
  for (QWidget* w : std::initializer_list<QWidget*>{LabelFormat, CheckBoxFormat, LabelPop, LabelPop1, ComboBoxFormat})
    w->setVisible(false);
  SpeedButtonDruk->setEnabled(static_cast<bool>(c_.state.generalServices.LabelDrukujClick));

  connect(SpeedButtonLista, &QToolButton::clicked, this, [this] { SpeedButtonListaClick(); });
  connect(CheckBoxFormat, &QCheckBox::clicked, this, [this] { CheckBoxFormatClick(); });
  connect(ComboBoxFormat, qOverload<int>(&QComboBox::activated), this, [this](int) { CheckBoxFormatClick(); });
  connect(CheckBoxNumery, &QCheckBox::clicked, this, [this] { CheckBoxNumeryClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(SpeedButtonDruk, &QToolButton::clicked, this, [this] { LabelDrukujClick(); });
  connect(SpeedButtonZapisz, &QToolButton::clicked, this, [this] { SpeedButtonZapiszClick(); });
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  connect(HeaderControlLista, &QHeaderView::sectionClicked, this,
          [this](int section) { HeaderControlListaSectionClick(section); });
  FormCreate();
  if (c_.owner) centreOn(c_.owner);
}

TFormListy::~TFormListy() {
  c_.main.EnableMainButtons(true, true);
  c_.main.setDrawButtonEnabled(true);
}

void TFormListy::FormCreate() {
  applyDialogColour(c_.settings);
  c_.main.setFinishVisible(false);
  c_.main.setDrawButtonEnabled(false);
  const std::uint8_t decimals = c_.state.store.header.listDecimals;
  if (decimals == 255) {
    ComboBoxFormat->setCurrentIndex(2);
    CheckBoxFormat->setChecked(false);
  } else {
    ComboBoxFormat->setCurrentIndex(std::min<int>(decimals, 6));
    CheckBoxFormat->setChecked(true);
  }
  kind_ = activeListKind(c_.state);
  const bool report = kind_ == ListKind::Report;
  HeaderControlLista->setEnabled(report);
  if (report) HeaderControlLista->setCursor(Qt::PointingHandCursor);
  BuildList();
}

void TFormListy::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (!activated_) FormActivate();
  activated_ = true;
}

void TFormListy::FormActivate() {
  c_.main.EnableMainButtons(false, false);
  if (c_.main.prompterShown()) {
    const std::string topic = listTopic(kind_, c_.state.store, false);
    if (!topic.empty()) c_.main.showPrompterTopic(topic);
  }
}

void TFormListy::BuildList() {
  kind_ = activeListKind(c_.state);
  NumberFormat format;
  format.minimumNumber = c_.state.store.header.minimumNumber > 0 ? c_.state.store.header.minimumNumber : 1e-6f;
  const TextMeasurer& measurer = c_.measurer ? *c_.measurer : measurer_;
  // Each scheme is summed with the bars it switches off, not the open scheme's.
  auto sums = [this](std::int32_t scheme) { return SumLoadsOfScheme(c_.state, c_.ui, scheme); };
  ListInput in{c_.state.store, c_.state.pick.PickedItems, c_.state.scheme, c_.state.loads, c_.state.boundary, measurer,
               sums, format};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto built = tarvo::BuildList(kind_, in);
  QApplication::restoreOverrideCursor();
  if (!built) {
    showError(c_.ui, built.status().message());
    built = tarvo::BuildList(ListKind::None, in);
  }
  list_ = std::move(*built);
  QStringList lines;
  lines.reserve(static_cast<int>(list_.lines.size()));
  for (const std::string& l : list_.lines) lines.push_back(utf8(l));
  lines_->setStringList(lines);
  headerModel_->clear();
  headerModel_->setColumnCount(static_cast<int>(list_.sections.size()));
  for (int i = 0; i < static_cast<int>(list_.sections.size()); ++i) {
    const ListHeaderSection& s = list_.sections[static_cast<std::size_t>(i)];
    headerModel_->setHorizontalHeaderItem(i, new QStandardItem(utf8(s.title)));
    headerModel_->setHeaderData(i, Qt::Horizontal,
                                QVariant::fromValue(Qt::Alignment((s.leftAligned ? Qt::AlignLeft : Qt::AlignRight) |
                                                                  Qt::AlignVCenter)),
                                Qt::TextAlignmentRole);
    HeaderControlLista->resizeSection(i, s.width);
  }
  layOut();
}

void TFormListy::layOut() {
  const int width = std::max(list_.listWidth, 25);
  HeaderControlLista->setGeometry(0, 0, width, kHeaderHeight);
  ListBoxLista->setGeometry(0, kHeaderHeight, width, kListHeight);
  Bevel1->setGeometry(width + 4, 0, 4, kHeaderHeight + kListHeight);
  Panel1->setGeometry(width + 12, 4, kPanelWidth, kHeaderHeight + kListHeight - 8);
  int y = 0;
  auto place = [&](QWidget* w, int height) {
    w->setGeometry(4, y, kPanelWidth - 8, height);
    y += height + 4;
  };
  place(SpeedButtonLista, 24);
  place(LabelFormat, 16);
  place(CheckBoxFormat, 20);
  place(LabelPop, 16);
  place(LabelPop1, 16);
  place(ComboBoxFormat, 24);
  place(CheckBoxNumery, 20);
  place(SpeedButtonHelp, 24);
  place(SpeedButtonDruk, 24);
  place(SpeedButtonZapisz, 24);
  place(SpeedButtonSchowek, 24);
  place(ButtonOK, 28);
  setClientSize(width + 12 + kPanelWidth + 12, kHeaderHeight + kListHeight);
}

Status TFormListy::writeHeader() {
  return writeJobHeader(c_.state.store.job.path("OGL"), c_.state.store.header);
}

void TFormListy::SpeedButtonListaClick() {
  const bool down = SpeedButtonLista->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{LabelFormat, LabelPop, LabelPop1, ComboBoxFormat, CheckBoxFormat})
    w->setVisible(down);
  CheckBoxFormatClick();
}

void TFormListy::CheckBoxFormatClick() {
  const bool fixed = CheckBoxFormat->isChecked();
  c_.state.store.header.listDecimals = fixed ? static_cast<std::uint8_t>(ComboBoxFormat->currentIndex()) : 255;
  if (Status s = writeHeader(); !s) showError(c_.ui, s.message());
  ComboBoxFormat->setEnabled(fixed);
  LabelPop->setEnabled(fixed);
  LabelPop1->setEnabled(fixed);
  BuildList();
}

void TFormListy::CheckBoxNumeryClick() {
  c_.state.store.header.showNumbers = CheckBoxNumery->isChecked() ? 1 : 0;
  if (Status s = writeHeader(); !s) showError(c_.ui, s.message());
  c_.main.redraw();
  BuildList();
}

void TFormListy::SpeedButtonHelpClick() {
  const std::string topic = listTopic(kind_, c_.state.store, true);
  if (!topic.empty()) c_.main.showPrompterHelp(topic);
}

void TFormListy::LabelDrukujClick() {
  if (!c_.state.generalServices.LabelDrukujClick) return;
  std::vector<std::string> titles(list_.titles.begin(), list_.titles.end());
  std::vector<int> widths(list_.widths.begin(), list_.widths.end());
  c_.state.generalServices.LabelDrukujClick(windowTitle().toStdString(), titles, widths, list_.lines);
}

LabelTranslator TFormListy::outputTranslator() {
  missingTranslation_ = false;
  if (c_.installFolder.empty())
    return [](std::string_view term, std::string_view suffix) { return std::string(term) + std::string(suffix); };
  auto files = std::make_shared<DescriptionFiles>(c_.installFolder, defaultUserDataFolder());
  auto context = std::make_shared<DescriptionContext>();
  context->language = static_cast<DescriptionLanguage>(std::clamp(c_.state.store.header.descriptionLanguage, 0, 3));
  context->OutputTarget = 1;
  context->ui = &c_.ui;
  return [this, files, context](std::string_view term, std::string_view suffix) {
    std::string result;
    (void)TranslateLabel(*files, *context, term, suffix, result);  // a file error keeps the Polish label
    missingTranslation_ = missingTranslation_ || context->MissingTranslation;
    return result;
  };
}

void TFormListy::warnMissingTranslation() {
  if (missingTranslation_) showWarning(c_.ui, "Brak opisu niektórych haseł", "w obcym języku");
  missingTranslation_ = false;
}

void TFormListy::SpeedButtonSchowekClick() {
  const LabelTranslator translate = outputTranslator();
  std::vector<std::string> titles;
  for (const ListHeaderSection& s : list_.sections) titles.push_back(s.title);
  const std::string clip = listClipboardText(windowTitle().toStdString(), titles, list_.lines, translate);
  QApplication::clipboard()->setText(utf8(clip));
  SpeedButtonSchowek->setEnabled(false);
  warnMissingTranslation();
}

void TFormListy::ButtonOKClick() {
  c_.state.pick.WorkingNodes.clear();
  closeWith(ModalResult::OK);
}

void TFormListy::HeaderControlListaSectionClick(int /*section*/) {
  if (kind_ != ListKind::Report || !c_.state.selectionServices.TFormOpis) return;
  c_.main.EnableMainButtons(false, false);
  std::string title = c_.state.store.header.title;
  if (c_.state.selectionServices.TFormOpis(title)) {
    if (headerModel_->columnCount() > 0) headerModel_->setHorizontalHeaderItem(0, new QStandardItem(utf8(title)));
    c_.state.store.header.title = cutToCharacters(title, 80);
    if (Status s = writeHeader(); !s) showError(c_.ui, s.message());
    std::string caption = c_.main.mainCaption();
    const std::string marker = "Temat:";
    if (const auto at = caption.find(marker); at != std::string::npos)
      caption = caption.substr(0, std::min(caption.size(), at + marker.size() + 1));
    c_.main.setMainCaption(caption + c_.state.store.header.title);
  }
  c_.main.EnableMainButtons(true, true);
}

ModalResult ShowListWindow(const ListWindowContext& context, const ListWindowOptions& options) {
  TFormListy form(context);
  form.setWindowTitle(options.caption);
  if (options.hideFormatButton) form.SpeedButtonLista->setVisible(false);
  if (options.hideNumberCheck) {
    form.CheckBoxNumery->setVisible(false);
  } else {
    form.CheckBoxNumery->setChecked(context.state.store.header.showNumbers == 1);
    form.CheckBoxNumeryClick();
  }
  return options.place ? form.showModalAt(*options.place) : form.showModal();
}

}  // namespace tarvo
