#include "message_box.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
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
constexpr int kClientHeight = 140;
// The buttons' column right of the panel.
constexpr int kButtonColumn = 80;
// Room the window's frame and title bar take round the client area.
constexpr int kFrameAllowance = 16;
constexpr int kTitleAllowance = 48;
constexpr int kWidthStep = 40;

// A second line that names a file or a program.
bool namesPath(const QString& line) { return line.contains('/'); }

// The text as the panel shows it: a word too wide for the panel (a path)
// may break after each of its separators.
QString breakableText(const QString& text, const QFontMetrics& metrics, int width) {
  for (const QString& word : text.split(QRegularExpression("\\s")))
    if (metrics.horizontalAdvance(word) > width) {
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
  bevel_ = new QFrame(PanelOpis);
  bevel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel_->setLineWidth(2);
  bevel_->setGeometry(0, 0, kPanelWidth, kPanelHeight);
  bevel_->setAttribute(Qt::WA_TransparentForMouseEvents);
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
  setWindowTitle(title);
  setColours(PanelOpis, messageColoursFor(program_, title));
  if (!placeInPanel(text, secondLine)) growForText(text, secondLine);
  ButtonOK->setText(okCaption);
  if (secondCaption.isEmpty()) {
    SpeedButtonTak->hide();
  } else {
    SpeedButtonTak->setText(secondCaption);
    SpeedButtonTak->show();
  }
}

void TFormMojBlad::setPanelSize(int width, int height) {
  PanelOpis->setGeometry(0, 0, width, height);
  bevel_->setGeometry(0, 0, width, height);
  const int clientHeight = std::max(kClientHeight, height + 3);
  setClientSize(width + kButtonColumn, clientHeight);
  Bevel1->setGeometry(width + 2, 0, 4, clientHeight);
  Bevel2->setGeometry(width + 6, clientHeight / 2 - 2, kButtonColumn - 6, 4);
  SpeedButtonTak->move(width + 11, 8);
  ButtonOK->move(width + 11, clientHeight - 39);
}

bool TFormMojBlad::placeInPanel(const QString& text, const QString& secondLine) {
  // A short second line that is too wide takes smaller type, a path too.
  QFont secondFont = Label1->font();
  secondFont.setPixelSize(kMessagePixelSize);
  if (secondLine.size() <= kSecondLineLength || namesPath(secondLine))
    while (secondFont.pixelSize() > kSmallestPixelSize &&
           QFontMetrics(secondFont).horizontalAdvance(secondLine) > kTextWidth)
      secondFont.setPixelSize(secondFont.pixelSize() - 1);
  const QFontMetrics secondMetrics(secondFont);
  const int secondWidth = secondMetrics.horizontalAdvance(secondLine);
  if (secondWidth > kTextWidth) return false;

  const bool withSecond = !secondLine.isEmpty();
  // With a second line the text stands above it; alone, it is centred.
  const int bottom = withSecond ? kPanelHeight - kSecondLineTop + 2 : kTextMargin;
  QFont font = PanelOpis->font();
  font.setPixelSize(kMessagePixelSize);
  const QFontMetrics metrics(font);
  const QString shown = breakableText(text, metrics, kTextWidth);
  const QRect needed =
      metrics.boundingRect(QRect(0, 0, kTextWidth, 100 * kPanelHeight), Qt::TextWordWrap, shown);
  if (needed.height() > kPanelHeight - kTextMargin - bottom || needed.width() > kTextWidth) return false;

  setPanelSize(kPanelWidth, kPanelHeight);
  PanelOpis->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, bottom);
  PanelOpis->setAlignment(withSecond ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter);
  PanelOpis->setFont(font);
  PanelOpis->setText(shown);
  if (!withSecond) {
    Label1->hide();
    return true;
  }
  Label1->setWordWrap(false);
  Label1->setFont(secondFont);
  Label1->setText(secondLine);
  Label1->resize(secondWidth, secondMetrics.height());
  Label1->move(kPanelWidth / 2 - secondWidth / 2, kSecondLineTop);
  Label1->show();
  return true;
}

void TFormMojBlad::growForText(const QString& text, const QString& secondLine) {
  // The panel widens first, so a few long lines stay lines, then grows
  // down; the whole dialog stays within the screen, and only a text that
  // fills even that takes smaller type.
  const QRect screenArea = (screen() ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
  const int maxWidth = std::max(kPanelWidth, screenArea.width() - kButtonColumn - kFrameAllowance);
  const int maxHeight = std::max(kPanelHeight, screenArea.height() - kTitleAllowance);
  const bool withSecond = !secondLine.isEmpty();
  constexpr int kGap = 4;

  QFont font = PanelOpis->font();
  QFont secondFont = Label1->font();
  QString shown = text;
  QString shownSecond = secondLine;
  int width = kPanelWidth;
  int textHeight = 0;
  int secondHeight = 0;
  auto heightAt = [&](int panelWidth) {
    const int textWidth = panelWidth - 2 * kTextMargin;
    const QFontMetrics metrics(font);
    shown = breakableText(text, metrics, textWidth);
    textHeight = metrics.boundingRect(QRect(0, 0, textWidth, 100 * maxHeight), Qt::TextWordWrap, shown).height();
    secondHeight = 0;
    if (withSecond) {
      const QFontMetrics secondMetrics(secondFont);
      shownSecond = breakableText(secondLine, secondMetrics, textWidth);
      secondHeight = secondMetrics
                         .boundingRect(QRect(0, 0, textWidth, 100 * maxHeight), Qt::TextWordWrap, shownSecond)
                         .height() +
                     kGap;
    }
    return 2 * kTextMargin + textHeight + secondHeight;
  };
  for (int size = kMessagePixelSize; size >= kSmallestPixelSize; --size) {
    font.setPixelSize(size);
    secondFont.setPixelSize(size);
    for (width = kPanelWidth; width < maxWidth; width = std::min(maxWidth, width + kWidthStep))
      if (const int h = heightAt(width); h <= std::max(kPanelHeight, width / 3)) break;
    if (heightAt(width) <= maxHeight) break;
  }
  const int height = std::clamp(heightAt(width), kPanelHeight, maxHeight);
  setPanelSize(width, height);
  PanelOpis->setContentsMargins(kTextMargin, kTextMargin, kTextMargin, kTextMargin + secondHeight);
  PanelOpis->setAlignment(withSecond ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter);
  PanelOpis->setFont(font);
  PanelOpis->setText(shown);
  if (!withSecond) {
    Label1->hide();
    return;
  }
  Label1->setFont(secondFont);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setText(shownSecond);
  Label1->setGeometry(kTextMargin, height - kTextMargin - secondHeight + kGap, width - 2 * kTextMargin,
                      secondHeight - kGap);
  Label1->show();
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
