/*
 * Browses the entries of the loaded prompter file on two tabs, topics and tips, and passes the
 * chosen row's name to ShowPrompterTopic, which finds and shows its text. Button, double click and
 * Enter in a list all end in the same handler. The lists stay empty until the window is first
 * shown, when FormActivate fills them from context_.state. The topic flags live in that state and
 * not in the form, so a change made here outlasts the window.
 */
#include "common/ui/prompter_dialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "platform/widgets/enter_aware.h"
#include "platform/widgets/form_controls.h"

namespace tarvo {

namespace {

QStringList toQStrings(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << QString::fromStdString(line);
  return list;
}

}  // namespace

// Works byte by byte on UTF-8, where the bytes of a Polish letter all lie outside a to z and pass
// unchanged: "pokaż" becomes "POKAż", so a search for "ż" does not find "Ż".
std::string upperLatin(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

TFormSufler::TFormSufler(const PrompterContext& context) : TarvoDialog(context.owner), context_(context) {
  setWindowTitle("Sufler");
  setClientSize(330, 380);
  PageControl = named(new QTabWidget(this), "PageControl", {4, 4, 322, 330});

  auto* options = new QWidget;
  // The local pointers keep the EnterAware type, because onEnter, set below, cannot be reached
  // through the plain Qt types of the fields.
  auto* list = named(new EnterAware<QListWidget>(options), "ListBoxOpcje", {6, 6, 304, 230});
  ListBoxOpcje = list;
  auto* edit = named(new EnterAware<QLineEdit>(options), "EditSzukaj", {6, 244, 200, 24});
  EditSzukaj = edit;
  ButtonSzukaj = namedButton(options, "ButtonSzukaj", "Szukaj", {214, 243, 96, 26});
  ButtonPokaz = namedButton(options, "ButtonPokaz", "Pokaż", {214, 274, 96, 26});
  PageControl->addTab(options, "   Opisy opcji     ");

  auto* tips = new QWidget;
  auto* tipList = named(new EnterAware<QListWidget>(tips), "ListBoxPorady", {6, 6, 304, 262});
  ListBoxPorady = tipList;
  ButtonPokazPorady = namedButton(tips, "ButtonPokazPorady", "Pokaż", {214, 274, 96, 26});
  PageControl->addTab(tips, "    Porady       ");

  ButtonZamknij = namedButton(this, "ButtonZamknij", "Zamknij", {242, 344, 80, 28});

  list->onEnter = [this] { ButtonPokazClick(); };
  edit->onEnter = [this] { ButtonSzukajClick(); };
  tipList->onEnter = [this] { ButtonPokazPoradyClick(); };
  connect(ListBoxOpcje, &QListWidget::itemDoubleClicked, this, [this] { ButtonPokazClick(); });
  connect(ListBoxPorady, &QListWidget::itemDoubleClicked, this, [this] { ButtonPokazPoradyClick(); });
  connect(ButtonPokaz, &QPushButton::clicked, this, [this] { ButtonPokazClick(); });
  connect(ButtonPokazPorady, &QPushButton::clicked, this, [this] { ButtonPokazPoradyClick(); });
  connect(ButtonSzukaj, &QPushButton::clicked, this, [this] { ButtonSzukajClick(); });
  connect(ButtonZamknij, &QPushButton::clicked, this, [this] { ButtonZamknijClick(); });
  // Connected after both tabs are in place: adding the first tab already emits currentChanged,
  // which would otherwise run PageChanged during construction.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) { PageChanged(page); });

  if (context_.settings) applyDialogColour(*context_.settings);
}

void TFormSufler::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // A window can get more than one show event; without this guard addItems would append every
  // title again.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TFormSufler::FormActivate() {
  if (context_.state && context_.state->file) {
    ListBoxPorady->addItems(toQStrings(context_.state->file->tipTitles()));
    ListBoxOpcje->addItems(toQStrings(context_.state->file->topicNames()));
  }
  if (ListBoxOpcje->count() > 0) ListBoxOpcje->setCurrentRow(0);
  if (context_.state && context_.state->prompterChecked)
    ShowPrompterTopic(context_, PrompterMode::Automatic, "Pokaż/Suflera");
}

void TFormSufler::ButtonPokazClick() {
  QListWidgetItem* item = ListBoxOpcje->currentItem();
  if (!item || !context_.state || !context_.state->file) return;
  const std::string name = item->text().toStdString();
  ShowPrompterTopic(context_, PrompterMode::OnRequest, name);
  // Set only after the modal topic window has closed, since closing it with "Zamknij" may clear
  // this same flag. In the other order the topic would not come up automatically again.
  if (auto entry = context_.state->file->find(PrompterMode::OnRequest, name))
    context_.state->setTopicFlag(entry->ordinal, true);
}

void TFormSufler::ButtonPokazPoradyClick() {
  QListWidgetItem* item = ListBoxPorady->currentItem();
  if (item) ShowPrompterTopic(context_, PrompterMode::Tip, item->text().toStdString());
}

void TFormSufler::ButtonSzukajClick() {
  const std::string wanted = upperLatin(EditSzukaj->text().toStdString());
  const int count = ListBoxOpcje->count();
  // Starts below the current row, so repeated clicks step through the matches: from row 4 the
  // first row tested is 5. With no current row (-1) it starts at 0. There is no wrap at the end,
  // and without a match the selection stays.
  for (int row = ListBoxOpcje->currentRow() + 1; row < count; ++row) {
    if (upperLatin(ListBoxOpcje->item(row)->text().toStdString()).find(wanted) != std::string::npos) {
      ListBoxOpcje->setCurrentRow(row);
      // With the focus in the list, Enter now shows the topic just found.
      ListBoxOpcje->setFocus();
      return;
    }
  }
}

void TFormSufler::ButtonZamknijClick() { closeWith(ModalResult::OK); }

void TFormSufler::PageChanged(int page) {
  if (page == 0) EditSzukaj->setFocus();
}

void ShowPrompterWindow(const PrompterContext& context) {
  TFormSufler form(context);
  // Used when the context brings no place; the closing position is then lost with this local.
  DialogPlace fallback;
  form.showModalAt(context.place ? *context.place : fallback);
}

}  // namespace tarvo
