#include "common/ui/table_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include <cstdlib>

#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class TableDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    header.noNewPage = 1;
    header.linesPerPage = 60;
    header.firstPageNumber = 3;
    header.title = "Hala";
  }
  TJobHeaderRec header;
  std::int32_t buffered = 10;
  ScriptedUserInterface ui;
  DialogPlace place{100, 50};
  TableDialogContext context{header, buffered, 0, ui, place, {}, {}, {}, {}, false};
};

TEST_F(TableDialog, SplitWarningComparesRoomWithRowsAndBuffer) {
  struct Case {
    int noNewPage, rows;
    bool warns;
  };
  // 59 lines of room against rows + 10 buffered + 4.
  for (const Case k : {Case{1, 50, true}, Case{1, 40, false}, Case{0, 500, false}}) {
    header.noNewPage = static_cast<std::uint8_t>(k.noNewPage);
    context.listRows = k.rows;
    ScriptedUserInterface fresh;
    TableDialogContext c{header, buffered, k.rows, fresh, place, {}, {}, {}, {}, false};
    TFormNumerStr form(c);
    form.FormActivate();
    ASSERT_EQ(fresh.messages().size(), k.warns ? 1u : 0u) << k.rows;
    if (k.warns) {
      EXPECT_EQ(fresh.messages()[0].title, "UWAGA");
      EXPECT_EQ(fresh.messages()[0].text, "Nowa tabela będzie podzielona");
    }
  }
}

// A job whose page was never laid out prints 60 lines a page: the dialog
// shows them and measures the room against them.
TEST_F(TableDialog, AnUnsetPageShowsAndMeasuresTheLinesItPrints) {
  header.linesPerPage = 0;
  header.firstPageNumber = -1;
  buffered = 0;
  for (const int rows : {50, 57}) {
    ScriptedUserInterface fresh;
    TableDialogContext c{header, buffered, rows, fresh, place, {}, {}, {}, {}, false};
    TFormNumerStr form(c);
    form.prepare("");
    EXPECT_EQ(form.LabelNaStronie->text(), QString::fromUtf8("Liczba linii na stronie: 60"));
    form.FormActivate();
    // 60 lines hold the rows and the table's 4 lines up to 56 rows.
    EXPECT_EQ(fresh.messages().size(), rows > 56 ? 1u : 0u) << rows;
  }
}

TEST_F(TableDialog, PreparationAndPageNumberNeverBelowOne) {
  TFormNumerStr form(context);
  form.prepare("");
  EXPECT_EQ(form.EditOpis->text(), "Hala");
  EXPECT_EQ(form.LabelLiczba->text(), QString::fromUtf8("Wydrukowano stron: 2"));
  EXPECT_EQ(form.EditNumer->text(), "3");
  EXPECT_FALSE(form.LabelWBuforze->isHidden());
  form.EditNumer->setText("1");
  form.UpDownNumerClick(UpDownButton::Down);
  EXPECT_EQ(form.EditNumer->text(), "1");
  form.EditNumer->setText("");
  EXPECT_EQ(form.pageNumber(), 1);
  form.UpDownNumerClick(UpDownButton::Up);
  EXPECT_EQ(form.EditNumer->text(), "2");
  // "Tylko model" stays ticked and cannot be changed.
  EXPECT_TRUE(form.CheckBoxWyniki->isChecked());
  EXPECT_FALSE(form.CheckBoxWyniki->isEnabled());
  form.CheckBoxRys->click();
  EXPECT_EQ(header.tablesWithDrawing, 1);
}

// The start number offered is the page after the job's last printout,
// whether or not a printer document is open: the pages of the job's
// printouts run on. 0 means numbering on with nothing printed yet.
TEST_F(TableDialog, TheOfferedStartNumberContinuesTheJobsPages) {
  struct Case {
    std::int32_t stored;
    bool labelShown;
    const char* label;
    const char* number;
  };
  const Case cases[] = {{0, false, nullptr, "1"}, {1, true, "Wydrukowano stron: 0", "1"},
                        {9, true, "Wydrukowano stron: 8", "9"}};
  buffered = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stored);
    header.firstPageNumber = k.stored;
    TFormNumerStr form(context);
    form.prepare("");
    EXPECT_FALSE(form.EditNumer->isHidden());
    EXPECT_FALSE(form.LabelNumer->isHidden());
    EXPECT_EQ(form.EditNumer->text(), k.number);
    EXPECT_EQ(form.LabelLiczba->isHidden(), !k.labelShown);
    if (k.label) EXPECT_EQ(form.LabelLiczba->text(), QString::fromUtf8(k.label));
    if (const char* pictures = std::getenv("TARVO_PICTURES")) {
      form.show();
      form.grab().save(QString(pictures) + QString("/opis_tabeli_%1.png").arg(k.stored));
      form.hide();
    }
    // The number stays the user's to change.
    form.EditNumer->setText("12");
    EXPECT_EQ(form.pageNumber(), 12);
  }
}

TEST_F(TableDialog, PageLayoutWithNumberingNewlyTicked) {
  header.firstPageNumber = -1;
  header.linesPerPage = 0;
  DialogPlace seen;
  context.openPageLayout = [&](DialogPlace& where, bool) {
    seen = where;
    header.firstPageNumber = 0;
    where = {7, 8};
    return true;
  };
  TFormNumerStr form(context);
  form.prepare("Węzły");
  EXPECT_TRUE(form.EditNumer->isHidden());
  form.SpeedButtonUstawClick();
  EXPECT_EQ(seen, (DialogPlace{100, 150}));
  EXPECT_EQ(place, (DialogPlace{7, 8}));
  EXPECT_FALSE(form.EditNumer->isHidden());
  EXPECT_EQ(form.LabelLiczba->text(), QString::fromUtf8("Wydrukowano stron: 0"));
  EXPECT_EQ(form.EditNumer->text(), "1");
  EXPECT_EQ(header.linesPerPage, 60);
  EXPECT_EQ(form.LabelNaStronie->text(), QString::fromUtf8("Liczba linii na stronie: 60"));
}

// The results program's copy: "Opis wydruku" with "Rysunek", whose choice
// and "Tylko model" stay in the program; the job header keeps the editor's
// "Rysunek z numerami"; an unset page takes 66 lines after "Ustaw stronę".
TEST_F(TableDialog, TheResultsProgramKeepsItsPictureChoiceInTheProgram) {
  bool picture = false, modelOnly = false;
  header.tablesWithDrawing = 1;
  header.linesPerPage = 0;
  context.picture.emplace(TableDialogContext::PictureChoice{picture, modelOnly});
  context.openPageLayout = [](DialogPlace&, bool) { return true; };
  TFormNumerStr form(context);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Opis wydruku"));
  EXPECT_EQ(form.CheckBoxRys->text(), "Rysunek");
  EXPECT_FALSE(form.CheckBoxRys->isChecked());
  EXPECT_FALSE(form.CheckBoxWyniki->isChecked());
  EXPECT_FALSE(form.CheckBoxWyniki->isEnabled());
  form.CheckBoxRys->click();
  EXPECT_TRUE(picture);
  EXPECT_TRUE(form.CheckBoxWyniki->isEnabled());
  form.CheckBoxWyniki->click();
  EXPECT_TRUE(modelOnly);
  form.CheckBoxRys->click();
  EXPECT_FALSE(picture);
  EXPECT_FALSE(form.CheckBoxWyniki->isEnabled());
  EXPECT_EQ(header.tablesWithDrawing, 1);
  form.SpeedButtonUstawClick();
  EXPECT_EQ(header.linesPerPage, 66);
}

TEST_F(TableDialog, BufferButtonEndsThePageAndClosesWithoutTable) {
  int ended = 0;
  context.endBufferedPage = [&] { ++ended; };
  TFormNumerStr form(context);
  form.prepare("");
  form.SpeedButtonBuforClick();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(form.bufferPrinted());
  EXPECT_EQ(buffered, 0);
  EXPECT_EQ(form.modalResult(), ModalResult::OK);
}

}  // namespace
}  // namespace tarvo
