#include "common/ui/prompter_window.h"

#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QLabel>
#include <QFrame>
#include <QListWidget>
#include <QToolButton>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "platform/core/settings.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/opened_dialog.h"

namespace tarvo {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kKindTips = {{
    {"Kratownica płaska", "Krata2D"},
    {"Kratownica przestrzenna", "Krata3D"},
    {"Belka prosta", "Belka"},
    {"Rama płaska", "Rama2D"},
    {"Ruszt", "Ruszt"},
    {"Rama przestrzenna", "Vodeza"},
}};

constexpr int kHelpFontPixels = 17;
constexpr int kFewestRowPixels = 20;
constexpr int kFewestRows = 7;
constexpr int kMostRows = 20;
constexpr int kPanelWidth = 90;
constexpr int kWidestList = 600;

}  // namespace

std::string_view modelKindTipValue(std::string_view tipTitle) {
  for (const auto& [title, value] : kKindTips)
    if (title == tipTitle) return value;
  return {};
}

TFormHelp::TFormHelp(const QString& caption, const QStringList& text, QWidget* owner)
    : TarvoDialog(owner), lines_(text) {
  setProperty(kTopicWindowProperty, true);
  setWindowTitle(caption);
  ListBoxHelp = named(new QListWidget(this), "ListBoxHelp", {8, 8, 100, 100});
  QFont font = ListBoxHelp->font();
  font.setPixelSize(kHelpFontPixels);
  ListBoxHelp->setFont(font);
  QPalette palette = ListBoxHelp->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  ListBoxHelp->setPalette(palette);
  // A line wider than the widest list wraps instead of running out of sight.
  ListBoxHelp->setWordWrap(true);
  ListBoxHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxHelp->setResizeMode(QListView::Adjust);
  ListBoxHelp->addItems(text);

  // Measured in the list's own font, so the longest line shows whole.
  const QFontMetrics metrics(ListBoxHelp->font());
  int widest = 0;
  for (const QString& line : text) widest = std::max(widest, metrics.horizontalAdvance(line));
  const int listWidth = std::min(widest + 30, kWidestList);
  // Rows as high as the list draws them in its font, so the window holds up
  // to twenty whole lines and never cuts the last one.
  const int rowPixels = std::max({kFewestRowPixels, metrics.height() + 2, ListBoxHelp->sizeHintForRow(0)});
  const int panelHeight = shownRows(static_cast<int>(text.size())) * rowPixels + 2 * ListBoxHelp->frameWidth();
  const int panelTop = 8;
  setClientSize(listWidth + kPanelWidth + 26, panelHeight - panelTop + 50);

  ListBoxHelp->setGeometry(8, panelTop, listWidth, panelHeight);
  Bevel1 = named(new QFrame(this), "Bevel1", {listWidth + 5, panelTop, 2, panelHeight});
  Bevel1->setFrameShape(QFrame::VLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Panel1 = named(new QFrame(this), "Panel1", {listWidth + 15, panelTop, kPanelWidth, panelHeight});
  SpeedButtonDruk = named(new QToolButton(Panel1), "SpeedButtonDruk", {0, 0, kPanelWidth, 26});
  SpeedButtonDruk->setText("Drukuj");
  SpeedButtonDruk->setToolTip("Drukowanie pokazywanego opisu");
  CheckBoxNie = named(new QCheckBox("Nie", Panel1), "CheckBoxNie", {0, 34, 50, 20});
  CheckBoxNie->setToolTip(QString::fromUtf8("Wyłączanie pokazywania opisów"));
  LabelPokazuj = named(new QLabel("pokazuj", Panel1), "LabelPokazuj", {0, 54, kPanelWidth, 18});
  ButtonOk = namedButton(Panel1, "ButtonOk", "Zamknij", {0, panelHeight - 26 - 1, kPanelWidth, 26});
  ButtonOk->setToolTip("Zamykanie okna");
  connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
  connect(CheckBoxNie, &QCheckBox::clicked, this, [this] { CheckBoxNieClick(); });
  connect(SpeedButtonDruk, &QToolButton::clicked, this, [this] { SpeedButtonDrukClick(); });
}

int TFormHelp::shownRows(int lines) { return std::clamp(lines, kFewestRows, kMostRows); }

void TFormHelp::showEvent(QShowEvent* event) {
  SpeedButtonDruk->setVisible(static_cast<bool>(printTopic));
  TarvoDialog::showEvent(event);
}

void TFormHelp::ButtonOkClick() { closeWith(ModalResult::OK); }

void TFormHelp::CheckBoxNieClick() {
  if (CheckBoxNie->isChecked() && onNever) onNever();
}

void TFormHelp::SpeedButtonDrukClick() {
  if (!printTopic || !ui || !askQuestion(*ui, "Czy wydrukować opis tej opcji")) return;
  SpeedButtonDruk->setEnabled(false);
  printTopic(windowTitle(), lines_);
}

namespace {

// A topic shown while a dialog is open (its tip, its "?") stands beside that
// dialog, right of it where the screen has room, else left of it, so the
// dialog stays readable.
std::optional<DialogPlace> placeBesideDialog(const QWidget& help, const QWidget* open) {
  if (!open || open == &help || !open->isVisible()) return std::nullopt;
  constexpr int kGap = 8;
  const QRect dialog = open->frameGeometry();
  const QScreen* screen = open->screen() ? open->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
  const int width = help.frameGeometry().width();
  int left = dialog.right() + 1 + kGap;
  if (left + width > area.right() + 1 && dialog.left() - kGap - width >= area.left())
    left = dialog.left() - kGap - width;
  return DialogPlace{left, std::max(dialog.top(), area.top())};
}

}  // namespace

namespace {

// The dialog whose activation shows an automatic topic: the dialog being
// shown (not yet the active modal window while its showing runs), or else
// the active modal dialog.
QDialog* dialogBeingOpened(PrompterMode mode) {
  if (mode != PrompterMode::Automatic) return nullptr;
  const auto usable = [](QWidget* w) -> QDialog* {
    auto* d = qobject_cast<QDialog*>(w);
    return d && d->isVisible() && d->isModal() && !dynamic_cast<TFormHelp*>(d) ? d : nullptr;
  };
  if (QDialog* opened = usable(lastOpenedDialog())) return opened;
  return usable(QApplication::activeModalWidget());
}

// What closing the help window does: "Nie" switches the automatic prompter
// off for good, and "Zamknij" marks a topic as read or a model kind's tip as
// not to be shown again.
void afterHelpClosed(const PrompterContext& context, PrompterMode mode, std::string_view name, int ordinal,
                     bool offerNever, bool never, ModalResult result) {
  PrompterState& state = *context.state;
  const bool editor = context.program != SuiteProgram::Postra;
  if (offerNever && never) {
    state.prompterChecked = false;
    std::fill(state.TopicFlags.begin(), state.TopicFlags.end(), 0);
    if (context.uncheckPrompter) context.uncheckPrompter();
    if (context.settings && editor) context.settings->RegWriteBool(setup_key::kZure, "Sufler", false);
  }
  if (result != ModalResult::OK) return;
  if (editor && !context.modelHasNodes && offerNever && never && context.settings) {
    const std::string_view value = modelKindTipValue(name);
    if (!value.empty()) context.settings->RegWriteBool(setup_key::kZure, value, true);
  }
  const bool topic = mode != PrompterMode::Tip;
  if (topic && (context.modelHasNodes || !editor)) state.setTopicFlag(ordinal, false);
}

}  // namespace

void ShowPrompterTopic(const PrompterContext& context, PrompterMode mode, std::string_view name) {
  PrompterState& state = *context.state;
  if (!state.file) return;
  const std::optional<PrompterEntry> entry = state.file->find(mode, name);
  if (!entry) {
    if (mode == PrompterMode::OnRequest && context.ui) showWarning(*context.ui, "Nie ma opisu hasła:", name);
    return;
  }
  if (mode == PrompterMode::Automatic && !state.topicFlag(entry->ordinal)) return;

  const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  QStringList text;
  for (const std::string& line : entry->text) text << QString::fromStdString(line);
  const QString caption = (mode == PrompterMode::Automatic ? "Sufler: " : "Porada: ") + qname;
  const bool editor = context.program != SuiteProgram::Postra;
  const bool offerNever = mode == PrompterMode::Automatic ||
                          (editor && mode == PrompterMode::Tip && !context.modelHasNodes);
  const auto prepare = [&](TFormHelp& help) {
    if (context.settings) help.applyDialogColour(*context.settings);
    help.CheckBoxNie->setVisible(offerNever);
    help.LabelPokazuj->setVisible(offerNever);
    help.ui = context.ui;
    help.printTopic = context.printTopic;
    // The editor's "Nie" switches the prompter off at once.
    if (editor && offerNever)
      help.onNever = [context] {
        PrompterState& s = *context.state;
        s.prompterChecked = false;
        std::fill(s.TopicFlags.begin(), s.TopicFlags.end(), 0);
        if (context.uncheckPrompter) context.uncheckPrompter();
        if (context.settings) context.settings->RegWriteBool(setup_key::kZure, "Sufler", false);
      };
  };

  // A topic shown as a dialog opens stands beside that dialog and leaves it
  // active: the user reads about the dialog while he sees and uses it. The
  // window is tied to the dialog as its transient, so the dialog's modality
  // leaves it usable, and goes with it; it is no child of the dialog, whose
  // own controls stay its own.
  if (QDialog* opening = dialogBeingOpened(mode)) {
    auto* help = new TFormHelp(caption, text, nullptr);
    prepare(*help);
    help->setWindowModality(Qt::NonModal);
    help->setAttribute(Qt::WA_ShowWithoutActivating);
    DialogPlace place = context.place ? *context.place : DialogPlace{};
    place.top += 100;
    help->placeAt(placeBesideDialog(*help, opening).value_or(place));
    help->winId();
    if (QWindow* own = help->windowHandle()) own->setTransientParent(opening->windowHandle());
    const std::string topicName(name);
    const int ordinal = entry->ordinal;
    QObject::connect(help, &QDialog::finished, help, [context, mode, topicName, ordinal, offerNever, help] {
      afterHelpClosed(context, mode, topicName, ordinal, offerNever, help->CheckBoxNie->isChecked(),
                      help->modalResult());
      if (context.afterClose) context.afterClose();
      help->deleteLater();
    });
    // Closed with its dialog: a topic left standing would speak of nothing.
    QObject::connect(opening, &QDialog::finished, help, [help] { help->reject(); });
    QObject::connect(opening, &QObject::destroyed, help, [help] { help->deleteLater(); });
    help->show();
    opening->activateWindow();
    return;
  }

  TFormHelp help(caption, text, context.owner);
  prepare(help);
  DialogPlace place = context.place ? *context.place : DialogPlace{};
  place.top += 100;
  if (const auto beside = placeBesideDialog(help, QApplication::activeModalWidget())) place = *beside;
  const ModalResult result = help.showModalAt(place);
  afterHelpClosed(context, mode, name, entry->ordinal, offerNever, help.CheckBoxNie->isChecked(), result);
  if (context.afterClose) context.afterClose();
}

}  // namespace tarvo
