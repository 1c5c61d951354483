// The job list window: pages of thumbnails, choosing and opening a job, the
// change of folder inside it, and how it closes.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "hubra/window/t_form_lista.h"
#include "hubra/window/tests/job_fixture.h"

namespace tarvo::hubra {
namespace {

using test::JobWindowTest;
using test::TempFolder;
using test::writeBytes;

std::string jobName(int i) {
  char name[8];
  std::snprintf(name, sizeof name, "J%02d", i);
  return name;
}

class JobListWindowTest : public JobWindowTest {
 protected:
  void makeJobs(const std::filesystem::path& folder, int n) {
    for (int i = 1; i <= n; ++i) makeJob(folder, jobName(i));
  }
  static std::vector<std::string> shown(const TFormLista& list) {
    std::vector<std::string> names;
    for (SketchButton* b : list.SpeedButtons)
      if (b->isVisibleTo(&list)) names.push_back(b->toolTip().toStdString());
    return names;
  }
};

TEST_F(JobListWindowTest, PagesOfEightAndTheirButtons) {
  makeJobs(work_.path(), 9);
  auto window = activeWindow();
  TFormLista list(*window);
  list.FormActivate();
  EXPECT_EQ(list.windowTitle().toStdString(), "Lista zadań: " + work_.path().string());
  EXPECT_EQ(list.size(), QSize(955, 405));
  EXPECT_EQ(list.LabelZadan->text(), QString::fromUtf8("Zadań: 9"));
  EXPECT_EQ(shown(list).size(), 8u);
  EXPECT_TRUE(list.UpDown1->isVisibleTo(&list));
  EXPECT_FALSE(list.SpeedButtonPoczListy->isEnabled());
  EXPECT_FALSE(list.SpeedButtonOtworz->isEnabled());
  list.UpDown1->up->click();  // "Poprzednie" is disabled: nothing happens
  EXPECT_EQ(list.page().FirstShown, 1);
  list.UpDown1->down->click();
  EXPECT_EQ(shown(list), (std::vector<std::string>{"J09"}));
  EXPECT_TRUE(list.SpeedButtonPop->isEnabled());
  EXPECT_FALSE(list.SpeedButtonNas->isEnabled());

  std::filesystem::remove(work_ / "J09.BMP");
  list.FillJobList();  // eight jobs: one page, no paging
  EXPECT_EQ(shown(list).size(), 8u);
  for (QWidget* w : std::initializer_list<QWidget*>{list.UpDown1, list.SpeedButtonPop, list.SpeedButtonNas,
                                                    list.SpeedButtonPoczListy, list.SpeedButtonKonListy})
    EXPECT_FALSE(w->isVisibleTo(&list));
}

TEST_F(JobListWindowTest, TheChosenSlotSurvivesPagingAndOpensTheJobShownThere) {
  makeJobs(work_.path(), 9);
  writeBytes(work_ / "J02.PRS", {1});
  auto window = activeWindow();
  TFormLista list(*window);
  list.FormActivate();
  list.SpeedButtons[0]->click();
  EXPECT_TRUE(list.SpeedButtonOtworz->isEnabled());
  list.SpeedButtonNas->click();
  EXPECT_TRUE(list.SpeedButtonOtworz->isEnabled());  // slot 1 shows J09
  list.SpeedButtonPop->click();
  list.SpeedButtons[1]->click();
  list.SpeedButtonNas->click();
  EXPECT_FALSE(list.SpeedButtonOtworz->isEnabled());  // slot 2 is empty here
  list.SpeedButtons[0]->click();
  list.LabelOtworzClick();
  EXPECT_EQ(list.modalResult(), ModalResult::OK);
  EXPECT_EQ(startedArguments(), (std::vector<std::vector<std::string>>{{"J09", "Stare"}}));

  // A double click opens at once, through the start choice.
  int popups = 0;
  TarvoServices s = services();
  s.popup = [&](QMenu&) -> QAction* {
    ++popups;
    return nullptr;
  };
  TFormTarvo other(state_, settings_, s);
  ASSERT_TRUE(other.FormActivate());
  TFormLista again(other);
  again.FormActivate();
  QTest::mouseDClick(again.SpeedButtons[1], Qt::LeftButton);
  EXPECT_EQ(state_.LastJob, "J02");
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(again.modalResult(), ModalResult::OK);
}

TEST_F(JobListWindowTest, AnArchivedJobIsUnpackedAndAFailedUnpackingKeepsTheListOpen) {
  makeJob(work_.path(), "Rama", true);
  const auto header = tarvo::test::readBytes(work_ / "Rama.OGL");
  archive(work_.path(), "Rama");
  setArchiver("zip", "");
  auto window = activeWindow();
  {
    TFormLista list(*window);
    list.FormActivate();
    list.SpeedButtons[0]->click();
    list.LabelOtworzClick();
    EXPECT_EQ(list.modalResult(), ModalResult::None);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Nie ma dostępu do rozzuzadozoa"}));
  }
  setArchiver("zip", "unzip");
  TarvoServices s = services();
  QString offered;
  s.popup = [&](QMenu& menu) -> QAction* {
    offered = menu.actions()[0]->text();
    return menu.actions()[0];
  };
  TFormTarvo other(state_, settings_, s);
  ASSERT_TRUE(other.FormActivate());
  TFormLista list(other);
  list.FormActivate();
  list.SpeedButtons[0]->click();
  list.LabelOtworzClick();
  EXPECT_EQ(list.modalResult(), ModalResult::OK);
  EXPECT_EQ(offered, "Rama");
  EXPECT_EQ(tarvo::test::readBytes(work_ / "Rama.OGL"), header);
  EXPECT_EQ(startedArguments(), (std::vector<std::vector<std::string>>{{"Rama", "Stare"}}));
}

TEST_F(JobListWindowTest, NoJobsOffersAnotherFolder) {
  TempFolder other;
  makeJobs(other.path(), 12);
  archive(other.path(), "J03");
  writeBytes(work_ / "Inny.BMP", {1, 2});
  auto window = activeWindow();
  TFormLista list(*window);
  {
    ModalDialogScript script;
    script.then(cancel());
    list.FormActivate();
    EXPECT_EQ(script.answered(), QStringList{"Zmiana katalogu roboczego"});
    EXPECT_EQ(texts(), (std::vector<std::string>{"Tutaj nie ma zadań"}));
    EXPECT_EQ(ui_.messages()[0].title, "INFORMACJA");
    EXPECT_FALSE(list.LabelZadan->isVisibleTo(&list));
    EXPECT_FALSE(list.SpeedButtonOtworz->isVisibleTo(&list));
  }
  {
    ModalDialogScript script;
    script.then(pick(other.path(), "I"));
    list.SpeedButtonKonListy->click();  // hidden and disabled: nothing
    list.LabelZmienClick();
    EXPECT_TRUE(script.unanswered().isEmpty());
    EXPECT_EQ(state_.WorkFolder, other.path());
    EXPECT_EQ(list.entries().size(), 12u);
    EXPECT_EQ(list.page().FirstShown, 1);
    EXPECT_FALSE(list.SpeedButtonPoczListy->isEnabled());
    EXPECT_TRUE(list.SpeedButtonKonListy->isEnabled());
  }
  list.SpeedButtonKonListyClick();
  {
    ModalDialogScript script;
    script.then(pick(other.path(), "I"));
    list.LabelZmienClick();
    EXPECT_EQ(list.page().FirstShown, 1);  // page one again
    EXPECT_TRUE(list.SpeedButtonKonListy->isEnabled());
  }
  ModalDialogScript script;
  script.then(pick(other.path(), "J03.BMP"));
  list.LabelZmienClick();
  EXPECT_EQ(list.modalResult(), ModalResult::OK);
  EXPECT_TRUE(std::filesystem::exists(other / "J03.OGL"));
  EXPECT_EQ(startedArguments(), (std::vector<std::vector<std::string>>{{"J03", "Stare"}}));
}

// A header of 150 x 150 over pixels that cannot be decoded: the slot shows
// an empty button with its hint and still opens the job.
TEST_F(JobListWindowTest, AThumbnailThatFailsToDecodeStillOpens) {
  makeJob(work_.path(), "Rama");
  auto bytes = tarvo::test::readBytes(work_ / "Rama.BMP");
  bytes[28] = 7;  // bits per pixel
  writeBytes(work_ / "Rama.BMP", bytes);
  auto window = activeWindow();
  TFormLista list(*window);
  list.FormActivate();
  ASSERT_EQ(shown(list), (std::vector<std::string>{"Rama"}));
  EXPECT_TRUE(list.SpeedButtons[0]->icon().isNull());
  list.SpeedButtons[0]->click();
  list.LabelOtworzClick();
  EXPECT_EQ(startedArguments(), (std::vector<std::vector<std::string>>{{"Rama", "Stare"}}));
}

TEST_F(JobListWindowTest, ZamknijRefreshesTheStatusPanelAndTheCloseBoxDoesNot) {
  makeJobs(work_.path(), 2);
  auto window = activeWindow();
  writeBytes(work_ / "Nowy.BMP", {1});
  {
    ModalDialogScript script;
    script.then([](QDialog& d) { d.reject(); });
    window->LabelListaClick();
    EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 2"));
  }
  ModalDialogScript script;
  script.then([](QDialog& d) {
    auto& list = dynamic_cast<TFormLista&>(d);
    EXPECT_EQ(list.entries().size(), 2u);
    list.ButtonZamknij->click();
  });
  window->LabelListaClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(window->LabelZadan->text(), QString::fromUtf8("Zadań : 3"));
}

}  // namespace
}  // namespace tarvo::hubra
