#include "common/ui/prompter_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <utility>

#include "platform/core/settings.h"
#include "platform/widgets/form_controls.h"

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

}  // namespace

std::string_view modelKindTipValue(std::string_view tipTitle) {
  for (const auto& [title, value] : kKindTips)
    if (title == tipTitle) return value;
  return {};
}

TFormHelp::TFormHelp(const QString& caption, const QStringList& text, QWidget* owner) : TarvoDialog(owner) {
  setWindowTitle(caption);
  setClientSize(420, 300);
  ListBoxTekst = named(new QListWidget(this), "ListBoxTekst", {8, 8, 404, 250});
  // A line longer than the list is wide wraps instead of running out of sight.
  ListBoxTekst->setWordWrap(true);
  ListBoxTekst->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxTekst->setResizeMode(QListView::Adjust);
  ListBoxTekst->addItems(text);
  CheckBoxNie = named(new QCheckBox("Nie", this), "CheckBoxNie", {8, 268, 50, 22});
  LabelPokazuj = named(new QLabel("pokazuj", this), "LabelPokazuj", {58, 268, 80, 22});
  SpeedButtonZamknij = namedButton(this, "SpeedButtonZamknij", "Zamknij", {332, 266, 80, 26});
  connect(SpeedButtonZamknij, &QPushButton::clicked, this, [this] { SpeedButtonZamknijClick(); });
}

void TFormHelp::SpeedButtonZamknijClick() { closeWith(ModalResult::OK); }

void ShowPrompterTopic(const PrompterContext& context, PrompterMode mode, std::string_view name) {
  PrompterState& state = *context.state;
  if (!state.file) return;
  const std::optional<PrompterEntry> entry = state.file->find(mode, name);
  if (!entry) {
    if (mode == PrompterMode::OnRequest && context.ui) showWarning(*context.ui, "Nie ma opisu hasła:", name);
    return;
  }
  const bool topic = mode != PrompterMode::Tip;
  if (mode == PrompterMode::Automatic && !state.topicFlag(entry->ordinal)) return;

  const QString qname = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  QStringList text;
  for (const std::string& line : entry->text) text << QString::fromStdString(line);
  TFormHelp help((mode == PrompterMode::Automatic ? "Sufler: " : "Porada: ") + qname, text, context.owner);
  if (context.settings) help.applyDialogColour(*context.settings);
  const bool editor = context.program != SuiteProgram::Postra;
  const bool offerNever = mode == PrompterMode::Automatic ||
                          (editor && mode == PrompterMode::Tip && !context.modelHasNodes);
  help.CheckBoxNie->setVisible(offerNever);
  help.LabelPokazuj->setVisible(offerNever);

  DialogPlace place = context.place ? *context.place : DialogPlace{};
  place.top += 100;
  const ModalResult result = help.showModalAt(place);

  const bool never = offerNever && help.CheckBoxNie->isChecked();
  if (never) {
    // "Nie" switches the automatic prompter off for good.
    state.prompterChecked = false;
    std::fill(state.TopicFlags.begin(), state.TopicFlags.end(), 0);
    if (context.uncheckPrompter) context.uncheckPrompter();
    if (context.settings && editor) context.settings->RegWriteBool(setup_key::kZure, "Sufler", false);
  }
  if (result != ModalResult::OK) return;
  if (editor && !context.modelHasNodes && never && context.settings) {
    const std::string_view value = modelKindTipValue(name);
    if (!value.empty()) context.settings->RegWriteBool(setup_key::kZure, value, true);
  }
  if (topic && (context.modelHasNodes || !editor)) state.setTopicFlag(entry->ordinal, false);
}

}  // namespace tarvo
