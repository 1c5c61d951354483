#include "deded/window/t_deded.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include "common/core/number_format.h"
#include "common/core/user_interface.h"
#include "common/ui/message_box.h"
#include "deded/engine/number_text.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/engine/section_files.h"
#include "deded/window/arbitrary_page.h"
#include "deded/window/cold_formed_page.h"
#include "deded/window/composite_page.h"
#include "deded/window/drewno_page.h"
#include "deded/window/proste_page.h"
#include "deded/window/radio_group.h"
#include "deded/window/ribbed_page.h"
#include "deded/window/rolled_page.h"
#include "deded/window/welded_page.h"
#include "deded/window/zelbet_page.h"
#include "deded/window/zestawy_page.h"
#include "deded/window/section_sketch.h"
#include "deded/window/sketch_box.h"
#include "deded/window/t_form_lista.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {

namespace {

constexpr int kClientWidth = 822;
constexpr int kClientHeight = 436;
constexpr int kPagesWidth = 640;
constexpr int kSketchSize = 161;
constexpr int kPreparedSketchSize = 131;

const char* const kSheetNames[10] = {"TabSheetWalc",    "TabSheetSpaw",    "TabSheetGiete",  "TabSheetZestawy",
                                     "TabSheetProste",  "TabSheetZlozone", "TabSheetDowolne", "TabSheetZebra",
                                     "TabSheetDrewno",  "TabSheetZelbet"};

QString sheetCaption(int page) {
  static const char* const captions[10] = {"Walcowane", "Spawane", " Gięte ",     "Zestawy",   "Proste",
                                           "Złożone",   "Dowolne", "Użebrowanie", "Drewniane", "Żelbetowe"};
  return QString::fromUtf8(captions[page]);
}

}  // namespace

SectionPrintSettings readSectionPrintSettings(const Settings& settings) {
  SectionPrintSettings s;
  s.KeepJobOpen = readSettingBool(settings, setup_key::kPrinter, "HP4L", false);
  s.PrinterOffsetLeft = readSettingInt(settings, setup_key::kPrinter, "Lewy", 7);
  s.PrinterOffsetTop = readSettingInt(settings, setup_key::kPrinter, "Gorny", 7);
  s.PrintWidthMm = readSettingInt(settings, setup_key::kPrinter, "PrintSkala", 197);
  s.MarginLeft = readSettingInt(settings, setup_key::kDeded, "Lewy", 25);
  s.MarginTop = readSettingInt(settings, setup_key::kDeded, "Gorny", 10);
  return s;
}

QColor sectionWindowColour(const Settings& settings) {
  return dialogColourOf(readDialogColour(settings, setup_key::kZure));
}

std::filesystem::path sectionInstallFolder(const Settings& settings, const std::filesystem::path& executableFolder) {
  if (auto place = readOptionalText(settings, setup_key::kZure, "Miejsce")) return *place;
  return executableFolder;
}

TDeded::TDeded(Settings& settings, StartParameters start, const GeneratorSet& generators,
               std::filesystem::path executableFolder)
    : settings_(settings),
      start_(std::move(start)),
      generators_(generators),
      executableFolder_(std::move(executableFolder)),
      flag_(start_.doneFlag) {
  buildForm();
  FormCreate();
}

TDeded::~TDeded() { FormDestroy(); }

QWidget* TDeded::sheet(SectionPage page) const { return TabSheets[static_cast<std::size_t>(pageCode(page))]; }

void TDeded::buildForm() {
  setObjectName("Deded");
  setWindowTitle("Parametry przekrojowe");
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setFixedSize(kClientWidth, kClientHeight);

  PageControl1 = named(new QTabWidget(this), "PageControl1", {0, 0, kPagesWidth, kClientHeight});
  // All ten tabs in one row, as the user needs to see every page at once.
  QFont tabs = PageControl1->tabBar()->font();
  tabs.setPixelSize(11);
  PageControl1->tabBar()->setFont(tabs);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setStyleSheet("QTabBar::tab { padding: 3px 6px; }");
  for (int page = 0; page < 10; ++page) {
    TabSheets[static_cast<std::size_t>(page)] = new QWidget;
    TabSheets[static_cast<std::size_t>(page)]->setObjectName(kSheetNames[page]);
    PageControl1->addTab(TabSheets[static_cast<std::size_t>(page)], sheetCaption(page));
  }
  // A change by the program shows the page; a change by the user runs the
  // change handler, which shows it once: a second run would rebuild and
  // repeat a failed build's message.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (programSetsPage_) return pageShown(page);
    PageControl1Change();
  });

  Panel1 = named(new QLabel(this), "Panel1", {0, 0, kPagesWidth, 24});
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setAutoFillBackground(true);
  Panel1->hide();

  buildPages();

  PanelSzkic = named(new QFrame(this), "PanelSzkic", {280, 80, kSketchSize, kSketchSize});
  PanelSzkic->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  PaintBoxSzkic = named(new SketchBox(PanelSzkic), "PaintBoxSzkic", {2, 2, kSketchSize - 4, kSketchSize - 4});
  PaintBoxSzkic->onPaint = [this] { PaintBoxSzkicPaint(); };
  PaintBoxSzkic->onDoubleClick = [this] { PaintBoxSzkicDblClick(); };
  PaintBoxSzkic->onMouseDown = [this](PixelPoint at, Qt::MouseButton button, bool shift) {
    PaintBoxSzkicMouseDown(at, button, shift);
  };
  PaintBoxSzkic->onMouseMove = [this](PixelPoint at) { PaintBoxSzkicMouseMove(at); };
  PaintBoxSzkic->onMouseUp = [this](PixelPoint at) { PaintBoxSzkicMouseUp(at); };
  PaintBoxSzkic->onOverlay = [this](QPainter& painter) { pageOf(state_.PageState).paintOverlay(painter); };

  buildSummary();
  buildClosingPanels();
  buildMaterialMenu();
}

void TDeded::buildPages() {
  proste_ = std::make_unique<ProstePage>(*this, sheet(SectionPage::Shapes));
  rolled_ = std::make_unique<RolledPage>(*this, sheet(SectionPage::Rolled));
  welded_ = std::make_unique<WeldedPage>(*this, sheet(SectionPage::Welded));
  coldFormed_ = std::make_unique<ColdFormedPage>(*this, sheet(SectionPage::ColdFormed));
  composite_ = std::make_unique<CompositePage>(*this, sheet(SectionPage::Composite));
  arbitrary_ = std::make_unique<ArbitraryPage>(*this, sheet(SectionPage::Arbitrary));
  composite_->pairWith(*arbitrary_);
  arbitrary_->pairWith(*composite_);
  ribbed_ = std::make_unique<RibbedPage>(*this, sheet(SectionPage::RibbedPlate));
  drewno_ = std::make_unique<DrewnoPage>(*this, sheet(SectionPage::Timber));
  zelbet_ = std::make_unique<ZelbetPage>(*this, sheet(SectionPage::ReinforcedConcrete));
  zestawy_ = std::make_unique<ZestawyPage>(*this, sheet(SectionPage::Sets));
  pages_[pageCode(SectionPage::Shapes)] = proste_.get();
  pages_[pageCode(SectionPage::Rolled)] = rolled_.get();
  pages_[pageCode(SectionPage::Welded)] = welded_.get();
  pages_[pageCode(SectionPage::ColdFormed)] = coldFormed_.get();
  pages_[pageCode(SectionPage::Composite)] = composite_.get();
  pages_[pageCode(SectionPage::Arbitrary)] = arbitrary_.get();
  pages_[pageCode(SectionPage::RibbedPlate)] = ribbed_.get();
  pages_[pageCode(SectionPage::Timber)] = drewno_.get();
  pages_[pageCode(SectionPage::ReinforcedConcrete)] = zelbet_.get();
  pages_[pageCode(SectionPage::Sets)] = zestawy_.get();
}

WindowPage& TDeded::pageOf(int page) const {
  return *pages_[static_cast<std::size_t>(std::clamp(page, 0, 9))];
}

void TDeded::buildSummary() {
  PanelWynikow = named(new QFrame(this), "PanelWynikow", {kPagesWidth + 2, 0, kClientWidth - kPagesWidth - 2, 232});
  PanelWynikow->setFrameStyle(QFrame::Panel | QFrame::Raised);
  LabelNazwa = namedLabel(PanelWynikow, "LabelNazwa", "Nazwa", {8, 8, 164, 20});
  LabelNazwa->setCursor(Qt::PointingHandCursor);
  LabelNazwa->installEventFilter(this);
  QFont bold = LabelNazwa->font();
  bold.setBold(true);
  LabelNazwa->setFont(bold);
  const char* captions[] = {"A =", "Jx =", "Jy =", "Wx =", "Wy =", "m ="};
  QLabel** values[] = {&LabelWF, &LabelWJx, &LabelWJy, &LabelWWx, &LabelWWy, &LabelWG};
  const char* valueNames[] = {"LabelWF", "LabelWJx", "LabelWJy", "LabelWWx", "LabelWWy", "LabelWG"};
  for (int k = 0; k < 6; ++k) {
    const int top = 36 + 26 * k;
    QLabel* caption = namedLabel(PanelWynikow, "", captions[k], {8, top, 40, 20});
    if (k == 0) LabelF = caption, LabelF->setObjectName("LabelF");
    if (k == 5) LabelG = caption, LabelG->setObjectName("LabelG");
    *values[k] = namedLabel(PanelWynikow, valueNames[k], "", {50, top, 126, 20});
  }
  SpeedButtonMat = blueLink(PanelWynikow, "SpeedButtonMat", "dla 7850 kg/m^3", {8, 200, 164, 22});
  connect(SpeedButtonMat, &QToolButton::clicked, this, [this] { LabelMaterialClick(); });
}

void TDeded::buildClosingPanels() {
  const QRect place{kPagesWidth + 2, 234, kClientWidth - kPagesWidth - 2, kClientHeight - 236};
  PanelKoniec = named(new QFrame(this), "PanelKoniec", place);
  PanelKoniec->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedButtonLista = blueLink(PanelKoniec, "SpeedButtonLista", "Pełna lista", {20, 8, 140, 24});
  SpeedButtonCzytaj = blueLink(PanelKoniec, "SpeedButtonCzytaj", "Czytaj z pliku", {20, 36, 140, 24});
  SpeedButtonZapisz = blueLink(PanelKoniec, "SpeedButtonZapisz", "Zapisz do pliku", {20, 64, 140, 24});
  SpeedButtonAnuluj = blueLink(PanelKoniec, "SpeedButtonAnuluj", "Anuluj", {20, 92, 140, 24});
  ButtonKoniec = namedButton(PanelKoniec, "ButtonKoniec", "Koniec", {30, 140, 120, 40});
  QFont bold = ButtonKoniec->font();
  bold.setBold(true);
  ButtonKoniec->setFont(bold);
  ButtonKoniec->installEventFilter(this);
  connect(SpeedButtonLista, &QToolButton::clicked, this, [this] { LabelPelnaListaClick(); });
  connect(SpeedButtonCzytaj, &QToolButton::clicked, this, [this] { LabelCzytajClick(); });
  connect(SpeedButtonZapisz, &QToolButton::clicked, this, [this] { LabelZapiszClick(); });
  connect(SpeedButtonAnuluj, &QToolButton::clicked, this, [this] { LabelAnulujClick(); });
  connect(ButtonKoniec, &QPushButton::clicked, this, [this] { ButtonKoniecClick(); });

  GroupBoxOK = named(new QGroupBox(this), "GroupBoxOK", place);
  SpeedButton12 = blueLink(GroupBoxOK, "SpeedButton12", "Pełna lista", {20, 16, 140, 24});
  SpeedButton13 = blueLink(GroupBoxOK, "SpeedButton13", "Anuluj", {20, 48, 140, 24});
  ButtonOK = namedButton(GroupBoxOK, "ButtonOK", "Powrót", {30, 140, 120, 40});
  ButtonOK->setToolTip("Powrót do strony ZŁOŻONE");
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { LabelPelnaListaClick(); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  GroupBoxOK->hide();
  closing_ = {PanelKoniec, GroupBoxOK, SpeedButtonLista, SpeedButtonCzytaj, SpeedButtonZapisz, ButtonKoniec, ButtonOK};
}

bool ClosingPanel::returnShown() const { return !GroupBoxOK->isHidden(); }

void TDeded::FormCreate() {
  QPalette p = palette();
  p.setColor(QPalette::Window, sectionWindowColour(settings_));
  setPalette(p);
  setAutoFillBackground(true);
  SectionAccepted = 0;
  // "Powrót" stands in the closing panel's place while it is shown.
  GroupBoxOK->move(PanelKoniec->pos());
  DialogPosition = {x() + 20, y() + 20};
  InstallFolder = sectionInstallFolder(settings_, executableFolder_);
  state_.PageState = 0;
  print_ = readSectionPrintSettings(settings_);
  // The caption names where the section file and the flag file go.
  setWindowTitle(QString::fromStdString("Katalog: " + start_.startFolder.string()));
}

void TDeded::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (activated_) return;
  activated_ = true;
  QMetaObject::invokeMethod(this, [this] { FormActivate(); }, Qt::QueuedConnection);
}

void TDeded::FormActivate() {
  state_.FigureEditMode = false;
  // The page shown first ("Walcowane") runs its show handler unless the
  // start shows a page of its own.
  bool pageChosen = false;
  if (start_.sectionFile) {
    std::error_code ignored;
    if (std::filesystem::exists(*start_.sectionFile, ignored)) {
      LoadSectionFile(*start_.sectionFile);
      pageChosen = true;
    } else if (auto page = pageForMaterial(start_.material)) {
      showPage(*page);
      pageChosen = true;
    }
  } else {
    FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                   state_.CurrentProps.Yc);
  }
  if (!pageChosen) pageShown(PageControl1->currentIndex());
  QMessageBox::information(this, utf8(kTitleInformation), QString::fromUtf8(" Kończ klawiszem Enter wpisywanie liczb"));
  ButtonKoniec->setFocus();
}

QString TDeded::massCaption() const { return LabelWG->text(); }
QString TDeded::materialButtonCaption() const { return SpeedButtonMat->text(); }
void TDeded::showArea(const QString& text) { LabelWF->setText(text); }
void TDeded::showSectionName(const QString& text) { LabelNazwa->setText(text); }

bool TDeded::hasCatalogue() const {
  std::error_code ignored;
  return std::filesystem::is_regular_file(InstallFolder / kCatalogueFileName, ignored);
}

bool TDeded::leaveWithoutCatalogue() {
  if (hasCatalogue()) return false;
  tell(utf8(kTitleWarning), "Nie ma bazy danych",
       QString::fromStdString((InstallFolder / kCatalogueFileName).string()));
  showPage(pageCode(SectionPage::Shapes));
  return true;
}

void TDeded::showPage(int page) {
  if (PageControl1->currentIndex() == page) return pageShown(page);
  // A show handler may change the page again while the outer change runs.
  const bool outer = programSetsPage_;
  programSetsPage_ = true;
  PageControl1->setCurrentIndex(page);
  programSetsPage_ = outer;
}

void TDeded::pageShown(int page) {
  ++showCount[static_cast<std::size_t>(page)];
  // Showing "Walcowane" ends a "Koniec" that did not close the window.
  if (page == pageCode(SectionPage::Rolled)) ClosingInProgress = false;
  pageOf(page).show();
}

void TDeded::PageControl1Change() {
  UserSectionName.clear();
  // Without PROFILE.DAT a catalogue page's show says so and turns to
  // "Proste" itself.
  pageShown(PageControl1->currentIndex());
}

void TDeded::PreparePage() {
  // The sketch stands above the variable height of the page "Proste",
  // where every page of single shapes has its place.
  const QPoint reference = proste_->CheckBoxZmienny->mapTo(this, QPoint(0, 0));
  const QPoint title = proste_->Label6->mapTo(this, QPoint(0, 0));
  PanelSzkic->setGeometry(reference.x(), title.y() + 50, kPreparedSketchSize, kPreparedSketchSize);
  PaintBoxSzkic->setGeometry(2, 2, kPreparedSketchSize - 4, kPreparedSketchSize - 4);
  state_.PreviousDefinition = TSectionDefRec{};
  const auto items = PopupMenuMater->actions();
  items[0]->setVisible(true);
  items[1]->setVisible(true);
  if (PageControl1->currentIndex() == pageCode(SectionPage::ReinforcedConcrete)) BetonClick();
  else StalClick();
}

void TDeded::CoverPageTabs() {
  Panel1->setGeometry(PageControl1->x(), PageControl1->y(), PageControl1->width(), PageControl1->tabBar()->height());
  QFont f = Panel1->font();
  f.setPointSize(8);
  Panel1->setFont(f);
  QPalette p = Panel1->palette();
  p.setColor(QPalette::WindowText, clBlue);
  Panel1->setPalette(p);
  Panel1->setText("");
  Panel1->show();
  Panel1->raise();
}

void TDeded::hideTabCover() { Panel1->hide(); }

void TDeded::enterPage() {
  PanelKoniec->setVisible(GroupBoxOK->isHidden());
  if (!GroupBoxOK->isHidden()) CoverPageTabs();
  else Panel1->hide();
}

void TDeded::placeWideSketch(const QWidget* beside) {
  constexpr int kTop = 70, kHeight = 270, kWidth = 323;
  const int p = PanelWynikow->x();
  const int g = beside->mapTo(this, QPoint(beside->width(), 0)).x();
  PanelSzkic->setGeometry(p - (p - g) / 2 - kWidth / 2, kTop, kWidth, kHeight);
  PaintBoxSzkic->setGeometry(2, 2, kWidth - 4, kHeight - 4);
  PanelSzkic->raise();
}

void TDeded::fitSketch() {
  FitSketchScale(sketch_, state_, PaintBoxSzkic->width(), PaintBoxSzkic->height(), 0, state_.CurrentProps.Xc,
                 state_.CurrentProps.Yc);
}

void TDeded::LabelAnulujClick() {
  const int page = PageControl1->currentIndex();
  const bool figures = ((page == 3 || page == 5 || page == 6 || page == 7) && state_.FigureCount > 0) ||
                       (page == 8 && state_.FigureCount > 1);
  if (figures && askQuestion(utf8(kTitleQuestion), QString::fromUtf8("Zapisać przekrój?"), "", "Tak", "Nie"))
    SaveLibraryEntry(true);
  writeFlag(SectionAccepted != 0);
  close();
}

void TDeded::ButtonOKClick() {
  state_.FigureCount = std::max(state_.FigureCount, state_.ActiveFigure);
  state_.SectionFigures.resize(static_cast<std::size_t>(state_.FigureCount) + 1);
  if (state_.ActiveFigure >= 1)
    state_.SectionFigures[static_cast<std::size_t>(state_.ActiveFigure)] = state_.SectionFigures[0];
  GroupBoxOK->hide();
  showPage(state_.ReturnPage);
}

void TDeded::SpeedButton13Click() {
  if (state_.ActiveFigure > state_.FigureCount) state_.ActiveFigure = state_.FigureCount;
  GroupBoxOK->hide();
  showPage(state_.ReturnPage);
}

void TDeded::ButtonKoniecKeyPress(int key) {
  // Esc leaves as "Anuluj" does: the question about unsaved figures, and
  // the flag with the section not accepted.
  if (key == 27) LabelAnulujClick();
}

bool TDeded::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ButtonKoniec && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ButtonKoniecKeyPress(27);
    return true;
  }
  if (watched == LabelNazwa && event->type() == QEvent::MouseButtonRelease) {
    LabelNazwaClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TDeded::ButtonKoniecClick() {
  ClosingInProgress = true;
  // The section handed back is the one at the start of the member.
  if (state_.PageState == pageCode(SectionPage::Shapes)) proste_->showMemberStart();
  if (start_.sectionFile) {
    if (lastBuildFailed_ || !(state_.CurrentProps.A > 0)) {
      showMessage(MessageId::SectionNotComputed);
      ClosingInProgress = false;
      return;
    }
    if (Status written = WriteSectionFile(state_, CompositeAfterWrite::Keep, *start_.sectionFile, pageControls());
        !written) {
      ShowMessageBox({SuiteProgram::Deded, &settings_, this}, utf8(kTitleError),
                     QString::fromStdString(written.message()), QString::fromStdString(start_.sectionFile->string()),
                     "OK", "");
      writeFlag(false);
      close();
      return;
    }
  } else {
    const int page = state_.PageState;
    const bool worthKeeping = ((page == 3 || page == 5 || page == 6 || page == 7) && state_.FigureCount > 0) ||
                              page == 4 || (page == 8 && state_.FigureCount > 1) || page == 9;
    if (state_.SectionUnsaved && worthKeeping &&
        askQuestion(utf8(kTitleQuestion), QString::fromUtf8("Zapisać przekroj?"), "", "Tak", "Nie"))
      LabelZapiszClick();
  }
  SectionAccepted = 1;
  writeFlag(true);
  close();
}

void TDeded::closeEvent(QCloseEvent* event) {
  // The close box ends without accepting.
  writeFlag(SectionAccepted != 0);
  QWidget::closeEvent(event);
}

void TDeded::FormDestroy() {
  settings_.RegWriteString(setup_key::kDeded, "Roboczy", WorkingFolder.string());
  writeFlag(SectionAccepted != 0);
}

void TDeded::writeFlag(bool accepted) {
  if (flag_.written()) return;
  if (Status s = flag_.write(accepted); !s)
    ShowMessageBox({SuiteProgram::Deded, &settings_, this}, utf8(kTitleError),
                   QString::fromStdString(s.message()), QString::fromStdString(flag_.file().string()), "OK", "");
}

void TDeded::LabelPelnaListaClick() {
  {
    TFormLista lista(*this);
    if (lista.showModal() == ModalResult::OK) Results.ResultsPageIndex = lista.PageControlLista->currentIndex();
  }
  fitSketch();
  PaintBoxSzkicPaint();
}

void TDeded::showMessage(MessageId id) {
  const MessageText& m = messageText(id);
  ShowMessageBox({SuiteProgram::Deded, &settings_, this}, utf8(m.title), utf8(m.text), utf8(m.detail),
                 utf8(m.okCaption), utf8(m.secondCaption));
}

void TDeded::tell(const QString& title, const QString& text, const QString& detail) {
  ShowMessageBox({SuiteProgram::Deded, &settings_, this}, title, text, detail, "OK", "");
}

bool TDeded::askQuestion(const QString& title, const QString& text, const QString& detail, const QString& okCaption,
                         const QString& secondCaption) {
  return ShowMessageBox({SuiteProgram::Deded, &settings_, this}, title, text, detail, okCaption, secondCaption);
}

bool TDeded::catalogueDescribes(const TSectionDefRec& def) {
  return deded::catalogueDescribes(def, generators_, buildInputs());
}

BuildInputs TDeded::buildInputs() const {
  BuildInputs in;
  proste_->addBuildInputs(in);
  in.startParameters = start_.all;
  in.installFolder = InstallFolder;
  ribbed_->addBuildInputs(in);
  if (state_.PageState == pageCode(SectionPage::Timber)) drewno_->addBuildInputs(in);
  return in;
}

PageControls TDeded::pageControls() const {
  PageControls c;
  pageOf(state_.PageState).addControls(c);
  return c;
}

void TDeded::RecomputeSection() {
  const bool exactShown = state_.PageState == pageCode(SectionPage::Shapes) && !proste_->CheckBoxScisle->isHidden();
  const bool forced = state_.CurrentDefinition.ForceRebuild != 0;
  const PageDefinition page = definitionFromPage(state_.PageState, pageControls(), state_.CurrentDefinition, exactShown);
  state_.CurrentDefinition = page.definition;
  if (forced) state_.CurrentDefinition.ForceRebuild = 1;
  // A round tube's thinned choice follows its diameter; the choice's click
  // handler rebuilds with the definition that carries it.
  if (RadioGroup* wall = rolled_->RadioGroupCienki;
      page.roundTubeWallItem && wall->itemIndex() != *page.roundTubeWallItem)
    return wall->setItemIndex(*page.roundTubeWallItem);
  pageOf(state_.PageState).addDefinition(state_.CurrentDefinition);
  buildAndPaint();
  pageOf(state_.PageState).afterBuild();
}

void TDeded::buildAndPaint() {
  BuildOutcome outcome = BuildSection(state_, generators_, buildInputs());
  if (outcome.rebuilt) {
    lastBuild_ = outcome;
    lastBuildFailed_ = !outcome.result.built;
  }
  fitSketch();
  if (state_.SectionChanged) PaintBoxSzkicPaint();
  if (outcome.rebuilt && !outcome.result.built && outcome.result.message != MessageId::None)
    showLastBuildMessage();
}

void TDeded::showLastBuildMessage() {
  const MessageText& m = messageText(lastBuild_.result.message);
  const std::string& detail = lastBuild_.result.detail;
  ShowMessageBox({SuiteProgram::Deded, &settings_, this}, utf8(m.title), utf8(m.text),
                 detail.empty() ? utf8(m.detail) : QString::fromStdString(detail), utf8(m.okCaption),
                 utf8(m.secondCaption));
}

void TDeded::PaintBoxSzkicPaint() {
  QImage& image = PaintBoxSzkic->image();
  if (sketch_.SketchPixels.empty()) sketch_.SketchPixels.assign(1, PixelPoint{image.width() / 2, image.height() / 2});
  {
    ImageCanvas canvas(image);
    canvas.setFontPixelSize(11);
    paintSketch(canvas, sketch_, state_,
                {image.width(), image.height(), state_.ActiveFigure, figureDrawingMode()});
  }
  PaintBoxSzkic->update();

  fillValuePanel();
  if (state_.PageState == pageCode(SectionPage::Composite)) composite_->ShowActiveFigurePosition();
  if (state_.PageState == pageCode(SectionPage::Arbitrary)) arbitrary_->ShowActiveFigurePosition();
}

void TDeded::fillValuePanel() {
  if (state_.PageState == pageCode(SectionPage::Composite) && state_.FigureCount == 0) {
    // No figure, no section: nothing of the previous page's stays shown.
    LabelNazwa->setText("Nazwa");
    for (QLabel* value : {LabelWF, LabelWJx, LabelWJy, LabelWWx, LabelWWy, LabelWG}) value->clear();
    return;
  }
  TSectionPropsRec& p = state_.CurrentProps;
  if (!UserSectionName.empty()) p.Name = firstCharacters(UserSectionName, 20);
  LabelNazwa->setText(QString::fromStdString(p.Name.empty() ? std::string("Nazwa") : p.Name));
  const bool ribbed = state_.PageState == pageCode(SectionPage::RibbedPlate);
  LabelF->setText(QString::fromUtf8(ribbed ? "Aż =" : "A ="));
  LabelG->setText(QString::fromUtf8(ribbed ? "mż =" : "m ="));
  LabelWF->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^2", p.A)));
  LabelWJx->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^4", p.J1)));
  LabelWJy->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^4", p.J2)));
  LabelWWx->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^3", std::min(p.Wcx, p.Wtx))));
  LabelWWy->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^3", std::min(p.Wcy, p.Wty))));
  const double mass =
      p.AuxValue == 0 ? massPerMetre(p.A, densityOfCaption(SpeedButtonMat->text().toStdString())) : p.AuxValue;
  LabelWG->setText(QString::fromStdString(FormatValue(kAutomaticDecimals, " kg/mb", mass)));
  SpeedButtonMat->setVisible(p.AuxValue == 0);
}

bool TDeded::figureDrawingMode() const { return arbitrary_->figureDrawingMode(); }

void TDeded::PaintBoxSzkicMouseDown(PixelPoint at, Qt::MouseButton button, bool shift) {
  pageOf(state_.PageState).sketchMouseDown(at, button, shift);
}

void TDeded::PaintBoxSzkicMouseMove(PixelPoint at) { pageOf(state_.PageState).sketchMouseMove(at); }

void TDeded::PaintBoxSzkicMouseUp(PixelPoint at) { pageOf(state_.PageState).sketchMouseUp(at); }

void TDeded::PaintBoxSzkicDblClick() {
  const int page = PageControl1->currentIndex();
  if (page != pageCode(SectionPage::Composite) && page != pageCode(SectionPage::Arbitrary)) return;
  const PixelPoint cursor = PaintBoxSzkic->cursor();
  for (const SketchRecordSpan& span : sketch_.spans) {
    if (span.outlineCount < 2) continue;
    int minX = 32000, minY = 32000, maxX = 0, maxY = 0;
    for (int k = 0; k < span.outlineCount - 1; ++k) {
      const PixelPoint& q = sketch_.SketchPixels[static_cast<std::size_t>(span.firstPixel + k)];
      minX = std::min(minX, q.X), maxX = std::max(maxX, q.X);
      minY = std::min(minY, q.Y), maxY = std::max(maxY, q.Y);
    }
    if (minX < cursor.X && cursor.X < maxX && minY < cursor.Y && cursor.Y < maxY) {
      state_.ActiveFigure = span.record;
      return;
    }
  }
}

}  // namespace tarvo::deded
