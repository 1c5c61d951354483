#include "deded/window/t_form_lista.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <numbers>

#include "deded/engine/number_text.h"
#include "deded/window/small_dialogs.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::deded {

namespace {

constexpr int kPictureSize = 403;
constexpr int kPictureMargin = 10;
constexpr int kNameLength = 20;
constexpr int kCaptionLength = 21;
constexpr char kHalfHint[] = "Dla belki w płaszczyźnie symetrii";
constexpr int kLeastTabPixels = 9;
// The statics' values reach the page's right edge: "122200 cm^4(PN)".
constexpr int kStaticsValueWidth = 116;


// The window's caption: a blank, then the name.
QString captionOf(const std::string& name) { return QString::fromStdString(name).prepend(' '); }

// The page links of the list, in a larger type.
QToolButton* largeLink(QWidget* parent, const char* name, const char* caption, const char* hint,
                       const QRect& geometry) {
  QToolButton* b = blueLink(parent, name, caption, geometry, hint);
  QFont f = b->font();
  f.setPixelSize(17);
  b->setFont(f);
  return b;
}

// The three captions, blanks and all, side by side without scroll
// arrows, which would hide the first: the tabs' type is made smaller
// until they fit.
void fitTabs(QTabWidget* tabs) {
  QTabBar* bar = tabs->tabBar();
  QFont f = bar->font();
  for (int px = QFontInfo(f).pixelSize(); px > kLeastTabPixels && bar->sizeHint().width() > tabs->width(); --px) {
    f.setPixelSize(px - 1);
    bar->setFont(f);
  }
}

QLabel* heading(QWidget* page, const char* text, const QColor& colour) {
  auto* l = named(new QLabel(utf8(text), page), "Heading", {8, 6, 360, 22});
  QFont f = l->font();
  f.setPixelSize(17);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, colour);
  l->setPalette(p);
  return l;
}

void setCaptionColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

}  // namespace

void ValueLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (onClick) onClick();
}

ResultsPaintBox::ResultsPaintBox(QWidget* parent) : QWidget(parent), image_(kPictureSize, kPictureSize, QImage::Format_RGB32) {
  image_.fill(Qt::white);
  setMouseTracking(true);
}

void ResultsPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  if (overlay) {
    PainterCanvas canvas(painter);
    overlay(canvas);
  }
}

void ResultsPaintBox::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown) onMouseDown(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

void ResultsPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint().x(), event->position().toPoint().y());
}

void ResultsPaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseUp) onMouseUp(event->button(), event->position().toPoint().x(), event->position().toPoint().y());
}

TFormLista::TFormLista(ResultsOwner& owner)
    : TarvoDialog(owner.dialogParent()), owner_(owner), results_(owner.resultsState()) {
  setObjectName("FormLista");
  setClientSize(807, 463);
  applySectionDialogColour(*this, owner.settingsStore());
  buildForm();
  centreOnScreen();
  ResultsPrintJob& job = results_.print;
  if (!job.settingsRead) {
    const SectionPrintSettings& read = owner.printSettings();
    job.MarginTop = read.MarginTop, job.MarginLeft = read.MarginLeft;
    job.PrinterOffsetLeft = read.PrinterOffsetLeft, job.PrinterOffsetTop = read.PrinterOffsetTop;
    job.PrintWidthMm = read.PrintWidthMm > 0 ? read.PrintWidthMm : 197;
    job.KeepJobOpen = read.KeepJobOpen;
    job.settingsRead = true;
  }
  // FormCreate.
  owner_.dialogPosition() = {x() + 20, y() + 20};
  SpeedButtonSchowek->setEnabled(true);
  DescriptionEdited = false;
}

TFormLista::~TFormLista() = default;

void TFormLista::buildForm() {
  auto* panel = named(new QFrame(this), "Panel1", {4, 4, 405, 405});
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, clWhite);
  panel->setPalette(white);
  PaintBox1 = named(new ResultsPaintBox(panel), "PaintBox1", {1, 1, kPictureSize, kPictureSize});
  PaintBox1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
  PaintBox1->onMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
  PaintBox1->onMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };
  PaintBox1->overlay = [this](Canvas& c) { drawOverlay(c); };

  PageControlLista = named(new QTabWidget(this), "PageControlLista", {424, 4, 376, 405});
  TabSheetStat = named(new QWidget, "TabSheetStat", {});
  TabSheetWym = named(new QWidget, "TabSheetWym", {});
  TabSheetParam = named(new QWidget, "TabSheetParam", {});
  PageControlLista->addTab(TabSheetStat, utf8("   Statyka   "));
  PageControlLista->addTab(TabSheetWym, utf8("  Wymiarowanie   "));
  PageControlLista->addTab(TabSheetParam, utf8("  Parametry geometryczne "));
  fitTabs(PageControlLista);
  connect(PageControlLista, &QTabWidget::currentChanged, this, [this] { PageControlListaChange(); });
  buildStatics();
  buildDesign();
  buildGeometry();
  buildBottomRow();
}

ValueLabel* TFormLista::addValue(QWidget* page, const char* caption, const char* name, int x, int y,
                                 int captionWidth, const QColor& colour, QLabel** captionLabel, int valueWidth) {
  auto* c = new QLabel(utf8(caption), page);
  c->setGeometry(x, y, captionWidth, 20);
  c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (captionLabel) *captionLabel = c;
  auto* v = named(new ValueLabel(page), name, {x + captionWidth, y, valueWidth, 20});
  setCaptionColour(v, colour);
  values_[name] = v;
  return v;
}

void TFormLista::buildStatics() {
  QWidget* p = TabSheetStat;
  heading(p, "Parametry do obliczeń statycznych", clMaroon);
  new QLabel(utf8("Opis"), p);
  p->findChildren<QLabel*>().back()->setGeometry(8, 36, 40, 22);
  EditOpis = named(new QLineEdit(p), "EditOpis", {50, 34, 200, 24});
  EditOpis->setReadOnly(true);
  EditOpis->installEventFilter(this);
  SpeedButtonPol = largeLink(p, "SpeedButtonPol", "Połowa", kHalfHint, {260, 34, 90, 24});
  connect(SpeedButtonPol, &QToolButton::clicked, this, [this] { SpeedButtonPolClick(); });
  struct Row {
    const char* caption;
    const char* name;
  };
  const Row rows[] = {{"Pole przekroju poprzecznego A: ", "LabelA"},
                      {"Pole na ścinanie Ay: ", "LabelAvy"},
                      {"Pole na ścinanie Az: ", "LabelAvx"},
                      {"Moment odporności na skręcanie Jt: ", "LabelJt"},
                      {"Główny centralny moment bezwład. Jy: ", "LabelJy"},
                      {"Główny centralny moment bezwład. Jz: ", "LabelJx"},
                      {"Wskaźnik na skręcanie Wt: ", "LabelWt"},
                      {"Wskaźnik na zginanie Wy: ", "LabelWy"},
                      {"Wskaźnik na zginanie Wz: ", "LabelWx"},
                      {"Obwód zewnętrzny: ", "LabelObz"},
                      {"wewnętrzny: ", "LabelObw"}};
  int y = 64;
  for (const Row& r : rows) {
    addValue(p, r.caption, r.name, 4, y, 250, clMaroon, nullptr, kStaticsValueWidth);
    y += 24;
  }
  for (const char* n : {"LabelA", "LabelAvx", "LabelAvy"}) values_[n]->onClick = [this] { GroupBoxPolaClick(); };
  for (const char* n : {"LabelJt", "LabelJx", "LabelJy"}) values_[n]->onClick = [this] { LabelJxClick(); };
  for (const char* n : {"LabelWt", "LabelWx", "LabelWy"}) values_[n]->onClick = [this] { GroupBoxWskazClick(); };
  for (const char* n : {"LabelObz", "LabelObw"}) values_[n]->onClick = [this] { GroupBoxObwodyClick(); };
  CheckBoxJs = named(new QCheckBox(utf8("Jt wg PN"), p), "CheckBoxJs", {260, 336, 100, 22});
  CheckBoxJs->setChecked(true);
  connect(CheckBoxJs, &QCheckBox::clicked, this, [this] { CheckBoxJsClick(); });
}

void TFormLista::buildDesign() {
  QWidget* p = TabSheetWym;
  heading(p, "Parametry do wymiarowania", clPurple);
  struct Pair {
    const char *caption1, *name1, *caption2, *name2;
  };
  const Pair rows[] = {{"Pole przekroju A: ", "LabelStA", "alfa: ", "LabelStAlfa"},
                       {"xS/pl:", "LabelStxS", "", nullptr},
                       {"yS/pl:", "LabelStyS", "", nullptr},
                       {"na ścinanie Avx:", "LabelStAvx", "Avy:", "LabelStAvy"},
                       {"Ivy: ", "LabelStIvy", "Ivx: ", "LabelStIvx"},
                       {"Wskaźnik  Wcx: ", "LabelStWcx", "Wcy: ", "LabelStWcy"},
                       {"Wskaźnik  Wtx: ", "LabelStWtx", "Wty: ", "LabelStWty"},
                       {"Wskaźnik Wplx: ", "LabelStWplx", "Wply: ", "LabelStWply"},
                       {"Moment Jx: ", "LabelStJx", "Jy: ", "LabelStJy"},
                       {"Promień ix:", "LabelStix", "iy: ", "LabelStiy"},
                       {"Środek xT: ", "LabelStxT", "yT: ", "LabelStyT"},
                       {"Pole wycinkowe w1: ", "LabelStw1", "w2: ", "LabelStw2"},
                       {"Wycinkowy moment bezwładności Jw: ", "LabelStJw", "", nullptr}};
  int y = 36;
  QLabel* jwCaption = nullptr;
  for (const Pair& r : rows) {
    addValue(p, r.caption1, r.name1, 0, y, 130, clPurple, &jwCaption);
    if (r.name2) addValue(p, r.caption2, r.name2, 228, y, 42, clPurple);
    y += 26;
  }
  values_["LabelStxS"]->setGeometry(130, values_["LabelStxS"]->y(), 200, 20);
  values_["LabelStyS"]->setGeometry(130, values_["LabelStyS"]->y(), 200, 20);
  jwCaption->setGeometry(0, jwCaption->y(), 250, 20);
  values_["LabelStJw"]->setGeometry(250, values_["LabelStJw"]->y(), 110, 20);
  for (const char* n : {"LabelStw1", "LabelStw2", "LabelStJw"}) values_[n]->onClick = [this] { GroupBoxJwClick(); };
  for (const char* n : {"LabelStWcx", "LabelStWtx"}) values_[n]->onClick = [this] { LabelStWcxClick(); };
  for (const char* n : {"LabelStWcy", "LabelStWty"}) values_[n]->onClick = [this] { LabelStWcyClick(); };
  for (const char* n : {"LabelStWplx", "LabelStWply"}) values_[n]->onClick = [this] { LabelStWplxClick(); };
  for (const char* n : {"LabelStJx", "LabelStJy"}) values_[n]->onClick = [this] { LabelStJxClick(); };
  for (const char* n : {"LabelStIvx", "LabelStIvy"}) values_[n]->onClick = [this] { LabelStIvyClick(); };
}

void TFormLista::buildGeometry() {
  QWidget* p = TabSheetParam;
  heading(p, "Parametry geometryczne przekroju", clNavy);
  int y = 36;
  auto row = [&](const char* caption, const char* name, QLabel** captionLabel = nullptr) {
    addValue(p, caption, name, 0, y, 230, clNavy, captionLabel);
    y += 24;
  };
  row("Pole A: ", "LabelGA");
  row("alfa: ", "LabelGAlfa");
  row("xS: ", "LabelGxS");
  row("yS: ", "LabelGyS");
  row("Moment statyczny Sx: ", "LabelGSx", &LabelSx);
  row("Moment statyczny Sy: ", "LabelGSy", &LabelSy);
  row("Moment główny centralny Jx: ", "LabelGJ1");
  row("Moment główny centralny Jy: ", "LabelGJ2");
  row("Moment bezwł.centralny Jx0: ", "LabelGJx", &Label41);
  row("Moment bezwł.centralny Jy0: ", "LabelGJy", &Label42);
  row("Moment dewiacji centr. Jxy0: ", "LabelGJxy", &Label43);
  Label41->setObjectName("Label41"), Label42->setObjectName("Label42"), Label43->setObjectName("Label43");
  LabelInny = named(new ValueLabel(utf8("Inny układ współrzędnych"), p), "LabelInny", {60, y, 250, 20});
  QFont f = LabelInny->font();
  f.setUnderline(true);
  LabelInny->setFont(f);
  setCaptionColour(LabelInny, clBlue);
  static_cast<ValueLabel*>(LabelInny)->onClick = [this] { LabelInnyClick(); };
  y += 28;
  row("Masa: ", "LabelMasa");
  row("Masa właściwa: ", "LabelGamma");
  values_["LabelGamma"]->setGeometry(230, values_["LabelGamma"]->y(), 140, 20);
}

void TFormLista::buildBottomRow() {
  const int y = 424;
  SpeedButtonZapisz = largeLink(this, "SpeedButtonZapisz", "Do pliku", "Zapis przekroju do pliku", {10, y, 80, 26});
  SpeedButtonSchowek = largeLink(this, "SpeedButtonSchowek", "Do schowka", "Zapis przekroju do schowka", {96, y, 100, 26});
  SpeedButtonDrukuj = largeLink(this, "SpeedButtonDrukuj", "Drukuj", "Drukowanie przekroju", {202, y, 70, 26});
  SpeedButtonWymiary = largeLink(this, "SpeedButtonWymiary", "Wymiary", "Dodawanie wymiarów", {278, y, 80, 26});
  SpeedButtonSkr =
      largeLink(this, "SpeedButtonSkr", "Moment Jt", "Obliczanie momentu odporności na skręcanie", {364, y, 96, 26});
  ButtonListaZamk = namedButton(this, "ButtonListaZamk", "Zamknij", {690, y, 100, 30});
  ButtonListaZamk->setToolTip(utf8("Powrót do poprzedniego okna"));
  connect(SpeedButtonZapisz, &QToolButton::clicked, this, [this] { LabelZapiszClick(); });
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(SpeedButtonDrukuj, &QToolButton::clicked, this, [this] { LabelDrukujClick(); });
  connect(SpeedButtonWymiary, &QToolButton::clicked, this, [this] { LabelWymiaryClick(); });
  connect(SpeedButtonSkr, &QToolButton::clicked, this, [this] { LabelSkrClick(); });
  connect(ButtonListaZamk, &QPushButton::clicked, this, [this] { ButtonListaZamkClick(); });
  PopupMenuWymiar = new QMenu(this);
  PopupMenuWymiar->setObjectName("PopupMenuWymiar");
  PopupMenuWymiar->addAction(utf8("Poziomy"))->setObjectName("Poziomy1");
  PopupMenuWymiar->addAction(utf8("Pionowy"))->setObjectName("Pionowy1");
}

void TFormLista::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (!activated_) FormActivate();
}

bool TFormLista::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditOpis && event->type() == QEvent::MouseButtonPress) {
    EditOpisClick();
    return true;
  }
  return TarvoDialog::eventFilter(watched, event);
}

void TFormLista::fitPicture() {
  const TSectionPropsRec& p = owner_.state().CurrentProps;
  FitSketchScale(owner_.sketch(), owner_.state(), kPictureSize, kPictureSize, 0, p.Xc, p.Yc);
}

void TFormLista::FormActivate() {
  activated_ = true;
  first_ = second_ = {};
  SketchState& sketch = owner_.sketch();
  results_.savedView = {sketch.SketchScale, sketch.SketchZoom, sketch.SketchPan};
  sketch.SketchZoom = 1;
  sketch.SketchPan = {0, 0};
  fitPicture();
  ProjectDimensions(owner_.state(), sketch);
  userAxes_ = {};
  const SectionState& s = owner_.state();
  setWindowTitle(captionOf(firstCharacters(s.CurrentProps.Name, kCaptionLength)));
  SpeedButtonSkr->setVisible(s.PageState == pageCode(SectionPage::Composite));
  CheckBoxJs->setEnabled(!(s.CurrentProps.JtRefined == 0 || s.PageState == pageCode(SectionPage::RibbedPlate)));
  // Two equal values are no choice: the box is shown only where they differ.
  CheckBoxJs->setVisible(s.CurrentProps.JtRefined != s.CurrentProps.Jt);
  SpeedButtonPol->setText(utf8(s.Halved ? "Cały" : "Połowa"));
  SpeedButtonPol->setToolTip(s.Halved ? QString() : utf8(kHalfHint));
  fillLabels();
  values_["LabelMasa"]->setText(owner_.massCaption());
  values_["LabelGamma"]->setText(owner_.materialButtonCaption());
  PageControlLista->setCurrentIndex(results_.ResultsPageIndex);
  SpeedButtonSchowek->setEnabled(true);
  PaintBox1Paint();
}

void TFormLista::setValue(const char* name, int decimals, const char* unit, double value) {
  values_.at(name)->setText(QString::fromStdString(FormatValue(decimals, unit, value)));
}

bool TFormLista::torsionComputed() const {
  return owner_.state().ResultFlags.flags[SectionResultFlags::kNoTorsionValues] == 0;
}

bool TFormLista::codeTorsionShown() const { return !CheckBoxJs->isHidden() && CheckBoxJs->isChecked(); }

void TFormLista::setTorsionValue(const char* name, const char* unit, double value) {
  // The figures gave no torsion constant: "-" as on the printed page, never
  // a 0 that reads as a computed value.
  if (!torsionComputed()) return values_.at(name)->setText("-");
  setValue(name, kAutomaticDecimals, unit, value);
}

void TFormLista::fillJtLabels() {
  const TSectionPropsRec& p = owner_.state().CurrentProps;
  const bool code = codeTorsionShown() || CheckBoxJs->isHidden();
  setTorsionValue("LabelJt", codeTorsionShown() ? " cm^4(PN)" : " cm^4", code ? p.Jt : p.JtRefined);
  setTorsionValue("LabelWt", " cm^3", code ? p.Wt : p.WtRefined);
}

void TFormLista::fillLabels() {
  const TSectionPropsRec& p = owner_.state().CurrentProps;
  const int a = kAutomaticDecimals;
  central_ = centralMoments(p);
  EditOpis->setText(QString::fromStdString(p.Name));
  setValue("LabelA", a, " cm^2", p.A);
  setValue("LabelAvy", a, " cm^2", p.Avy);
  setValue("LabelAvx", a, " cm^2", p.Avx);
  fillJtLabels();
  setValue("LabelJy", a, " cm^4", p.J2);
  setValue("LabelJx", a, " cm^4", p.J1);
  setValue("LabelWy", a, " cm^3", p.Wcy > p.Wty ? p.Wty : p.Wcy);
  setValue("LabelWx", a, " cm^3", p.Wcx > p.Wtx ? p.Wtx : p.Wcx);
  setValue("LabelObz", a, " cm", p.PerimeterOuter / 10);
  setValue("LabelObw", a, " cm", p.PerimeterInner / 10);

  const double alphaDeg = p.Alpha * 180 / std::numbers::pi;
  const double ca = std::cos(p.Alpha), sa = std::sin(p.Alpha);
  const double plasticX = p.Xc - (ca * p.PlasticU - sa * p.PlasticV);
  const double plasticY = p.Yc - (sa * p.PlasticU + ca * p.PlasticV);
  setValue("LabelStA", a, " cm^2", p.A);
  setValue("LabelStAlfa", a, "°", alphaDeg);
  values_["LabelStxS"]->setText(
      QString::fromStdString(FormatValue(2, "/", p.Xc / 10) + FormatValue(2, " cm", plasticX / 10)));
  values_["LabelStyS"]->setText(
      QString::fromStdString(FormatValue(2, "/", p.Yc / 10) + FormatValue(2, " cm", plasticY / 10)));
  setValue("LabelStAvx", a, " cm^2", p.Avx);
  setValue("LabelStAvy", a, " cm^2", p.Avy);
  setValue("LabelStIvy", a, " cm^4", p.Ivy);
  setValue("LabelStIvx", a, " cm^4", p.Ivx);
  setValue("LabelStWcx", a, " cm^3", p.Wcx);
  setValue("LabelStWcy", a, " cm^3", p.Wcy);
  setValue("LabelStWtx", a, " cm^3", p.Wtx);
  setValue("LabelStWty", a, " cm^3", p.Wty);
  setValue("LabelStWplx", a, " cm^3", p.Wplx);
  setValue("LabelStWply", a, " cm^3", p.Wply);
  setValue("LabelStJx", a, " cm^4", p.J1);
  setValue("LabelStJy", a, " cm^4", p.J2);
  setValue("LabelStix", a, " cm", p.A > 0 ? std::sqrt(p.J1 / p.A) : 0);
  setValue("LabelStiy", a, " cm", p.A > 0 ? std::sqrt(p.J2 / p.A) : 0);
  setValue("LabelStxT", a, " cm", p.XT / 10);
  setValue("LabelStyT", a, " cm", p.YT / 10);
  setValue("LabelStw1", a, " cm^2", p.W1);
  setValue("LabelStw2", a, " cm^2", p.W2);
  setValue("LabelStJw", a, " cm^6", p.Jw);

  setValue("LabelGA", a, " cm^2", p.A);
  setValue("LabelGAlfa", a, "°", alphaDeg);
  setValue("LabelGxS", a, " cm", p.Xc / 10);
  setValue("LabelGyS", a, " cm", p.Yc / 10);
  setValue("LabelGSx", a, " cm^3", p.A * p.Yc / 10);
  setValue("LabelGSy", a, " cm^3", p.A * p.Xc / 10);
  setValue("LabelGJ1", a, " cm^4", p.J1);
  setValue("LabelGJ2", a, " cm^4", p.J2);
  setValue("LabelGJx", a, " cm^4", central_.Jx0);
  setValue("LabelGJy", a, " cm^4", central_.Jy0);
  setValue("LabelGJxy", a, " cm^4", central_.Jxy0);
}

QString TFormLista::valueText(const char* name) const { return values_.at(name)->text(); }
ValueLabel* TFormLista::valueLabel(const char* name) const { return values_.at(name); }

void TFormLista::ButtonListaZamkClick() {
  owner_.state().CurrentProps.Name = firstCharacters(EditOpis->text().toStdString(), kNameLength);
  if (DescriptionEdited) owner_.userSectionName() = EditOpis->text().toStdString();
  SketchState& sketch = owner_.sketch();
  sketch.SketchScale = results_.savedView.SketchScale;
  sketch.SketchZoom = results_.savedView.SketchZoom;
  sketch.SketchPan = results_.savedView.SketchPan;
  closeWith(ModalResult::OK);
}

void TFormLista::PageControlListaChange() { SpeedButtonSchowek->setEnabled(true); }

void TFormLista::LabelZapiszClick() {
  owner_.SaveLibraryEntry(false);
  fitPicture();
  PaintBox1Paint();
}

void TFormLista::PaintBox1Paint() {
  if (printing_) return;
  QImage& image = PaintBox1->image();
  {
    ImageCanvas canvas(image);
    canvas.setFontPixelSize(15);
    paintPicture(canvas);
  }
  PaintBox1->update();
}

void TFormLista::paintPicture(Canvas& canvas) {
  canvas.setPen(clWhite, 1);
  canvas.setBrush(clWhite);
  canvas.fill(0, 0, kPictureSize, kPictureSize);
  canvas.setPen(clBlack, 2);
  canvas.setFontColour(clBlack);
  SectionState& s = owner_.state();
  const SketchState& sketch = owner_.sketch();
  DrawSectionPicture(canvas, sketch, s, {kPictureSize, kPictureSize, kPictureMargin, 0, 0}, Surface::Screen);
  if (results_.TorsionPickingMode) {
    const auto& pts = results_.MidlinePoints;
    canvas.setPen(clBlue, 1);
    for (std::size_t k = 1; k < pts.size(); ++k) canvas.line(pts[k - 1].X, pts[k - 1].Y, pts[k].X, pts[k].Y);
    canvas.setPen(clRed, 3);
    for (const PixelPoint& q : pts) {
      canvas.line(q.X - 5, q.Y, q.X + 5, q.Y);
      canvas.line(q.X, q.Y - 5, q.X, q.Y + 5);
    }
    canvas.setPen(clBlack, 1);
    DrawThicknessCallouts(canvas);
  } else {
    canvas.setPen(clRed, 1);
    canvas.setFontColour(clRed);
    DrawReferenceMarks(canvas, sketch, s, userAxes_, kPictureSize, 0, 0, 10, Surface::Screen);
    for (TSectionDimRec& d : s.SectionDimensions) {
      if (d.Horizontal) DrawHorizontalDimension(canvas, d, kPictureSize, kPictureSize, 0, Surface::Screen);
      else DrawVerticalDimension(canvas, d, kPictureSize, kPictureSize, 0, Surface::Screen);
    }
  }
  canvas.setPen(clBlack, 1);
  canvas.setFontColour(clBlack);
}

}  // namespace tarvo::deded
