#include "hubra/window/help_window.h"

#include <QFontMetrics>
#include <QFrame>
#include <QListWidget>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/ui/prompter_file.h"
#include "platform/widgets/form_controls.h"

namespace tarvo::hubra {

namespace {

constexpr int kListFontSize = 10;
constexpr int kPanelWidth = 100;
constexpr int kListTop = 8;
constexpr int kListLeft = 8;
// Below the bevel: the 50 pixels the window's height keeps beside the
// bevel, less the caption and the borders that a client area leaves out.
constexpr int kBottomMargin = 14;
constexpr const char* kSerif = "Times New Roman";
constexpr const char* kMono = "Courier New";
constexpr const char* kPrintedTitle = "Tarvo  wersja 6.4";

int readByte(const Settings& settings, const char* name, int fallback) {
  std::string text;
  if (!settings.RegReadString(setup_key::kPrinter, name, text) || text.empty()) return fallback;
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return fallback;
  return static_cast<int>(static_cast<unsigned long>(value) & 0xFFu);
}

}  // namespace

std::optional<std::vector<std::string>> helpTopic(const std::filesystem::path& helpFile, const std::string& topic) {
  const auto file = PrompterFile::read(helpFile);
  if (!file) return std::nullopt;
  auto entry = file->find(PrompterMode::OnRequest, topic);
  if (!entry) return std::nullopt;
  return std::move(entry->text);
}

HelpPrintSettings readHelpPrintSettings(const Settings& settings) {
  HelpPrintSettings s;
  s.left = readByte(settings, "Lewy", 7);
  s.scale = readByte(settings, "PrintSkala", 197);
  if (s.scale == 0) s.scale = 197;
  return s;
}

void HelpPrinter::setFont(const char* name, bool bold) {
  font_ = name;
  surface_.canvas().setFont(CanvasFont{name, 0, 10, bold});
}

void HelpPrinter::write(const std::string& text) {
  Canvas& canvas = surface_.canvas();
  canvas.text(0, y_, text);
  y_ += canvas.textHeight("1");
}

void HelpPrinter::PrintPageHeader() {
  // The first page comes with the start of the job; every later page is a
  // new page of the same job, so a print to a file keeps all of them.
  if (pageOpen_) surface_.newPage();
  pageOpen_ = true;
  y_ = 0;
  surface_.canvas().setBrushStyle(BrushStyle::Clear);
  surface_.canvas().setFontColour(Qt::black);
  setFont(kSerif, false);
  write("");
  write("");
  setFont(kSerif, true);
  write(kPrintedTitle);
  setFont(kSerif, false);
  write(std::string(140, '-'));
  lines_ = 4;
  setFont(kMono, false);
}

void HelpPrinter::PrintLine(const std::string& text) {
  write(std::string(font_ == kMono ? 10 : 25, ' ') + text);
  if (++lines_ == kHelpLinesPerPage) {
    PrintPageFooter();
    PrintPageHeader();
  }
}

void HelpPrinter::PrintPageFooter() {
  setFont(kSerif, false);
  const double target = (180.0 - settings_.left) * surface_.pageSize().width() / settings_.scale;
  const long reach = std::lround(target);
  std::string text(25, ' ');
  // A footer never wider than the paper allows for a scale of 1.
  while (surface_.canvas().textWidth(text) < reach && text.size() < 100000) text += '-';
  write(text + " " + std::to_string(page_));
  ++page_;
  lines_ = 0;
}

bool HelpPrinter::print(const std::string& caption, const std::vector<std::string>& lines) {
  if (!surface_.begin()) return false;
  pageOpen_ = false;
  page_ = 1;
  PrintPageHeader();
  PrintLine("");
  setFont(kSerif, true);
  PrintLine(caption);
  setFont(kSerif, false);
  PrintLine("");
  for (const std::string& line : lines) PrintLine(line);
  surface_.end();
  lines_ = 0;
  return true;
}

namespace {

class QtPrinterSurface : public PrintSurface {
 public:
  QtPrinterSurface() : printer_(QPrinter::HighResolution), surface_(printer_) {}
  bool begin() override { return surface_.begin(); }
  bool active() const override { return surface_.active(); }
  void newPage() override { surface_.newPage(); }
  void end() override { surface_.end(); }
  QSize pageSize() const override { return surface_.pageSize(); }
  int dotsPerInch() const override { return surface_.dotsPerInch(); }
  std::string printerName() const override { return surface_.printerName(); }
  Canvas& canvas() override { return surface_.canvas(); }
  QPrinter& printer() { return printer_; }

 private:
  QPrinter printer_;
  QtPrintSurface surface_;
};

}  // namespace

PrintSurfaceFactory defaultPrinter(PrintDialogRun dialog) {
  return [dialog]() -> std::unique_ptr<PrintSurface> {
    auto surface = std::make_unique<QtPrinterSurface>();
    QPrinter& printer = surface->printer();
    const bool confirmed =
        dialog ? dialog(printer) : QPrintDialog(&printer, QApplication::activeWindow()).exec() == QDialog::Accepted;
    if (!confirmed) return nullptr;
    return surface;
  };
}

int TFormHelp::panelRows(int lines) { return std::clamp(lines, 5, 20); }

TFormHelp::TFormHelp(const QString& caption, const std::vector<std::string>& lines, Services services, QWidget* owner)
    : TarvoDialog(owner), lines_(lines), services_(std::move(services)) {
  setWindowTitle(caption);
  if (services_.settings) applyDialogColour(*services_.settings);
  ListBoxTekst = new QListWidget(this);
  ListBoxTekst->setObjectName("ListBoxTekst");
  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameShape(QFrame::Box);
  Bevel1->setFrameShadow(QFrame::Sunken);
  PanelPrzyciski = new QWidget(this);
  PanelPrzyciski->setObjectName("PanelPrzyciski");
  SpeedButtonDrukuj = namedButton(PanelPrzyciski, "SpeedButtonDrukuj", "Drukuj", QRect());
  ButtonOk = namedButton(PanelPrzyciski, "ButtonOk", "Zamknij", QRect());
  ButtonOk->setDefault(true);
  QObject::connect(SpeedButtonDrukuj, &QPushButton::clicked, this, [this] { SpeedButtonDrukujClick(); });
  QObject::connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  FormCreate();
}

void TFormHelp::FormCreate() {
  creating_ = true;
  QFont font = ListBoxTekst->font();
  font.setPointSize(kListFontSize);
  ListBoxTekst->setFont(font);
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const std::string& line : lines_) {
    const QString text = QString::fromStdString(line);
    ListBoxTekst->addItem(text);
    widest = std::max(widest, metrics.horizontalAdvance(text));
  }
  const int listWidth = widest + 30;
  const int panelHeight = panelRows(static_cast<int>(lines_.size())) * metrics.height() + 10;
  const int buttonHeight = 25;
  ListBoxTekst->setGeometry(kListLeft, kListTop, listWidth, panelHeight + 4);
  Bevel1->setGeometry(kListLeft + listWidth + 4, kListTop, kPanelWidth + 4, panelHeight + 4);
  PanelPrzyciski->setGeometry(kListLeft + listWidth + 6, kListTop + 2, kPanelWidth, panelHeight);
  SpeedButtonDrukuj->setGeometry(8, 8, kPanelWidth - 16, buttonHeight);
  ButtonOk->setGeometry(8, panelHeight - buttonHeight - 8, kPanelWidth - 16, buttonHeight);
  setClientSize(listWidth + kPanelWidth + 28, kListTop + panelHeight + 4 + kBottomMargin);
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  creating_ = false;
}

void TFormHelp::resizeEvent(QResizeEvent* event) {
  TarvoDialog::resizeEvent(event);
  FormResize();
}

void TFormHelp::FormResize() {
  if (creating_) return;
  const int listWidth = std::max(0, width() - kPanelWidth - 26);
  const int bevelTop = Bevel1->y();
  const int bevelHeight = std::max(0, height() - kBottomMargin - bevelTop);
  ListBoxTekst->setGeometry(kListLeft, kListTop, listWidth, bevelHeight);
  Bevel1->setGeometry(kListLeft + listWidth + 4, bevelTop, Bevel1->width(), bevelHeight);
  PanelPrzyciski->setGeometry(Bevel1->x() + 2, bevelTop + 2, PanelPrzyciski->width(), std::max(0, bevelHeight - 4));
  ButtonOk->move(ButtonOk->x(), std::max(0, PanelPrzyciski->height() - ButtonOk->height() - 8));
}

void TFormHelp::ButtonOkClick() { closeWith(ModalResult::OK); }

void TFormHelp::SpeedButtonDrukujClick() {
  SpeedButtonDrukuj->setEnabled(false);
  std::unique_ptr<PrintSurface> surface = services_.printer();
  // A print dialog given up leaves the printout to a later try.
  if (!surface) {
    SpeedButtonDrukuj->setEnabled(true);
    return;
  }
  const HelpPrintSettings settings =
      services_.settings ? readHelpPrintSettings(*services_.settings) : HelpPrintSettings{};
  HelpPrinter printer(*surface, settings);
  if (!printer.print(windowTitle().toStdString(), lines_) && services_.ui)
    showError(*services_.ui, "Nie można drukować", surface->printerName());
}

}  // namespace tarvo::hubra
