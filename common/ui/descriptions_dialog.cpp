/*
 * Edits the translations of the Polish description terms in memory and saves them on "OK". The row
 * in ListBox is also the index into translations_, so the two must keep the same length and order.
 * A click or a search hit brings the translation of a row into EditNowe, and ButtonZmienClick puts
 * the edited text back. The file is written by ButtonOKClick alone, so cancelling drops the
 * changes.
 */
#include "common/ui/descriptions_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/ui/prompter_dialog.h"
#include "platform/widgets/enter_aware.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

TFormOpisy::TFormOpisy(const DescriptionsDialogContext& context)
    : TarvoDialog(context.owner), context_(context) {
  setWindowTitle("Opisy");
  setClientSize(360, 400);
  ListBox = named(new QListWidget(this), "ListBox", {8, 8, 344, 250});
  auto* search = named(new EnterAware<QLineEdit>(this), "EditSzukaj", {8, 266, 240, 24});
  EditSzukaj = search;
  ButtonSzukaj = namedButton(this, "ButtonSzukaj", "Szukaj", {256, 265, 96, 26});
  auto* edit = named(new EnterAware<QLineEdit>(this), "EditNowe", {8, 300, 240, 24});
  EditNowe = edit;
  ButtonZmien = namedButton(this, "ButtonZmien", "Zmień", {256, 299, 96, 26});
  SpeedButtonHelp = namedButton(this, "SpeedButtonHelp", "?", {8, 360, 30, 28});
  ButtonAnuluj = namedButton(this, "ButtonAnuluj", "Anuluj", {184, 360, 80, 28});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {272, 360, 80, 28});

  // Enter in an edit does the same as the button beside it, even while that button is disabled, so
  // both handlers check their own preconditions.
  search->onEnter = [this] { ButtonSzukajClick(); };
  edit->onEnter = [this] { ButtonZmienClick(); };
  connect(EditSzukaj, &QLineEdit::textChanged, this, [this] { EditSzukajChange(); });
  connect(ButtonSzukaj, &QPushButton::clicked, this, [this] { ButtonSzukajClick(); });
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
  connect(ButtonZmien, &QPushButton::clicked, this, [this] { ButtonZmienClick(); });
  connect(ButtonAnuluj, &QPushButton::clicked, this, [this] { ButtonAnulujClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic("Opisy", 2);
  });
  connectHelpButton(SpeedButtonHelp);
  // Comes last because it fills the list and disables buttons created above.
  FormCreate();
}

void TFormOpisy::FormCreate() {
  if (context_.settings) applyDialogColour(*context_.settings);
  searchPosition_ = 0;
  ButtonSzukaj->setEnabled(false);
  ButtonZmien->setEnabled(false);
  if (!context_.files) return;
  std::vector<std::string> polish;
  if (auto lines = context_.files->readLines(DescriptionLanguage::Polish); lines && lines->has_value())
    polish = **lines;
  for (const std::string& term : polish) ListBox->addItem(QString::fromStdString(term));
  // One entry per term, whatever the language file holds. With 5 terms and 3 translated lines the
  // last two entries stay empty; lines beyond the fifth are ignored. This is what keeps row
  // numbers valid as indexes.
  translations_.assign(polish.size(), std::string());
  // The terms are themselves Polish, so there is nothing to translate and the entries stay empty.
  if (context_.language == DescriptionLanguage::Polish) return;
  if (auto lines = context_.files->readLines(context_.language); lines && lines->has_value())
    for (std::size_t i = 0; i < translations_.size() && i < (*lines)->size(); ++i) translations_[i] = (**lines)[i];
}

void TFormOpisy::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // A show event can come more than once in the life of a window; the topic is brought up just for
  // the first.
  if (activated_) return;
  activated_ = true;
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic("Opisy", 1);
}

void TFormOpisy::EditSzukajChange() {
  // A changed text is a new search, which starts from the top row.
  searchPosition_ = 0;
  ButtonSzukaj->setEnabled(!EditSzukaj->text().isEmpty());
}

// Finds the next row containing the text, ignoring case through upperLatin. With hits in rows 3
// and 7 the first call selects 3, the second starts at 4 and selects 7, and a third finds nothing
// and leaves the selection alone. Empty text is refused because it would match every row.
void TFormOpisy::ButtonSzukajClick() {
  if (EditSzukaj->text().isEmpty()) return;
  const std::string wanted = upperLatin(EditSzukaj->text().toStdString());
  for (int row = searchPosition_; row < ListBox->count(); ++row) {
    if (upperLatin(ListBox->item(row)->text().toStdString()).find(wanted) != std::string::npos) {
      ListBox->setCurrentRow(row);
      // Selecting a row in code does not emit itemClicked, so the translation is loaded by hand.
      ListBoxClick();
      searchPosition_ = row + 1;
      return;
    }
  }
}

void TFormOpisy::ListBoxClick() {
  const int row = ListBox->currentRow();
  // currentRow is -1 when no row is current.
  if (row < 0 || static_cast<std::size_t>(row) >= translations_.size()) return;
  EditNowe->setText(QString::fromStdString(translations_[static_cast<std::size_t>(row)]));
  ButtonZmien->setEnabled(true);
}

void TFormOpisy::ButtonZmienClick() {
  const int row = ListBox->currentRow();
  // The button is enabled by the first loaded row, so this stops Enter from storing text before a
  // translation was shown.
  if (!ButtonZmien->isEnabled() || row < 0 || static_cast<std::size_t>(row) >= translations_.size()) return;
  translations_[static_cast<std::size_t>(row)] = EditNowe->text().toStdString();
  if (context_.program == SuiteProgram::Postra) EditNowe->clear();
}

void TFormOpisy::ButtonOKClick() {
  // For Polish, translations_ holds empty strings, and writing them would wipe out the terms
  // themselves.
  if (context_.language != DescriptionLanguage::Polish && context_.files) {
    if (Status s = context_.files->writeLines(context_.language, translations_); !s && context_.ui)
      showError(*context_.ui, s.message());
  }
  closeWith(ModalResult::OK);
}

void TFormOpisy::ButtonAnulujClick() { closeWith(ModalResult::Cancel); }

void ShowDescriptionsDialog(const DescriptionsDialogContext& context, DialogPlace& place) {
  if (!context.files) return;
  if (!context.files->exists(DescriptionLanguage::Polish)) {
    if (context.ui)
      showWarning(*context.ui, "Nie ma pliku z polskimi opisami",
                  context.files->installedPath(DescriptionLanguage::Polish).string());
    return;
  }
  TFormOpisy form(context);
  form.showModalAt(place);
}

}  // namespace tarvo
