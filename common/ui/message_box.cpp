#include "message_box.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

constexpr int kPanelWidth = 385;
constexpr int kPanelHeight = 137;
constexpr int kSecondLineTop = 79;
// Room for text inside the panel's bevel.
constexpr int kTextMargin = 6;
constexpr int kTextWidth = kPanelWidth - 2 * kTextMargin;
constexpr int kMessagePixelSize = 17;
constexpr int kSmallestPixelSize = 9;

// A second line that names a file or a program keeps its end, the name.
bool namesPath(const QString& line) { return line.contains('/'); }

// The text as the panel shows it: a word too wide for the panel (a path)
// may break after each of its separators.
QString breakableText(const QString& text, const QFontMetrics& metrics) {
  for (const QString& word : text.split(' '))
    if (metrics.horizontalAdvance(word) > kTextWidth) {
      QString broken = text;
      broken.replace('/', QStringLiteral("/\u200B"));
      return broken;
    }
  return text;
}

// The solver, the launcher and the section program keep the older colour
// rule.
bool olderColourRule(SuiteProgram program) {
  return program == SuiteProgram::Kalkor || program == SuiteProgram::Hubra || program == SuiteProgram::Deded;
}

void setColours(QWidget* widget, const MessageColours& colours) {
  QPalette p = widget->palette();
  p.setColor(QPalette::Window, colours.panel);
  p.setColor(QPalette::WindowText, colours.type);
  widget->setPalette(p);
}

}  // namespace

MessageColours messageColoursFor(SuiteProgram program, const QString& title) {
  if (title == utf8(kTitleError)) return {clRed, clYellow};
  if (olderColourRule(program)) {
    if (title == utf8(kTitleWarning)) return {clLime, clBlack};
    if (title == utf8(kTitleQuestion)) return {clYellow, clMaroon};
  } else {
    if (title == utf8(kTitleInformation)) return {clLime, clBlack};
    if (title == utf8(kTitleWarning)) return {clYellow, clMaroon};
  }
  return {clAqua, clNavy};
}

TFormMojBlad::TFormMojBlad(const MessageBoxContext& context) : TarvoDialog(context.owner), program_(context.program) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setClientSize(465, 140);

  PanelOpis = named(new QLabel(this), "PanelOpis", {0, 0, kPanelWidth, kPanelHeight});
  // The lowered bevel rims the whole panel whatever room the text takes.
  auto* bevel = new QFrame(PanelOpis);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(2);
  bevel->setGeometry(0, 0, kPanelWidth, kPanelHeight);
  bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
  PanelOpis->setAlignment(Qt::AlignCenter);
  PanelOpis->setAutoFillBackground(true);
  QFont bold = PanelOpis->font();
  bold.setBold(true);
  bold.setPixelSize(kMessagePixelSize);
  PanelOpis->setWordWrap(true);
  PanelOpis->setFont(bold);
  setColours(PanelOpis, {clRed, clYellow});

  Label1 = new QLabel(PanelOpis);
  Label1->setObjectName("Label1");
  Label1->setFont(bold);  // its own, so a smaller message text leaves it as it is
  Label1->move(0, kSecondLineTop);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  Bevel1->setGeometry(kPanelWidth + 2, 0, 4, 140);
  Bevel2 = new QFrame(this);
  Bevel2->setObjectName("Bevel2");
  Bevel2->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel2->setGeometry(kPanelWidth + 6, 68, 465 - kPanelWidth - 6, 4);

  if (program_ == SuiteProgram::Kalkor) {
    auto* button = new QPushButton("Tak", this);
    button->setObjectName("ButtonTak");
    button->setAutoDefault(false);
    SpeedButtonTak = button;
  } else {
    auto* button = linkButton(this, program_ == SuiteProgram::Hubra ? "SpeedButtonNie" : "SpeedButtonTak", "Nie");
    QPalette p = button->palette();
    p.setColor(QPalette::ButtonText, clBlue);
    button->setPalette(p);
    SpeedButtonTak = button;
  }
  SpeedButtonTak->setGeometry(396, 8, 63, 30);
  connect(SpeedButtonTak, &QAbstractButton::clicked, this, [this] { ButtonTakClick(); });

  ButtonOK = namedButton(this, "ButtonOK", "OK", {396, 101, 63, 31});
  ButtonOK->setDefault(true);
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

  if (!olderColourRule(program_)) {
    SpeedButtonTak->setToolTip("Przerwanie działań");
    ButtonOK->setToolTip("Zamykanie okna i kontunuacja działań");
  }
  // The launcher's copy has no creation handler: system face colour, cursor as it is.
  if (program_ != SuiteProgram::Hubra) FormCreate(context);
}

void TFormMojBlad::FormCreate(const MessageBoxContext& context) {
  // The section program takes its colour from the key of its own windows
  // and leaves the cursor as it is.
  const std::string_view colourKey = program_ == SuiteProgram::Deded ? setup_key::kZure : setup_key::kZuzadozo;
  if (context.settings) applyDialogColour(*context.settings, colourKey);
  else setFormColour(clBtnFace);
  if (program_ != SuiteProgram::Kalkor && program_ != SuiteProgram::Deded && QApplication::overrideCursor())
    QApplication::changeOverrideCursor(Qt::ArrowCursor);
}

void TFormMojBlad::prepare(const QString& title, const QString& text, const QString& secondLine,
                           const QString& okCaption, const QString& secondCaption) {
  // A path too wide for the panel loses its middle; any other second line
  // is shown whole, in smaller type when it must.
  QString second = namesPath(secondLine) ? secondLine : secondLine.left(kSecondLineLength);
  QFont secondFont = Label1->font();
  secondFont.setPixelSize(kMessagePixelSize);
  if (namesPath(second)) {
    second = QFontMetrics(secondFont).elidedText(second, Qt::ElideMiddle, kTextWidth);
  } else {
    while (secondFont.pixelSize() > kSmallestPixelSize &&
           QFontMetrics(secondFont).horizontalAdvance(second) > kTextWidth)
      secondFont.setPixelSize(secondFont.pixelSize() - 1);
  }
  Label1->setFont(secondFont);
  const QFontMetrics secondMetrics(secondFont);
  setWindowTitle(title);
  setColours(PanelOpis, messageColoursFor(program_, title));
  placeText(text, !second.isEmpty());
  if (second.isEmpty()) {
    Label1->hide();
  } else {
    Label1->setText(second);
    const int width = secondMetrics.horizontalAdvance(second);
    Label1->resize(width, QFontMetrics(Label1->font()).height());
    Label1->move(kPanelWidth / 2 - width / 2, kSecondLineTop);
    Label1->show();
  }
  ButtonOK->setText(okCaption);
  if (secondCaption.isEmpty()) {
    SpeedButtonTak->hide();
  } else {
    SpeedButtonTak->setText(secondCaption);
    SpeedButtonTak->show();
  }
}

void TFormMojBlad::placeText(const QString& text, bool withSecondLine) {
  // With a second line the text stands above it; alone, it is centred.
  const int bottom = withSecondLine ? kPanelHeight - kSecondLineTop + 2 : kTextMargin;
  PanelOpis->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, bottom);
  PanelOpis->setAlignment(withSecondLine ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter);
  const int height = kPanelHeight - kTextMargin - bottom;
  // A long text wraps; one that does not fit even so gets smaller type.
  QFont font = PanelOpis->font();
  QString shown = text;
  for (int size = kMessagePixelSize; size >= kSmallestPixelSize; --size) {
    font.setPixelSize(size);
    const QFontMetrics metrics(font);
    shown = breakableText(text, metrics);
    const QRect needed = metrics.boundingRect(QRect(0, 0, kTextWidth, 10 * height), Qt::TextWordWrap, shown);
    if (needed.height() <= height && needed.width() <= kTextWidth) break;
  }
  PanelOpis->setFont(font);
  PanelOpis->setText(shown);
}

void TFormMojBlad::ButtonOKClick() { closeWith(ModalResult::OK); }

void TFormMojBlad::ButtonTakClick() { closeWith(ModalResult::Abort); }

bool ShowMessageBox(const MessageBoxContext& context, const QString& title, const QString& text,
                    const QString& secondLine, const QString& okCaption, const QString& secondCaption) {
  if (context.program == SuiteProgram::Kalkor)
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  TFormMojBlad form(context);
  form.prepare(title, text, secondLine, okCaption, secondCaption);
  if (context.program == SuiteProgram::Deded) form.centreOnScreen();
  else form.centreOn(context.owner);
  return form.showModal() == ModalResult::OK;
}

}  // namespace tarvo
