#include "common/ui/page_layout_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/core/page_layout.h"
#include "platform/widgets/modal_dialog_driver.h"

namespace tarvo {
namespace {

class PageLayoutDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    header.linesPerPage = 40;
    header.topMargin = 7;
    header.firstPageNumber = 5;
  }
  PageLayoutContext context(std::optional<bool> drawing = std::nullopt) {
    return {header, 297, 7, 7, 7, drawing};
  }
  TJobHeaderRec header;
};

TEST(PageLayoutArithmetic, LineLimitAndStoredLines) {
  // (297 - t - 7 - 5) / 4 truncated.
  EXPECT_EQ(lineLimit(297, 7, 7), 69);
  EXPECT_EQ(lineLimit(297, 20, 7), 66);
  struct Case {
    int lines, limit, stored;
  };
  for (const Case k : {Case{80, 69, 69}, Case{3, 69, 10}, Case{0, 69, 10}, Case{30, 8, 8}, Case{40, 69, 40}})
    EXPECT_EQ(limitLinesPerPage(k.lines, k.limit), k.stored) << k.lines << " " << k.limit;
  EXPECT_EQ(linesPerPageForPrinting(0), 60);
  EXPECT_EQ(linesPerPageForPrinting(4), 10);
  EXPECT_EQ(linesPerPageForPrinting(66), 66);
  EXPECT_EQ(marginByte(-1), 0);
  EXPECT_EQ(marginByte(300), 255);
  EXPECT_EQ(drawingSizeByte(9), 10);
  EXPECT_EQ(drawingSizeByte(256), 255);
}

TEST_F(PageLayoutDialog, OpeningSetsLinesFromTheTopMarginEvenWhenCancelled) {
  {
    TFormStrona form(context());
    EXPECT_EQ(form.EditLinii->text(), "69");
    form.SpeedButtonAnulujClick();
  }
  EXPECT_EQ(header.linesPerPage, 69);
  TFormStrona form(context());
  form.EditGorny->setText("20 mm");
  EXPECT_EQ(form.EditLinii->text(), "66");
  EXPECT_EQ(header.linesPerPage, 66);
}

TEST_F(PageLayoutDialog, LinesStayBetweenTenAndTheLimit) {
  TFormStrona form(context());
  form.EditLinii->setText("10");
  form.UpDownLiniiClick(UpDownButton::Down);
  EXPECT_EQ(form.EditLinii->text(), "10");
  form.EditLinii->setText("69");
  form.UpDownLiniiClick(UpDownButton::Up);
  EXPECT_EQ(form.EditLinii->text(), "69");
  form.EditLinii->setText("80");
  form.EditLinii->typeKey(kEnterKey);
  EXPECT_EQ(form.EditLinii->text(), "69");
  EXPECT_EQ(header.linesPerPage, 69);
  // Typed without Enter, "OK" stores what Enter would.
  form.EditLinii->setText("80");
  form.ButtonOKClick();
  EXPECT_EQ(header.linesPerPage, 69);
}

TEST_F(PageLayoutDialog, PageNumbering) {
  struct Case {
    std::int32_t before;
    bool ticked;
    std::int32_t after;
  };
  for (const Case k : {Case{5, true, 5}, Case{5, false, -1}, Case{-1, true, 0}}) {
    header.firstPageNumber = k.before;
    TFormStrona form(context());
    form.CheckBoxNumer->setChecked(k.ticked);
    form.ButtonOKClick();
    EXPECT_EQ(header.firstPageNumber, k.after) << k.before;
  }
}

TEST_F(PageLayoutDialog, FromTheTableDialogWithTheDrawing) {
  header.noNewPage = 1;
  TFormStrona form(context(true));
  EXPECT_TRUE(form.CheckBoxOdNowa->isChecked());
  EXPECT_FALSE(form.CheckBoxOdNowa->isEnabled());
  EXPECT_TRUE(form.EditWys->isEnabled());
  form.ButtonOKClick();
  EXPECT_EQ(header.noNewPage, 0);
}

TEST_F(PageLayoutDialog, ElsewhereTheHeightRowIsAbsentAndBufferKept) {
  header.noNewPage = 1;
  TFormStrona form(context());
  EXPECT_TRUE(form.EditWys->isHidden());
  EXPECT_TRUE(form.LabelWys->isHidden());
  EXPECT_FALSE(form.EditSzer->isHidden());
  EXPECT_FALSE(form.CheckBoxOdNowa->isChecked());
}

TEST_F(PageLayoutDialog, SizesStopAtTenAndMarginsAreStoredClamped) {
  TFormStrona form(context(true));
  form.EditWys->setText("10 mm");
  form.UpDownWysClick(UpDownButton::Down);
  EXPECT_EQ(form.EditWys->text(), "10 mm");
  form.EditSzer->setText("10 mm");
  form.UpDownSzerClick(UpDownButton::Down);
  EXPECT_EQ(form.EditSzer->text(), "10 mm");
  form.EditLewy->setText("0 mm");
  form.UpDownLewyClick(UpDownButton::Down);
  EXPECT_EQ(form.EditLewy->text(), "-1 mm");
  form.EditSzer->setText("300 mm");
  form.ButtonOKClick();
  EXPECT_EQ(header.leftMargin, 0);
  EXPECT_EQ(header.tableDrawingWidth, 255);
  EXPECT_EQ(header.tableDrawingHeight, 10);
}

}  // namespace
}  // namespace tarvo

namespace tarvo {
namespace {

// "Strona z tabelami": on opening in the prompter's mode, on "?" on demand.
TEST_F(PageLayoutDialog, ShowsItsPrompterTopicOnOpeningAndOnHelp) {
  std::vector<int> modes;
  PageLayoutContext c = context();
  c.showPrompter = [&](int mode) { modes.push_back(mode); };
  TFormStrona form(c);
  form.show();
  form.SpeedButtonHelp->click();
  EXPECT_EQ(modes, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace tarvo
