#include "common/ui/prompter_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <QFrame>
#include <algorithm>
#include <functional>
#include <utility>

#include "common/ui/descriptions_dialog.h"
#include "common/ui/prompter_window.h"
#include "platform/core/cp1250.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace tarvo {
namespace {

PrompterFile sampleFile() {
  return PrompterFile({"$Belka prosta", "Tip text.", "$Ruszt", "Grid tip.", "$$", "#Format", "Decimals.",
                       "Second line.", "##", "#Opisy", "Descriptions.", "#Osie", "Axes.", "#Zmiana modelu",
                       "Kind change.", "##"});
}

struct Prompter {
  PrompterState state;
  MemorySettings settings;
  ScriptedUserInterface ui;
  DialogPlace place{100, 200};
  bool unchecked = false;
  Prompter() {
    ensureApplication();
    state.file = sampleFile();
    state.prompterChecked = true;
    state.resetFlags();
  }
  PrompterContext context(bool modelHasNodes) {
    PrompterContext c;
    c.state = &state;
    c.settings = &settings;
    c.ui = &ui;
    c.place = &place;
    c.modelHasNodes = modelHasNodes;
    c.uncheckPrompter = [this] { unchecked = true; };
    return c;
  }
};

TEST(PrompterFile, LooksEntriesUpExactlyAndCountsMarkerLines) {
  const PrompterFile file = sampleFile();
  const auto format = file.find(PrompterMode::Automatic, "Format");
  ASSERT_TRUE(format.has_value());
  EXPECT_EQ(format->ordinal, 1);
  EXPECT_EQ(format->text, (std::vector<std::string>{"Decimals.", "Second line."}));
  EXPECT_EQ(file.find(PrompterMode::OnRequest, "Opisy")->ordinal, 3);  // "##" counts as a '#' line
  EXPECT_FALSE(file.find(PrompterMode::OnRequest, "format").has_value());
  EXPECT_FALSE(file.find(PrompterMode::Tip, "Format").has_value());
  EXPECT_EQ(file.find(PrompterMode::Tip, "Ruszt")->text, std::vector<std::string>{"Grid tip."});
  EXPECT_EQ(file.tipTitles(), (std::vector<std::string>{"Belka prosta", "Ruszt"}));
  EXPECT_EQ(file.topicNames(), (std::vector<std::string>{"Format", "Opisy", "Osie", "Zmiana modelu"}));
  EXPECT_EQ(file.topicLineCount(), 6);
}

TEST(ShowPrompterTopic, UnknownNameIsReportedOnlyOnRequest) {
  Prompter p;
  ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "format");
  EXPECT_TRUE(p.ui.messages().empty());
  ShowPrompterTopic(p.context(true), PrompterMode::OnRequest, "format");
  ASSERT_EQ(p.ui.messages().size(), 1u);
  EXPECT_EQ(p.ui.messages()[0].text, "Nie ma opisu hasła:");
  EXPECT_EQ(p.ui.messages()[0].secondLine, "format");
}

TEST(ShowPrompterTopic, AutomaticTopicShowsOnceInAModelWithNodesButHelpStillShowsIt) {
  Prompter p;
  ModalDialogScript script;
  QString caption;
  script.then([&](QDialog& d) {
    caption = d.windowTitle();
    pressButton(d, "Zamknij");
  });
  ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "Opisy");
  EXPECT_EQ(caption, "Sufler: Opisy");
  EXPECT_FALSE(p.state.topicFlag(3));

  ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "Opisy");  // not again
  EXPECT_EQ(script.answered().size(), 1);
  script.thenPress("Zamknij");
  ShowPrompterTopic(p.context(true), PrompterMode::OnRequest, "Opisy");
  EXPECT_EQ(script.answered().size(), 2);
  EXPECT_EQ(script.answered()[1], "Porada: Opisy");
  EXPECT_TRUE(script.unanswered().isEmpty());
}

TEST(ShowPrompterTopic, ATopicShownOverAnOpenDialogStandsBesideIt) {
  Prompter p;
  QDialog dialog;
  dialog.setWindowTitle("Obszar początkowy");
  dialog.setFixedSize(400, 420);
  dialog.move(p.place.left, p.place.top);
  QRect open, help;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    open = d.frameGeometry();
    ShowPrompterTopic(p.context(false), PrompterMode::Tip, "Ruszt");
    d.reject();
  });
  script.then([&](QDialog& d) {
    help = d.frameGeometry();
    pressButton(d, "Zamknij");
  });
  dialog.exec();
  ASSERT_EQ(script.answered().size(), 2);
  EXPECT_EQ(script.answered()[1], "Porada: Ruszt");
  EXPECT_FALSE(open.intersects(help)) << "the tip leaves the dialog readable";
}

TEST(ShowPrompterTopic, NeverShowingAModelKindTipSetsItsFlag) {
  Prompter p;
  ModalDialogScript script;
  bool neverShown = false;
  script.then([&](QDialog& d) {
    auto* never = d.findChild<QCheckBox*>("CheckBoxNie");
    neverShown = never && never->isVisible();
    never->setChecked(true);
    pressButton(d, "Zamknij");
  });
  ShowPrompterTopic(p.context(false), PrompterMode::Tip, "Belka prosta");
  EXPECT_TRUE(neverShown);
  bool value = false;
  EXPECT_TRUE(p.settings.RegReadBool(setup_key::kZure, "Belka", value));
  EXPECT_TRUE(value);
  // "Nie" also turns the automatic prompter off.
  EXPECT_TRUE(p.unchecked);
  EXPECT_TRUE(p.settings.RegReadBool(setup_key::kZure, "Sufler", value));
  EXPECT_FALSE(value);
  EXPECT_FALSE(p.state.topicFlag(1));
}

TEST(TFormHelp, LongLinesWrapInsideTheList) {
  ensureApplication();
  const QString longLine = QString::fromUtf8(
      "Bardzo długa linia opisu opcji, która nie mieści się w szerokości listy okna suflera i musi się zawinąć");
  TFormHelp help("Sufler: Obliczenia", {"Krótka linia", longLine}, nullptr);
  help.show();
  QApplication::processEvents();
  QListWidget* list = help.ListBoxHelp;
  const int lineHeight = list->visualItemRect(list->item(0)).height();
  const QRect wrapped = list->visualItemRect(list->item(1));
  EXPECT_LE(wrapped.right(), list->viewport()->rect().right());
  EXPECT_GE(wrapped.height(), 2 * lineHeight - 2) << "the long line takes two lines";
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
}

TEST(TFormSufler, SearchMovesToTheNextMatchingTopicOrStays) {
  Prompter p;
  p.state.prompterChecked = false;
  TFormSufler form(p.context(true));
  form.show();
  ASSERT_EQ(form.ListBoxOpcje->count(), 4);
  EXPECT_EQ(form.ListBoxOpcje->currentRow(), 0);
  EXPECT_EQ(form.ListBoxPorady->count(), 2);
  form.EditSzukaj->setText("o");  // upper-cased: "O"
  form.ButtonSzukajClick();
  EXPECT_EQ(form.ListBoxOpcje->currentRow(), 1);  // "Opisy"
  form.ButtonSzukajClick();
  EXPECT_EQ(form.ListBoxOpcje->currentRow(), 2);  // "Osie"
  form.EditSzukaj->setText("Format");  // no later topic holds it
  form.ButtonSzukajClick();
  EXPECT_EQ(form.ListBoxOpcje->currentRow(), 2);
}

TEST(TFormSufler, ShowingATopicSetsItsFlagAgain) {
  Prompter p;
  p.state.prompterChecked = false;
  p.state.resetFlags();
  TFormSufler form(p.context(true));
  form.show();
  ModalDialogScript script;
  script.thenPress("Zamknij");
  form.ListBoxOpcje->setCurrentRow(3);
  form.ButtonPokazClick();
  EXPECT_EQ(script.answered(), QStringList{"Porada: Zmiana modelu"});
  EXPECT_TRUE(p.state.topicFlag(5));
}

TEST(TFormOpisy, OkPadsTheLanguageFileToThePolishLines) {
  ensureApplication();
  test::TempFolder temp;
  const std::string polish = utf8ToCp1250("Belka\r\nWęzły\r\nSłup\r\n");
  test::writeBytes(temp.path() / "OPISY.POL", std::vector<std::uint8_t>(polish.begin(), polish.end()));
  test::writeBytes(temp.path() / "OPISY.ANG", {'B', 'e', 'a', 'm', '\r', '\n'});
  DescriptionFiles files(temp.path(), temp.path() / "user");
  DescriptionsDialogContext context;
  context.files = &files;
  context.language = DescriptionLanguage::English;
  TFormOpisy form(context);
  EXPECT_EQ(form.Translations(), (std::vector<std::string>{"Beam", "", ""}));
  EXPECT_FALSE(form.ButtonSzukaj->isEnabled());
  EXPECT_FALSE(form.ButtonZmien->isEnabled());

  form.EditSzukaj->setText("ł");  // only a to z are upper-cased; "ł" still matches itself
  form.ButtonSzukajClick();
  EXPECT_EQ(form.ListBox->currentRow(), 1);
  form.ButtonSzukajClick();
  EXPECT_EQ(form.ListBox->currentRow(), 2);
  EXPECT_TRUE(form.ButtonZmien->isEnabled());
  form.EditNowe->setText("Column");
  form.ButtonZmienClick();
  form.ButtonOKClick();
  const auto bytes = test::readBytes(temp.path() / "OPISY.ANG");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Beam\r\n\r\nColumn\r\n");
}

TEST(ShowDescriptionsDialog, MissingPolishFileIsReported) {
  ensureApplication();
  test::TempFolder temp;
  DescriptionFiles files(temp.path(), temp.path() / "user");
  ScriptedUserInterface ui;
  DescriptionsDialogContext context;
  context.files = &files;
  context.ui = &ui;
  DialogPlace place;
  ShowDescriptionsDialog(context, place);
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, "Nie ma pliku z polskimi opisami");
  EXPECT_EQ(ui.messages()[0].secondLine, (temp.path() / "OPISY.POL").string());
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

TEST(TFormHelp, SizedByTheLongestLineAndSevenToTwentyWholeRows) {
  ensureApplication();
  const auto heightFor = [](int lines) {
    TFormHelp help("Sufler: x", QStringList(lines, "tekst"), nullptr);
    help.show();
    QApplication::processEvents();
    QListWidget* list = help.ListBoxHelp;
    EXPECT_EQ(help.ButtonOk->geometry().bottom(), help.Panel1->height() - 2) << lines;
    const int shown = std::min(lines, 20);
    EXPECT_LE(list->visualItemRect(list->item(shown - 1)).bottom(), list->viewport()->rect().bottom()) << lines;
    EXPECT_EQ(list->verticalScrollBar()->maximum() > 0, lines > 20) << lines;
    return list->height();
  };
  EXPECT_EQ(heightFor(3), heightFor(7));
  EXPECT_LT(heightFor(7), heightFor(12));
  EXPECT_LT(heightFor(12), heightFor(20));
  EXPECT_EQ(heightFor(25), heightFor(20));
  TFormHelp narrow("Sufler: x", {"abc"}, nullptr), wide("Sufler: x", {"abc", "abcdefghijklmnopqrstuvwxyz"}, nullptr);
  EXPECT_GT(wide.ListBoxHelp->width(), narrow.ListBoxHelp->width());
  EXPECT_EQ(wide.width() - wide.ListBoxHelp->width(), narrow.width() - narrow.ListBoxHelp->width());
}

TEST(TFormHelp, NieSwitchesThePrompterOffAtOnceAndZamknijKeepsItOff) {
  Prompter p;
  ModalDialogScript script;
  bool offWhileOpen = false;
  script.then([&](QDialog& d) {
    auto& help = dynamic_cast<TFormHelp&>(d);
    EXPECT_TRUE(help.SpeedButtonDruk->isHidden());  // nothing to print with
    help.CheckBoxNie->click();
    offWhileOpen = p.unchecked && !p.state.prompterChecked;
    help.ButtonOkClick();
  });
  ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "Format");
  EXPECT_TRUE(offWhileOpen);
  bool value = true;
  EXPECT_TRUE(p.settings.RegReadBool(setup_key::kZure, "Sufler", value));
  EXPECT_FALSE(value);
  EXPECT_EQ(std::count(p.state.TopicFlags.begin(), p.state.TopicFlags.end(), 0),
            static_cast<std::ptrdiff_t>(p.state.TopicFlags.size()));
}

TEST(TFormHelp, DrukujAsksThenPrintsTheCaptionAndLines) {
  Prompter p;
  QString printedCaption;
  QStringList printedLines;
  PrompterContext context = p.context(true);
  context.printTopic = [&](const QString& caption, const QStringList& lines) {
    printedCaption = caption;
    printedLines = lines;
  };
  p.ui.addAnswer(false);
  p.ui.addAnswer(true);
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& help = dynamic_cast<TFormHelp&>(d);
    help.SpeedButtonDrukClick();  // "Nie": nothing
    EXPECT_TRUE(printedLines.isEmpty());
    help.SpeedButtonDrukClick();
    EXPECT_FALSE(help.SpeedButtonDruk->isEnabled());
    help.ButtonOkClick();
  });
  ShowPrompterTopic(context, PrompterMode::OnRequest, "Format");
  ASSERT_EQ(p.ui.messages().size(), 2u);
  EXPECT_EQ(p.ui.messages()[0].text, "Czy wydrukować opis tej opcji");
  EXPECT_EQ(printedCaption, "Porada: Format");
  EXPECT_EQ(printedLines, (QStringList{"Decimals.", "Second line."}));
}

TEST(PrompterFile, LastTopicEndsAtTheEndOfTheFile) {
  const PrompterFile file({"#Pierwszy", "a", "#Ostatni", "b", "c"});
  EXPECT_EQ(file.find(PrompterMode::Automatic, "Ostatni")->text, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(file.find(PrompterMode::Automatic, "Pierwszy")->text, std::vector<std::string>{"a"});
}

// A dialog that shows its topic as it opens, as every command dialog does
// with "Pokazuj suflera" ticked.
class OpeningDialog : public TarvoDialog {
 public:
  explicit OpeningDialog(std::function<void()> onOpen) : onOpen_(std::move(onOpen)) {
    setWindowTitle("Format liczb");
    setFixedSize(300, 200);
    Edit = new QLineEdit(this);
    Edit->setGeometry(10, 10, 100, 24);
  }
  QLineEdit* Edit;

 protected:
  void showEvent(QShowEvent* event) override {
    TarvoDialog::showEvent(event);
    if (onOpen_) std::exchange(onOpen_, nullptr)();
  }

 private:
  std::function<void()> onOpen_;
};

TFormHelp* shownHelpWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* help = dynamic_cast<TFormHelp*>(w); help && help->isVisible()) return help;
  return nullptr;
}

TEST(ShowPrompterTopic, TheTopicOfAnOpeningDialogStandsBesideItWhileTheDialogTakesInput) {
  Prompter p;
  OpeningDialog dialog([&] { ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "Format"); });
  dialog.move(100, 100);
  bool ownControls = false;
  bool bothShown = false, helpModal = true, dialogRuns = false, overlap = true;
  QString typed, helpCaption;
  QTimer::singleShot(0, &dialog, [&] {
    TFormHelp* help = shownHelpWindow();
    ASSERT_NE(help, nullptr);
    helpCaption = help->windowTitle();
    ownControls = dialog.findChildren<QAbstractButton*>().isEmpty();
    bothShown = dialog.isVisible() && help->isVisible();
    helpModal = help->isModal() || help->windowModality() != Qt::NonModal;
    dialogRuns = QApplication::activeModalWidget() == &dialog;
    overlap = dialog.frameGeometry().intersects(help->frameGeometry());
    // The dialog takes the user's keys while the topic is shown.
    dialog.Edit->setFocus();
    QTest::keyClicks(dialog.Edit, "-4");
    typed = dialog.Edit->text();
    // Read, the topic is closed by the mouse, which the dialog's modality
    // lets through to it; the dialog stays.
    QTest::mouseClick(help->ButtonOk, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(help->isVisible()) << "the topic took the click";
    EXPECT_TRUE(dialog.isVisible());
    dialog.closeWith(ModalResult::OK);
  });
  EXPECT_EQ(dialog.showModal(), ModalResult::OK);
  EXPECT_EQ(helpCaption, "Sufler: Format");
  EXPECT_TRUE(bothShown);
  EXPECT_FALSE(helpModal);
  EXPECT_TRUE(dialogRuns);
  EXPECT_FALSE(overlap);
  EXPECT_EQ(typed, "-4");
  EXPECT_TRUE(ownControls) << "the topic's buttons are no controls of the dialog";
  QApplication::processEvents();
  // "Zamknij" marks the topic as read, as over any window.
  EXPECT_FALSE(p.state.topicFlag(1));
  EXPECT_EQ(shownHelpWindow(), nullptr);
}

TEST(ShowPrompterTopic, TheTopicOfAnOpeningDialogGoesWithTheDialogAndStaysUnread) {
  Prompter p;
  ModalDialogScript script;  // nothing modal besides the dialog itself
  script.thenPress("Anuluj");
  OpeningDialog dialog([&] { ShowPrompterTopic(p.context(true), PrompterMode::Automatic, "Format"); });
  auto* cancel = new QPushButton("Anuluj", &dialog);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] { dialog.closeWith(ModalResult::Cancel); });
  EXPECT_EQ(dialog.showModal(), ModalResult::Cancel);
  EXPECT_EQ(script.answered(), QStringList{"Format liczb"});
  QApplication::processEvents();
  EXPECT_EQ(shownHelpWindow(), nullptr);
  EXPECT_TRUE(p.state.topicFlag(1)) << "not closed with \"Zamknij\": shown again next time";
}

}  // namespace
}  // namespace tarvo
