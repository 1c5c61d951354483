/*
 * Draws a chart of results in a tool window and sends it to the screen, a list, a file, the
 * clipboard or the printer. The choices of the controls are written to the shared chart state;
 * RebuildChartData then recomputes the points and redraw renews titles and picture, in that order.
 * While the code fills the combo boxes, filling_ holds their handlers back. "Rysuj" starts a
 * placing mode, in which the mouse sets a frame for the model sketch and its release starts the
 * output. Closing the window clears the chart data and hands control back to the main window.
 */
#include "postra/window/t_form_wykres.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "common/core/list_text.h"
#include "common/core/printer_page.h"
#include "common/ui/caption_dialog.h"
#include "common/ui/printer_link.h"
#include "platform/widgets/bmp_writer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/pcx_writer.h"
#include "postra/core/readouts/readout_services.h"
#include "postra/core/results/chart_data.h"
#include "postra/picture/picture_output.h"
#include "postra/window/list_picture.h"
#include "postra/window/picture_output.h"
#include "postra/window/readout_windows.h"

namespace tarvo {

namespace {

// Halves go to the even neighbour in the default rounding mode: 8.5 gives 8, 9.5 gives 10.
int nearest(double x) { return static_cast<int>(std::nearbyint(x)); }

// Width kept free at the right of the picture for the controls, which are 120 wide.
constexpr int kControlPanelWidth = 130;

}  // namespace

class TFormWykres::ChartBox : public QWidget {
 public:
  // Without tracking Qt sends move events only while a button is held, and the sketch frame could
  // not follow the pointer.
  ChartBox(TFormWykres& form, QWidget* parent) : QWidget(parent), form_(form) { setMouseTracking(true); }

 protected:
  void paintEvent(QPaintEvent*) override {
    {
      // The block ends this canvas before the second painter below opens on the same widget; a
      // widget takes one active painter at a time.
      PainterCanvas canvas(*this);
      PictureOutput output;
      output.target = OutputTarget::Screen;
      output.PixelsPerMm = 1.0;
      ResultsDrawContext c = makeResultsDrawContext(canvas, form_.state_, output, &form_.context_.settings, width(),
                                                    height());
      form_.geometry_ = PokazWykres(c, form_.titles_, form_.chartPenWidth_);
    }
    // A disabled "Rysuj" button is the sign of the placing mode; no separate flag exists, and the
    // mouse handlers test the same thing.
    if (!form_.SpeedButtonRysuj->isEnabled()) {
      QPainter p(this);
      p.setPen(QColor(192, 192, 192));
      // A left edge of -1 means the pointer has not yet been over the box, so there is no frame to
      // show. The frame is a quarter of the box each way.
      if (form_.sketch_.left >= 0)
        p.drawRect(form_.sketch_.left, form_.sketch_.top, width() / 4, height() / 4);
      p.setPen(Qt::black);
      const int h = p.fontMetrics().height();
      const QString a = utf8("Ustaw w polu wykresu"), b = utf8("ramkę ze szkicem modelu");
      // Both lines start at the x computed from the second one, which so ends 4 pixels before the
      // right edge.
      p.drawText(width() - p.fontMetrics().horizontalAdvance(b) - 4, height() - 2 * h, a);
      p.drawText(width() - p.fontMetrics().horizontalAdvance(b) - 4, height() - h / 2, b);
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    form_.PaintBoxMouseMove(e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    form_.PaintBoxMouseUp(e->position().toPoint().x(), e->position().toPoint().y());
  }

 private:
  TFormWykres& form_;
};

TFormWykres::TFormWykres(ResultsState& state, ResultsContext& context, QWidget* owner)
    // Kept above the main window as its tool window, not by staying on top
    // of everything: the dialogs, file dialogs and help it opens stand over
    // it.
    : QWidget(owner, Qt::Tool | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      context_(context) {
  setObjectName("FormWykres");
  // Closing deletes the window, so it must be created with new and not be used after close().
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 420);
  PanelRys = named(new QFrame(this), "PanelRys", {8, 8, 480, 360});
  PanelRys->setAutoFillBackground(true);
  PanelRys->setPalette(QPalette(Qt::cyan));
  PaintBox = named(new ChartBox(*this, PanelRys), "PaintBox", {1, 1, 478, 358});
  LabelSklad = namedLabel(this, "LabelSklad", "Składowa", {0, 8, 120, 16});
  ComboBoxSklad = named(new QComboBox(this), "ComboBoxSklad", {0, 24, 120, 22});
  ComboBoxSklad->setToolTip(utf8("Wybór składowej wykresu"));
  CheckBoxSklad = named(new QCheckBox(utf8("Dodaj skład."), this), "CheckBoxSklad", {0, 50, 120, 18});
  LabelWar = namedLabel(this, "LabelWar", "Wariant", {0, 74, 120, 16});
  ComboBoxWar = named(new QComboBox(this), "ComboBoxWar", {0, 90, 120, 22});
  ComboBoxWar->setToolTip(utf8("Wybór wariantu"));
  CheckBoxWar = named(new QCheckBox(utf8("Dodaj wariant"), this), "CheckBoxWar", {0, 116, 120, 18});
  CheckBoxSred = named(new QCheckBox(utf8("Wart.średnia"), this), "CheckBoxSred", {0, 140, 120, 18});
  CheckBoxJedn = named(new QCheckBox(utf8("Jednostkowo"), this), "CheckBoxJedn", {0, 162, 120, 18});
  CheckBoxOpis = named(new QCheckBox(utf8("Opis linii"), this), "CheckBoxOpis", {0, 184, 120, 18});
  CheckBoxOpis->setChecked(true);
  SpeedButtonLista = named(new QToolButton(this), "SpeedButtonLista", {0, 210, 58, 24});
  SpeedButtonLista->setText(utf8("Lista"));
  SpeedButtonLista->setToolTip(utf8("Lista wartości wykresu"));
  SpeedButtonRysuj = named(new QToolButton(this), "SpeedButtonRysuj", {62, 210, 58, 24});
  SpeedButtonRysuj->setText(utf8("Rysuj"));
  SpeedButtonRysuj->setToolTip(utf8("Rysowanie wykresu"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {0, 240, 26, 24});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip(utf8("Porada"));
  ButtonOK = namedButton(this, "ButtonOK", "Zamknij", {0, 300, 120, 26});
  ButtonOK->setToolTip(utf8("Zamykanie planszy"));
  StatusBar = named(new QStatusBar(this), "StatusBar", {0, 0, 640, 20});
  StatusBar->setSizeGripEnabled(false);

  // currentIndexChanged also fires on clear, addItem and setCurrentIndex; filling_ keeps those
  // from changing the chart state and rebuilding the data.
  connect(ComboBoxSklad, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ComboBoxSkladChange();
  });
  connect(ComboBoxWar, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) ComboBoxWarChange();
  });
  connect(CheckBoxSklad, &QCheckBox::clicked, this, [this] { CheckBoxSkladClick(); });
  connect(CheckBoxWar, &QCheckBox::clicked, this, [this] { CheckBoxWarClick(); });
  connect(CheckBoxSred, &QCheckBox::clicked, this, [this] { CheckBoxSredClick(); });
  connect(CheckBoxJedn, &QCheckBox::clicked, this, [this] { CheckBoxJednClick(); });
  connect(CheckBoxOpis, &QCheckBox::clicked, this, [this] { CheckBoxOpisClick(); });
  connect(SpeedButtonLista, &QToolButton::clicked, this, [this] { SpeedButtonListaClick(); });
  connect(SpeedButtonRysuj, &QToolButton::clicked, this, [this] { SpeedButtonRysujClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // Comes last because it fills and arranges the controls created above.
  FormCreate();
}

// The main window may be gone when its children are deleted: everything
// the window does at its end it does when it closes.
TFormWykres::~TFormWykres() = default;

void TFormWykres::FormCreate() {
  std::string width;
  // The stored pen width is at least 1: "3" gives 3, while "0" or text that is no number gives 1.
  // With no entry the member keeps its initial value.
  if (context_.settings.RegReadString(setup_key::kDrukarka, "GrLini", width) && !width.empty())
    chartPenWidth_ = std::max(1, std::atoi(width.c_str()));
  // Components go before variants, since fillVariants reads the number of components to decide
  // whether "Dodaj skład." is shown.
  fillComponents();
  fillVariants();
  CheckBoxJedn->setVisible(state_.later.InfluenceLineMode == 0 && state_.modes.ReactionMode);
  SetChartTitles();
  ArrangeControls();
}

void TFormWykres::fillComponents() {
  filling_ = true;
  // Kept in step with the combo box: ComboBoxSkladChange uses the list index straight as an index
  // into components_.
  components_ = chartComponentItems(state_);
  ComboBoxSklad->clear();
  // If the current component is not offered, the first item is shown; the chart state itself is
  // left alone here.
  int current = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    ComboBoxSklad->addItem(utf8(components_[i].caption));
    if (components_[i].component == state_.later.chart.ChartComponent) current = static_cast<int>(i);
  }
  ComboBoxSklad->setCurrentIndex(current);
  filling_ = false;
}

void TFormWykres::fillVariants() {
  filling_ = true;
  const bool influence = state_.later.InfluenceLineMode > 0;
  const ChartState& chart = state_.later.chart;
  ComboBoxWar->clear();
  for (const std::string& item : chartVariantItems(state_)) ComboBoxWar->addItem(utf8(item));
  // A variant number of 0 or less means the envelope, except in dynamics, where it is a single
  // variant like any other.
  const bool envelope = !state_.dynamics && chart.chartVariant <= 0;
  LabelWar->setText(utf8(envelope ? "Obwiednia" : "Wariant"));
  if (envelope) {
    const EnvelopeExtent e = state_.options.envelopeExtent;
    // The order maximum, minimum, together must match the one ComboBoxWarChange reads back.
    ComboBoxWar->setCurrentIndex(e == EnvelopeExtent::OnlyMaximum ? 0 : e == EnvelopeExtent::OnlyMinimum ? 1 : 2);
  } else {
    // Variants count from 1 and list rows from 0, so variant 3 selects row 2; a variant of 0 or
    // less, possible in dynamics, selects the first row.
    ComboBoxWar->setCurrentIndex(std::max(chart.chartVariant, 1) - 1);
  }
  const bool single = !envelope;
  // An influence line has neither variants nor a mean, so these controls disappear. The boxes that
  // add curves also need a single variant and at least two items to choose from.
  for (QWidget* w : {static_cast<QWidget*>(LabelWar), static_cast<QWidget*>(ComboBoxWar)}) w->setVisible(!influence);
  CheckBoxWar->setVisible(!influence && single && ComboBoxWar->count() >= 2);
  CheckBoxSred->setVisible(!influence);
  CheckBoxSklad->setVisible(!influence && single && ComboBoxSklad->count() >= 2);
  filling_ = false;
}

void TFormWykres::SetChartTitles() {
  // The qualifier is needed: inside the class the plain name would find this method, not the free
  // function that makes the titles.
  titles_ = tarvo::SetChartTitles(state_);
  setWindowTitle(utf8(titles_.caption));
  StatusBar->showMessage(utf8(titles_.status));
  // The abscissa of an influence line is the number of the load's
  // position, which has no unit.
  state_.lists.ChartAbscissaUnit = state_.later.InfluenceLineMode > 0 ? kPositionHeading : titles_.distanceUnit;
  // The units go to the shared list state, so they must be renewed here before "Lista" shows the
  // values.
  state_.lists.ChartValueUnit = titles_.valueUnit;
}

// Lays the window out for its present size. At a width of 640 the picture is 640 - 130 - 22 = 488
// wide and the controls start at 8 + 488 + 12 = 508. The limits of 100 keep a very small window
// from giving the picture a zero or negative size.
void TFormWykres::ArrangeControls() {
  const int statusHeight = StatusBar->sizeHint().height();
  const int panelWidth = std::max(width() - kControlPanelWidth - 22, 100);
  const int panelHeight = std::max(height() - statusHeight - 16, 100);
  PanelRys->setGeometry(8, 8, panelWidth, panelHeight);
  PaintBox->setGeometry(1, 1, panelWidth - 2, panelHeight - 2);
  const int x = 8 + panelWidth + 12;
  // Only the x changes; each control keeps the height given in the constructor. "Rysuj" stands 62
  // further right because it shares a row with "Lista".
  for (QWidget* w : {static_cast<QWidget*>(LabelSklad), static_cast<QWidget*>(ComboBoxSklad),
                     static_cast<QWidget*>(CheckBoxSklad), static_cast<QWidget*>(LabelWar),
                     static_cast<QWidget*>(ComboBoxWar), static_cast<QWidget*>(CheckBoxWar),
                     static_cast<QWidget*>(CheckBoxSred), static_cast<QWidget*>(CheckBoxJedn),
                     static_cast<QWidget*>(CheckBoxOpis), static_cast<QWidget*>(SpeedButtonLista),
                     static_cast<QWidget*>(SpeedButtonRysuj), static_cast<QWidget*>(SpeedButtonHelp)})
    w->move(x + (w == SpeedButtonRysuj ? 62 : 0), w->y());
  ButtonOK->move(x, 8 + panelHeight - ButtonOK->height());
  StatusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
  // The frame's left and top are pixels of this box, so the box's size is recorded beside them.
  sketch_.boxWidth = PaintBox->width();
  sketch_.boxHeight = PaintBox->height();
  PaintBox->update();
}

// Qt holds back the resize event of a window not yet shown, so the resize in the constructor does
// not arrive here before the controls exist.
void TFormWykres::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ArrangeControls();
}

// Renews titles and picture from the data as it stands; after a change of choices RebuildChartData
// must have run first.
void TFormWykres::redraw() {
  SetChartTitles();
  PaintBox->update();
}

// Brings the controls in line with a chart state that was changed elsewhere. It does not recompute
// the points.
void TFormWykres::chartChanged() {
  fillComponents();
  fillVariants();
  redraw();
}

void TFormWykres::RebuildChartData() { tarvo::RebuildChartData(state_, context_.ui); }

void TFormWykres::ComboBoxSkladChange() {
  const int i = ComboBoxSklad->currentIndex();
  // An empty list reports index -1.
  if (i < 0 || static_cast<std::size_t>(i) >= components_.size()) return;
  state_.later.chart.ChartComponent = components_[static_cast<std::size_t>(i)].component;
  // While curves are being added, every choice appends the label of its curve before the points
  // are rebuilt; otherwise the chosen component replaces the one shown.
  if (CheckBoxSklad->isChecked())
    state_.later.chart.ChartCurveLabels.push_back(StripComponentName(components_[static_cast<std::size_t>(i)].caption));
  RebuildChartData();
  redraw();
}

void TFormWykres::ComboBoxWarChange() {
  const int i = ComboBoxWar->currentIndex();
  if (i < 0) return;
  ChartState& chart = state_.later.chart;
  // In envelope mode the same list chooses which extremes are drawn and the variant number stays
  // untouched.
  if (!state_.dynamics && chart.chartVariant <= 0) {
    state_.options.envelopeExtent = i == 0 ? EnvelopeExtent::OnlyMaximum
                                    : i == 1 ? EnvelopeExtent::OnlyMinimum
                                             : EnvelopeExtent::Together;
  } else {
    chart.chartVariant = i + 1;
    if (CheckBoxWar->isChecked()) chart.ChartCurveLabels.push_back(std::to_string(i + 1));
  }
  RebuildChartData();
  redraw();
}

// "Dodaj skład." and "Dodaj wariant" are mirror images: ticking one drops
// the mean line, hides the other box and holds the other list; the curves
// are labelled from the current component or variant on.
void TFormWykres::addCurvesClick(QCheckBox* box, QCheckBox* other, QComboBox* otherList, std::string firstLabel) {
  ChartState& chart = state_.later.chart;
  const bool on = box->isChecked();
  (box == CheckBoxSklad ? chart.choices.curvePerComponent : chart.choices.curvePerVariant) = on;
  // setChecked does not emit clicked, so CheckBoxSredClick will not run and the choice has to be
  // cleared by hand below.
  CheckBoxSred->setChecked(false);
  chart.choices.meanLines = false;
  CheckBoxSred->setVisible(!on);
  other->setVisible(!on && otherList->count() >= 2);
  otherList->setEnabled(!on);
  chart.ChartCurveLabels.clear();
  if (on) {
    // Nothing is rebuilt on ticking: the curve on the picture becomes the first of the set, and
    // the next choice in the list adds the second. Unticking goes on below and rebuilds the chart
    // without the added curves.
    chart.ChartCurveLabels.push_back(std::move(firstLabel));
    return;
  }
  RebuildChartData();
  redraw();
}

void TFormWykres::CheckBoxSkladClick() {
  addCurvesClick(CheckBoxSklad, CheckBoxWar, ComboBoxWar,
                 StripComponentName(ComboBoxSklad->currentText().toStdString()));
}

void TFormWykres::CheckBoxWarClick() {
  // With no variant chosen yet the list shows its first row, so the first curve is labelled "1".
  addCurvesClick(CheckBoxWar, CheckBoxSklad, ComboBoxSklad,
                 std::to_string(std::max(state_.later.chart.chartVariant, 1)));
}

// The mean and the added curves shut each other out: while it is on, both boxes that add curves
// are hidden. Switching it off brings them back under the same conditions as in fillVariants.
void TFormWykres::CheckBoxSredClick() {
  const bool on = CheckBoxSred->isChecked();
  state_.later.chart.choices.meanLines = on;
  const bool single = state_.dynamics || state_.later.chart.chartVariant > 0;
  CheckBoxSklad->setVisible(ComboBoxSklad->count() >= 2 && single && !on);
  CheckBoxWar->setVisible(ComboBoxWar->count() >= 2 && single && !on);
  RebuildChartData();
  redraw();
}

void TFormWykres::CheckBoxJednClick() {
  state_.later.chart.choices.perUnitLength = CheckBoxJedn->isChecked();
  RebuildChartData();
  redraw();
}

void TFormWykres::CheckBoxOpisClick() {
  state_.later.chart.choices.extremeLabels = CheckBoxOpis->isChecked();
  // The labels belong to the drawing and not to the points, so a repaint is enough.
  PaintBox->update();
}

void TFormWykres::SpeedButtonListaClick() {
  ListState& l = state_.lists;
  const ChartState& chart = state_.later.chart;
  const auto& points = chart.ChartPoints;
  const auto& counts = state_.later.ChartCurveCounts;
  l.ListRowsMax.clear();
  l.ListRowsMin.clear();
  // Appends the points of one curve as pairs of distance and value. All curves lie one after
  // another in ChartPoints; a negative count is taken as none, and the end of the points stops the
  // loop even if the counts promise more.
  auto rows = [&](std::size_t curve, std::vector<ListValues>& out) {
    const std::size_t first = firstPointOfCurve(state_, curve);
    const auto n = static_cast<std::size_t>(std::max(counts[curve], 0));
    for (std::size_t i = first; i < first + n && i < points.size(); ++i) {
      ListValues v{};
      // The positions of an influence line are stored from 0 and listed from 1, so distance 0
      // becomes 1.
      v[0] = points[i].distance + (state_.later.InfluenceLineMode > 0 ? 1 : 0);
      v[1] = points[i].value;
      out.push_back(v);
    }
  };
  const bool envelope = !state_.dynamics && chart.chartVariant <= 0 && state_.later.InfluenceLineMode == 0;
  // For an envelope or mean lines, the first curve fills the maximum rows, and a second one, if
  // there are exactly two, the minimum rows. Otherwise all curves follow each other in the maximum
  // rows: three curves of 11 points give 33 rows.
  if (!counts.empty() && (envelope || chart.choices.meanLines)) {
    rows(0, l.ListRowsMax);
    if (counts.size() == 2) rows(1, l.ListRowsMin);
  } else {
    for (std::size_t c = 0; c < counts.size(); ++c) rows(c, l.ListRowsMax);
  }
  l.setFlag(ListKind::ChartPairs, true);
  (void)showResultListWindow(state_, context_, {windowTitle().toStdString(), false, 0}, this);
  // The flag and the rows are shared with other lists, so they are taken back as soon as the
  // window closes.
  l.setFlag(ListKind::ChartPairs, false);
  l.ListRowsMax.clear();
  l.ListRowsMin.clear();
  state_.panel.enableMainButtons(false, false);
  context_.view.panelChanged();
}

void TFormWykres::SpeedButtonRysujClick() {
  context_.view.showPrompterTopic("Wykresy/Rysunek", false);
  // Enters the placing mode: from here the mouse moves the frame until PaintBoxMouseUp enables the
  // button again.
  SpeedButtonRysuj->setEnabled(false);
  sketch_.left = -1;
  PaintBox->update();
}

void TFormWykres::PaintBoxMouseMove(int x, int y) {
  if (SpeedButtonRysuj->isEnabled()) return;
  sketch_.left = x;
  sketch_.top = y;
  PaintBox->update();
}

void TFormWykres::PaintBoxMouseUp(int x, int y) {
  if (SpeedButtonRysuj->isEnabled()) return;
  sketch_.left = x;
  sketch_.top = y;
  // Output comes before the reset below, because the drawing takes the frame's place from sketch_.
  OutputChart();
  // Reached also when the caption dialog was cancelled, since OutputChart then just returns; the
  // placing mode ends either way.
  SpeedButtonRysuj->setEnabled(true);
  sketch_.left = -1;
  ArrangeControls();
}

void TFormWykres::OutputChart() {
  PictureSettings& p = state_.PictureCaption;
  // Only empty captions are filled in, so a text chosen for an earlier figure stays.
  if (p.Caption.empty()) p.Caption = state_.JobHeader.title;
  if (p.CaptionPrefix.empty()) p.CaptionPrefix = "Rys.";
  state_.panel.enableMainButtons(false, false);
  context_.view.panelChanged();
  // With captionChosen set the dialog is skipped and the settings are used as they stand.
  if (!captionChosen) {
    context_.view.showPrompterTopic("Rysunki", false);
    DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
    CaptionDialogContext c{p, context_.settings, context_.ui, state_.job.folderOrCurrent()};
    c.place = &place;
    c.help = [this] { context_.view.showPrompterTopic(kCaptionTopic, true); };
    c.tallPictureMessage = kResultsTallPictureMessage;
    TFormPodpis dialog(this, c);
    // Cancelling, or choices the dialog does not take over, ends here with no output. p refers to
    // the shared settings, so the lines below already see the new choices.
    if (dialog.showModal() != ModalResult::OK || !dialog.takeChoices(p)) return;
  }
  WaitCursor wait;
  if (p.ToFile) SaveChartBitmap();
  else printChart();
  PaintBox->update();
}

QImage TFormWykres::chartPicture(int width, int height, OutputTarget target) {
  QImage image(width, height, QImage::Format_RGB32);
  // The pixels of a new QImage are undefined, so the paper has to be painted white first.
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    PictureOutput output;
    output.target = target;
    output.PixelsPerMm = 5.0;
    // 1.7 mm at 5 pixels per mm is 8.5, which nearest turns into 8.
    output.PaperFontSize = nearest(1.7 * output.PixelsPerMm);
    output.date = shortDate(localDateTime());
    output.figureCaption = state_.PictureCaption.Caption;
    ResultsDrawContext c = makeResultsDrawContext(canvas, state_, output, &context_.settings, width, height);
    // The drawing gets a copy, so sketch_ keeps the frame as the mouse set it.
    ChartSketchFrame sketch = sketch_;
    (void)PokazWykres(c, titles_, chartPenWidth_, sketch);
  }
  return image;
}

void TFormWykres::SaveChartBitmap() {
  const PictureSettings& p = state_.PictureCaption;
  const QImage image = chartPicture(p.Width - 1, p.Height, OutputTarget::Bitmap);
  // The clipboard goes before the file: when it is chosen, nothing is written to disk. A clipboard
  // function set on the window takes the image in place of the system clipboard.
  if (p.Clipboard) {
    if (clipboard) clipboard(image);
    else QGuiApplication::clipboard()->setImage(image);
    return;
  }
  const std::filesystem::path path = std::filesystem::path(p.Folder) / (p.FileName + (p.Pcx ? ".PCX" : ".BMP"));
  // A failed write is reported to the user, and the window stays open with its chart.
  if (Status written = p.Pcx ? writePcx(path, image) : writeBmp(path, image); !written)
    showError(context_.ui, written.message());
}

// The chart is printed as a figure of the results picture, at the page's
// next position, through the page dialog while it is offered: every chart of
// a page keeps its own place, whichever way the page was begun.
void TFormWykres::printChart() {
  // A printer set on the window is used first, otherwise the one shared with the lists.
  PrinterLink& link = printer ? *printer : listPrinter();
  PrinterPageState& page = state_.lists.printerPage;
  readPrinterSettings(context_.settings, page);
  ResultsPictureOutput out{state_, context_.ui, &context_.settings, {}, false, shortDate(localDateTime())};
  // The function holds this window by pointer and out lives on the stack, so the printing must be
  // finished when printChart returns.
  out.drawChart = [this](ResultsDrawContext& c) { (void)PokazWykres(c, titles_, chartPenWidth_, sketch_); };
  // A document to a file asks for its name over this window.
  const PrinterLinkOwner owner(link, context_.ui, this);
  // Prints one figure on the link's current page. Size and canvas are asked for inside the call,
  // so they are those in force at the moment of printing, after any change made in the page
  // dialog.
  const auto printOne = [&]() -> Status {
    const QSize size = link.pageSize();
    const Result<int> printed = PrintPicture(out, {link.canvas(), size.width(), size.height()});
    return printed ? Status::ok() : Status::invalid(printed.message());
  };
  if (pageSetupOffered(page))
    (void)figurePageConfirmed(state_, context_, *this, link, printOne);
  else
    printFigureOnBegunPage(state_, context_, link, printOne);
}

void TFormWykres::SpeedButtonHelpClick() { context_.view.showPrompterTopic("Wykresy", true); }

void TFormWykres::ButtonOKClick() { close(); }

void TFormWykres::closeEvent(QCloseEvent* event) {
  // Qt can deliver a close event more than once, and the cleanup, which may start a new pick, must
  // run just once.
  if (!closing_) {
    closing_ = true;
    ChartState& chart = state_.later.chart;
    chart.ChartCurveLabels.clear();
    // Points and counts describe each other and are cleared together; a count left behind would
    // refer to points that are gone.
    chart.ChartPoints.clear();
    state_.later.ChartCurveCounts.clear();
    state_.pick.PickedItems.clear();
    // The influence lines of bar forces go on with the next pick.
    if (state_.later.InfluenceLineMode == kInfluenceBarForces) {
      // The old element and node are dropped before the new pick starts, so it begins with none
      // chosen.
      state_.later.InfluenceElement = 0;
      chart.InfluenceNode = 0;
      startBarInfluencePick(state_, context_);
    }
    // The side panel stays off and "Zakończ" ends the command.
    state_.panel.enableMainButtons(false, false);
    state_.panel.setPickMenuItems(true);
    context_.view.panelChanged();
    context_.view.repaint();
  }
  // The base class accepts the event, and Qt then deletes the window; all use of the shared state
  // has to come before this.
  QWidget::closeEvent(event);
}

}  // namespace tarvo
