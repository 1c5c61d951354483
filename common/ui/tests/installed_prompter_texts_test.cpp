// Topics of the installed prompter files as the help window shows them:
// the Polish letters come through from the cp1250 file, and every line
// stands whole on one row of the list. With TARVO_PICTURES set the windows
// are saved there as PNG pictures for a look.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <cstdlib>
#include <filesystem>

#include "common/ui/prompter_window.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

namespace fs = std::filesystem;

struct Shown {
  QString caption;
  QStringList lines;
  bool wholeRows = true;
  bool scrolls = false;
};

Shown showInstalledTopic(std::string_view file, std::string_view topic) {
  ensureApplication();
  PrompterState state = loadPrompter(TARVO_DATA_FOLDER, file, false);
  EXPECT_TRUE(state.file) << file;
  MemorySettings settings;
  ScriptedUserInterface ui;
  DialogPlace place{40, 40};
  PrompterContext context;
  context.state = &state;
  context.settings = &settings;
  context.ui = &ui;
  context.place = &place;
  context.modelHasNodes = true;
  Shown shown;
  ModalDialogScript script;
  script.then([&](QDialog& d) {
    auto& help = dynamic_cast<TFormHelp&>(d);
    QListWidget* list = help.ListBoxHelp;
    shown.caption = help.windowTitle();
    const int row = list->visualItemRect(list->item(0)).height();
    for (int k = 0; k < list->count(); ++k) {
      shown.lines << list->item(k)->text();
      const QRect r = list->visualItemRect(list->item(k));
      shown.wholeRows = shown.wholeRows && r.height() == row && r.right() <= list->viewport()->rect().right();
    }
    shown.scrolls = list->verticalScrollBar()->maximum() > 0 || list->horizontalScrollBar()->maximum() > 0;
    if (const char* pictures = std::getenv("TARVO_PICTURES"))
      help.grab().save(QString::fromUtf8(pictures) + "/help " + QString::fromUtf8(topic.data(), topic.size()).replace('/', ' ') + ".png");
    help.ButtonOk->click();
  });
  ShowPrompterTopic(context, PrompterMode::OnRequest, topic);
  EXPECT_TRUE(ui.messages().empty()) << topic;
  return shown;
}

TEST(InstalledPrompterTexts, ShowWithTheirPolishLettersOnWholeRows) {
  const struct {
    std::string_view file;
    std::string_view topic;
    const char* letters;  // Polish letters the text holds
  } cases[] = {
      {kEditorPrompterFile, "Rama płaska", "ł"},
      {kEditorPrompterFile, "Liniowe/Zadaj", "ż"},
      {kEditorPrompterFile, "Podpory", "ę"},
      {kResultsPrompterFile, "Obwiednia", "ś"},
      {kResultsPrompterFile, "Linia wpływu", "ł"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.topic));
    const Shown shown = showInstalledTopic(c.file, c.topic);
    EXPECT_EQ(shown.caption, QString::fromUtf8("Porada: ") + QString::fromUtf8(c.topic.data(), c.topic.size()));
    ASSERT_GE(shown.lines.size(), 3);
    const QString text = shown.lines.join('\n');
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.letters))) << text.toStdString();
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << text.toStdString();
    EXPECT_TRUE(shown.wholeRows) << text.toStdString();
    EXPECT_FALSE(shown.scrolls);
  }
}

}  // namespace
}  // namespace tarvo
