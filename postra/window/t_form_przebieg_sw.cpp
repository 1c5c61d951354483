/*
 * Shows the force or stress diagrams along the picked bars in one paint box and keeps a single
 * read-out over them. A click goes through PaintBoxSWMouseUp, a typed or stepped place through
 * SpeedButtonCzytajClick; both end in ShowCourseReadout, which stores the pixel, place and texts
 * and asks for a repaint. paintDiagram then draws the same picture for the screen and for
 * diagramPicture. With courseHalves set, reading at a place is switched off, while the list and
 * the drawing still work. Title and rows are chosen in the constructor, so the chart state must be
 * set before the window is built.
 */
#include "postra/window/t_form_przebieg_sw.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <cmath>
#include <map>

#include "common/core/number_text.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/results/course_data.h"
#include "postra/core/state/results_number_format.h"
#include "postra/picture/course_picture.h"
#include "postra/picture/results_draw_context.h"
#include "postra/window/readout_windows.h"

namespace tarvo {

namespace {

constexpr int kShortPanel = 289, kLongPanel = 520;

// nearbyint follows the current rounding mode, by default to nearest with ties to even: 64.5 gives
// 64 and 65.5 gives 66.
int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

}  // namespace

// Forwards painting and mouse events to the form. Only x is passed on, because all rows are read
// at the same place along the bars.
class TFormPrzebiegSW::PaintBox : public QWidget {
 public:
  PaintBox(TFormPrzebiegSW& form, QWidget* parent) : QWidget(parent), form_(form) {
    // Without tracking, Qt sends moves only while a button is held, and EditX is to follow the
    // bare pointer. With courseHalves the move handler returns at once, so tracking stays off.
    setMouseTracking(!form.state_.later.chart.courseHalves);
    setToolTip(form.state_.later.chart.courseHalves ? QString() : utf8("Kliknij aby poznać wartości"));
  }

 protected:
  void paintEvent(QPaintEvent*) override { form_.paintDiagram(*this); }
  void mouseMoveEvent(QMouseEvent* e) override { form_.PaintBoxSWMouseMove(e->position().toPoint().x()); }
  void mouseReleaseEvent(QMouseEvent* e) override { form_.PaintBoxSWMouseUp(e->position().toPoint().x()); }

 private:
  TFormPrzebiegSW& form_;
};

TFormPrzebiegSW::TFormPrzebiegSW(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context) {
  const bool stresses = state.later.chart.courseStresses;
  setObjectName("FormPrzebiegSW");
  setWindowTitle(utf8(stresses ? "Przebiegi naprężeń [MPa]" : "Przebiegi sił wewnętrznych"));
  applyDialogColour(context.settings);
  // layOut takes the panel height from the number of rows, so rows_ has to be filled before it
  // runs.
  rows_ = courseRows(state.JobHeader.kind(), stresses);
  Panel1 = named(new QWidget(this), "Panel1", {8, 8, kShortPanel, 100});
  PaintBoxSW = named(new PaintBox(*this, Panel1), "PaintBoxSW", {0, 0, kShortPanel, 100});
  // The x given here and for the controls below is replaced by layOut; y is kept as set.
  CheckBoxSkala = named(new QCheckBox(utf8("Stała skala"), this), "CheckBoxSkala", {0, 8, 100, 20});
  SpeedButtonMax = named(new QToolButton(this), "SpeedButtonMax", {0, 32, 26, 24});
  SpeedButtonMax->setText("M");
  SpeedButtonMax->setCheckable(true);
  SpeedButtonMax->setToolTip(utf8("Długie okno"));
  SpeedButtonLista = named(new QToolButton(this), "SpeedButtonLista", {30, 32, 70, 24});
  SpeedButtonLista->setText(utf8("Lista"));
  SpeedButtonLista->setToolTip(utf8("Lista wartości"));
  EditX = named(new QLineEdit(this), "EditX", {0, 62, 80, 22});
  EditX->setToolTip(utf8("Współrzędna miejsca odczytu"));
  UpDownXUp = named(new QToolButton(this), "UpDownXUp", {82, 62, 18, 11});
  UpDownXDown = named(new QToolButton(this), "UpDownXDown", {82, 73, 18, 11});
  SpeedButtonOdczyt = named(new QToolButton(this), "SpeedButtonOdczyt", {0, 88, 100, 24});
  SpeedButtonOdczyt->setText(utf8("Odczyt"));
  SpeedButtonOdczyt->setToolTip(utf8("Odczyt wartości w zadanym miejscu"));
  SpeedButtonOdczyt->setEnabled(false);
  SpeedButtonRys = named(new QToolButton(this), "SpeedButtonRys", {0, 116, 100, 24});
  SpeedButtonRys->setText(utf8("Rysuj"));
  SpeedButtonRys->setToolTip(utf8("Rysowanie przebiegu"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {0, 144, 70, 26});
  ButtonOK->setToolTip(utf8("Zamykanie okna"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {74, 144, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));

  EditX->setText(utf8(placeText(courseStart(state))));
  // With courseHalves a place has two values per row, so the field, its arrows and the read button
  // are hidden, matching the early returns in the mouse handlers.
  const bool readable = !state.later.chart.courseHalves;
  for (QWidget* w : {static_cast<QWidget*>(EditX), static_cast<QWidget*>(UpDownXUp),
                     static_cast<QWidget*>(UpDownXDown), static_cast<QWidget*>(SpeedButtonOdczyt)})
    w->setVisible(readable);
  layOut(kShortPanel);

  connect(CheckBoxSkala, &QCheckBox::clicked, this, [this] { CheckBoxSkalaClick(); });
  connect(SpeedButtonMax, &QToolButton::clicked, this, [this] { SpeedButtonMaxClick(); });
  connect(SpeedButtonLista, &QToolButton::clicked, this, [this] { LabelListaClick(); });
  // textEdited fires for typing but not for setText, so a place written by a mouse move leaves the
  // button as it is.
  connect(EditX, &QLineEdit::textEdited, this, [this] { SpeedButtonOdczyt->setEnabled(true); });
  connect(EditX, &QLineEdit::returnPressed, this, [this] {
    char key = kEnterKey;
    EditXKeyPress(key);
  });
  connect(UpDownXUp, &QToolButton::clicked, this, [this] { UpDownXClick(true); });
  connect(UpDownXDown, &QToolButton::clicked, this, [this] { UpDownXClick(false); });
  connect(SpeedButtonOdczyt, &QToolButton::clicked, this, [this] { SpeedButtonCzytajClick(); });
  connect(SpeedButtonRys, &QToolButton::clicked, this, [this] { SpeedButtonRysClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
}

void TFormPrzebiegSW::layOut(int panelWidth) {
  // 45 pixels a row plus 40, but at least 176 so that the control column, which ends at y 170,
  // stays inside the window. Six rows give 310; three give 175 and are raised to 176.
  const int height = std::max(static_cast<int>(rows_.size()) * 45 + 40, 176);
  Panel1->setGeometry(8, 8, panelWidth, height);
  PaintBoxSW->setGeometry(0, 0, panelWidth, height);
  // The short panel puts the column at 8 + 289 + 14 = 311 with a client width of 419; the long one
  // gives 542 and 650.
  const int x = 8 + panelWidth + 14;
  for (QWidget* w : {static_cast<QWidget*>(CheckBoxSkala), static_cast<QWidget*>(SpeedButtonMax),
                     static_cast<QWidget*>(SpeedButtonLista), static_cast<QWidget*>(EditX),
                     static_cast<QWidget*>(UpDownXUp), static_cast<QWidget*>(UpDownXDown),
                     static_cast<QWidget*>(SpeedButtonOdczyt), static_cast<QWidget*>(SpeedButtonRys),
                     static_cast<QWidget*>(ButtonOK), static_cast<QWidget*>(SpeedButtonHelp)}) {
    // Controls that do not start at the column's left edge, keyed by object name; a name not
    // listed gets 0. Renaming such a control or changing its offset in the constructor means
    // changing this table too.
    static const std::map<std::string, int> offsets{{"SpeedButtonLista", 30}, {"UpDownXUp", 82},
                                                    {"UpDownXDown", 82}, {"SpeedButtonHelp", 74}};
    const auto o = offsets.find(w->objectName().toStdString());
    w->move(x + (o == offsets.end() ? 0 : o->second), w->y());
  }
  setClientSize(x + 108, height + 16);
}

std::string TFormPrzebiegSW::placeText(double place) const { return variableText(state_, place) + " m"; }

// Qt may send further show events, for instance when a minimised window is restored; activated_
// keeps them from bringing the prompter topic up again.
void TFormPrzebiegSW::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (!activated_) FormActivate();
}

void TFormPrzebiegSW::FormActivate() {
  activated_ = true;
  context_.view.showPrompterTopic(state_.later.chart.courseStresses ? "Naprężenia/Przebieg"
                                                                    : "Siły wewnętrzne/Przebieg",
                                  false);
}

void TFormPrzebiegSW::paintDiagram(QPaintDevice& device) const {
  PainterCanvas canvas(device);
  PictureOutput output;
  output.PixelsPerMm = 1.0;
  ResultsDrawContext c =
      makeResultsDrawContext(canvas, state_, output, &context_.settings, device.width(), device.height());
  if (!paintCourseRows(c, rows_, CheckBoxSkala->isChecked())) return;
  // The line goes on top of the rows; a readoutX_ of -1 means there is no read-out. The tarvo::
  // prefix picks the free function, which the member of the same name would otherwise hide.
  if (readoutX_ >= 0) tarvo::ShowCourseReadout(c, rows_, readoutX_, readoutPlace_);
}

QImage TFormPrzebiegSW::diagramPicture() const {
  // The image has the size of the paint box because readoutX_ is a pixel of that box and would
  // mark another place at another width.
  QImage image(PaintBoxSW->width(), PaintBoxSW->height(), QImage::Format_RGB32);
  // A new QImage has uninitialised pixels, so it is filled before anything is drawn.
  image.fill(Qt::white);
  paintDiagram(image);
  return image;
}

// x is a paint box pixel and place the distance it stands for; callers must pass a matching pair,
// since the texts are computed from place alone. The texts follow the order of rows_, one for each
// row.
void TFormPrzebiegSW::ShowCourseReadout(int x, double place) {
  readoutX_ = x;
  readoutPlace_ = place;
  readoutTexts_.clear();
  const NumberFormat f = resultsNumberFormat(state_);
  for (const CourseRow& r : rows_)
    readoutTexts_.push_back(FormatResultValue(f.decimals, courseValueAt(state_, place, r.component), f));
  PaintBoxSW->update();
}

// paintDiagram reads the box itself, so a repaint is enough.
void TFormPrzebiegSW::CheckBoxSkalaClick() { PaintBoxSW->update(); }

void TFormPrzebiegSW::SpeedButtonMaxClick() {
  // The stored pixel belongs to the old panel width, so the read-out line is dropped before the
  // layout changes.
  readoutX_ = -1;
  SpeedButtonOdczyt->setEnabled(false);
  const bool pressed = SpeedButtonMax->isChecked();
  SpeedButtonMax->setToolTip(utf8(pressed ? "Krótkie okno" : "Długie okno"));
  layOut(pressed ? kLongPanel : kShortPanel);
  PaintBoxSW->update();
}

void TFormPrzebiegSW::LabelListaClick() {
  ListState& l = state_.lists;
  const bool halves = state_.later.chart.courseHalves;
  // With halves the arrays hold the maximum rows followed by the minimum rows, and the distances
  // are taken once, from the first run. Ten positions give n = 5: rows 0 to 4 go to ListRowsMax
  // and 5 to 9 to ListRowsMin.
  const std::size_t n = state_.later.CoursePositions.size() / (halves ? 2 : 1);
  l.ListRowsMax.clear();
  l.ListRowsMin.clear();
  l.CourseDistances.assign(state_.later.CoursePositions.begin(), state_.later.CoursePositions.begin() + static_cast<std::ptrdiff_t>(n));
  auto row = [&](std::size_t i) {
    ListValues v{};
    for (std::size_t c = 0; c < 6; ++c) v[c] = state_.later.CourseValues[i][c];
    // The list shows sigma min before sigma max.
    if (state_.later.chart.courseStresses) std::swap(v[0], v[1]);
    return v;
  };
  for (std::size_t i = 0; i < n; ++i) l.ListRowsMax.push_back(row(i));
  if (halves)
    for (std::size_t i = n; i < 2 * n; ++i) l.ListRowsMin.push_back(row(i));
  std::string caption = state_.later.chart.courseStresses ? "Lista naprężeń" : "Lista sił wewnętrznych";
  // A first variant number of 0 or less means an envelope is shown, so its extent is added to the
  // caption.
  if (state_.variants.CurrentVariant[0] <= 0) {
    const EnvelopeExtent e = state_.options.envelopeExtent;
    caption += e == EnvelopeExtent::Together ? " (Max/Min)" : e == EnvelopeExtent::OnlyMaximum ? " (Max)" : " (Min)";
  }
  // The flag, rows and distances are lent to the shared list state just for this window call and
  // cleared when it returns, so the list must be finished with them by then.
  l.setFlag(ListKind::Courses, true);
  (void)showResultListWindow(state_, context_, {caption, false, 0}, this);
  l.setFlag(ListKind::Courses, false);
  l.ListRowsMax.clear();
  l.ListRowsMin.clear();
  l.CourseDistances.clear();
  state_.panel.enableMainButtons(false, false);
  context_.view.panelChanged();
}

// Enter rewrites the text in its standard form with the unit and then reads out, which disables
// the button again. A key the filter turns down only causes a beep.
void TFormPrzebiegSW::EditXKeyPress(char& key) {
  SpeedButtonOdczyt->setEnabled(true);
  if (!FilterNumericKey(kUnsignedRealKeys, key)) {
    QApplication::beep();
    return;
  }
  if (key == kEnterKey) {
    EditX->setText(utf8(placeText(ParseReal(EditX->text().toStdString()))));
    SpeedButtonCzytajClick();
  }
}

void TFormPrzebiegSW::UpDownXClick(bool up) {
  SpeedButtonOdczyt->setEnabled(true);
  const double place = std::clamp(ParseReal(EditX->text().toStdString()) + (up ? 0.1 : -0.1), courseStart(state_),
                                  courseEnd(state_));
  EditX->setText(utf8(placeText(place)));
}

void TFormPrzebiegSW::SpeedButtonCzytajClick() {
  const double p0 = courseStart(state_), pN = courseEnd(state_);
  const double place = std::clamp(ParseReal(EditX->text().toStdString()), p0, pN);
  const int W = PaintBoxSW->width();
  // Maps the place onto pixels 10 to W - 22. With W = 289 and a course from 0 to 4 m, place 1
  // gives 0.25 * 257 = 64.25, rounded to 64, plus 10 = 74. A course of no length would divide by
  // zero, so it is put at 10.
  ShowCourseReadout(pN > p0 ? nearest((place - p0) / (pN - p0) * (W - 32)) + 10 : 10, place);
  SpeedButtonOdczyt->setEnabled(false);
}

void TFormPrzebiegSW::PaintBoxSWMouseMove(int x) {
  if (state_.later.chart.courseHalves) return;
  const CourseWindowPlaces places{PaintBoxSW->width(), courseStart(state_), courseEnd(state_)};
  EditX->setText(utf8(placeText(places.placeAt(std::max(x, 10)))));
}

void TFormPrzebiegSW::PaintBoxSWMouseUp(int x) {
  if (state_.later.chart.courseHalves) return;
  const int W = PaintBoxSW->width();
  // The same span as in SpeedButtonCzytajClick, so a click in a margin reads the nearer end of the
  // course: at a width of 289, x = 5 becomes 10 and x = 280 becomes 267.
  x = std::clamp(x, 10, W - 22);
  const CourseWindowPlaces places{W, courseStart(state_), courseEnd(state_)};
  ShowCourseReadout(x, places.placeAt(x));
}

void TFormPrzebiegSW::SpeedButtonRysClick() {
  CourseInsetSettings& inset = state_.later.chart.CourseInset;
  const QPoint at = mapToGlobal(QPoint(0, 0));
  inset.left = at.x();
  inset.top = at.y();
  inset.width = width();
  // Makes the position relative to the owner: a window at 500, 300 with an owner at 100, 80 gives
  // 400, 220. Without an owner the screen position stands and panelWidth keeps its former value.
  if (QWidget* main = parentWidget()) {
    const QPoint origin = main->mapToGlobal(QPoint(0, 0));
    inset.left -= origin.x();
    inset.top -= origin.y();
    inset.panelWidth = std::max(main->width(), 1);
  }
  inset.sameScale = CheckBoxSkala->isChecked();
  inset.rows = rows_;
  // The mode is on just for the length of the callback, so savePicture has to draw before it
  // returns. With no callback set, the inset settings are still stored.
  state_.drawing.modes.oneBarCourse = true;
  if (savePicture) savePicture();
  state_.drawing.modes.oneBarCourse = false;
}

// Uses the same topics as FormActivate, so a change to one needs the same change in the other.
void TFormPrzebiegSW::SpeedButtonHelpClick() {
  context_.view.showPrompterTopic(state_.later.chart.courseStresses ? "Naprężenia/Przebieg"
                                                                    : "Siły wewnętrzne/Przebieg",
                                  true);
}

}  // namespace tarvo
