// "Mnożniki i atrybuty (n)" offscreen: one variant of the current set.

#include "postra/window/t_form_opis_obc.h"
#include "postra/window/t_form_warunek.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QPushButton>
#include <QListWidget>
#include <QRadioButton>

#include "platform/widgets/modal_dialog_driver.h"
#include "postra/core/combination/combination_engine.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/set_dialog_job.h"

namespace tarvo::test {
namespace {

// The tests open the form on one variant of a job they have just written, press its buttons
// directly and then compare the messages, the .WAR records and the combination inputs in the
// state.
class FormOpisObc : public ::testing::Test {
 protected:
  void SetUp() override { ensureApplication(); }
  std::unique_ptr<TFormOpisObc> open(std::int32_t v) {
    // The variant is made current in the state as well as handed to the form, so that the two
    // agree.
    s.run.state.variants.CurrentVariant[0] = v;
    auto form = std::make_unique<TFormOpisObc>(s.run.state, s.run.context, v);
    EXPECT_TRUE(form->FormCreate());
    return form;
  }
  // Stores the leaders `list` for variant v as Zależny; the messages shown.
  std::vector<std::string> storeLeaders(std::int32_t v, const char* list) {
    auto form = open(v);
    form->chooseAttribute(4);
    form->EditListaZal->setText(list);
    // Messages pile up over the test, so the count before the click is used to return only those
    // that this list caused.
    const std::size_t before = s.run.ui.messages().size();
    form->ButtonOKClick();
    // OK is expected for faulty lists too: the form falls back to another attribute or warns, but
    // still closes.
    EXPECT_EQ(form->modalResult(), ModalResult::OK);
    const auto all = s.run.texts();
    return {all.begin() + static_cast<long>(before), all.end()};
  }
  SetDialogJob s;
};

TEST_F(FormOpisObc, OpensOnTheVariantsRecord) {
  auto records = permanentRecords(12);
  records[11] = setRecord("Dodany", 4, 1.5f, 0);
  records[11].leaders = "1-3";
  records[11].followsAllLeaders = 1;
  s.open(10, 2, records);
  auto form = open(12);
  // With ten schemes, variant 12 is the second added one, hence "2/12". A scheme, as in the last
  // check of this test, shows its number alone.
  EXPECT_EQ(form->windowTitle().toStdString(), "Mnożniki i atrybuty (2/12)");
  EXPECT_EQ(form->EditOpis->text().toStdString(), "Dodany");
  EXPECT_EQ(form->EditObcP->text().toStdString(), "1,5");
  EXPECT_EQ(form->EditObcM->text().toStdString(), "0,0");
  EXPECT_TRUE(form->RadioAtryb[4]->isChecked());
  EXPECT_TRUE(form->EditListaZal->isVisibleTo(form.get()));
  EXPECT_EQ(form->EditListaZal->text().toStdString(), "1-3");
  EXPECT_TRUE(form->RadioButtonWszystkie->isChecked());
  EXPECT_FALSE(form->ButtonTabela->isVisibleTo(form.get()));
  EXPECT_EQ(open(3)->windowTitle().toStdString(), "Mnożniki i atrybuty (3)");
}

// The two lines over the participation edit stand clear of the frame of
// their group.
TEST_F(FormOpisObc, TheParticipationCaptionStaysInsideItsGroup) {
  s.open(10, 2, permanentRecords(12));
  auto form = open(3);
  QGroupBox* group = form->GroupBoxMnozniki;
  for (const char* name : {"LabelUdzial", "LabelWObwiedni"}) {
    SCOPED_TRACE(name);
    const QLabel* label = group->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    const int w = label->fontMetrics().horizontalAdvance(label->text());
    const QRect r = label->geometry();
    // A label can be wider than its words, so the rectangle of the text itself is worked out,
    // centred in the label's width.
    const QRect text(r.left() + (r.width() - w) / 2, r.top(), w, label->fontMetrics().height());
    // The option is filled by hand because QGroupBox keeps its initStyleOption protected.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    // The label is asked for along with the frame, since the title can move the top edge of the
    // frame.
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
    // The frame is drawn in by 3 pixels on each side, so text that merely touches the line fails
    // as well.
    EXPECT_TRUE(frame.adjusted(3, 3, -3, -3).contains(text))
        << text.left() << ".." << text.right() << ", " << text.top() << ".." << text.bottom() << " in "
        << frame.left() << ".." << frame.right() << ", " << frame.top() << ".." << frame.bottom();
  }
  grabWindow(*form, "multipliers_dialog.png");
}

TEST_F(FormOpisObc, LeaderLists) {
  s.open(10, 2, permanentRecords(12));
  // An empty or malformed list is not stored: the variant becomes permanent with no leaders. A 0
  // in the list and a double range such as "1-2-3" count as malformed.
  EXPECT_EQ(storeLeaders(5, ""), (std::vector<std::string>{"BŁĄD Brak numerów schematów / Przyjęto atrybut STAŁY"}));
  EXPECT_EQ(s.war()[4].attribute, 1);
  EXPECT_EQ(s.war()[4].leaders, "");
  EXPECT_EQ(storeLeaders(5, "1,0-3"), (std::vector<std::string>{"BŁĄD Błędna lista schematów / Przyjęto atrybut STAŁY"}));
  EXPECT_EQ(storeLeaders(5, "1-2-3"), (std::vector<std::string>{"BŁĄD Błędna lista schematów / Przyjęto atrybut STAŁY"}));
  // B = 10 and A = 2: twelve variants may lead.
  EXPECT_TRUE(storeLeaders(5, "12").empty());
  // A number that is too high only brings a warning, which names the highest one, 13. The variant
  // still becomes dependent.
  EXPECT_EQ(storeLeaders(5, "1,3-4,13"), (std::vector<std::string>{"UWAGA Potrzeba 13 schematów"}));
  EXPECT_EQ(s.war()[4].attribute, 4);
  EXPECT_EQ(s.war()[4].leaders, "1,3-4,13");  // stored as typed
  // The range 4-6 contains variant 5 itself.
  EXPECT_EQ(storeLeaders(5, "4-6"), (std::vector<std::string>{"UWAGA Wariant nie może zależeć od siebie"}));

  SetDialogJob noAdded;
  noAdded.open(10, 0, permanentRecords(10));
  TFormOpisObc form(noAdded.run.state, noAdded.run.context, 2);
  ASSERT_TRUE(form.FormCreate());
  form.chooseAttribute(4);
  form.EditListaZal->setText("1,3-5,12");
  form.ButtonOKClick();
  EXPECT_EQ(noAdded.run.texts(), (std::vector<std::string>{"UWAGA Potrzeba 12 schematów"}));
  EXPECT_EQ(noAdded.war()[1].leaders, "1,3-5,12");
  // The leaders in use are narrower than the text in the file: "1,3-5,12" with ten variants gives
  // the pairs of 2 with 1, 3, 4 and 5, and 12 is left out.
  EXPECT_EQ(noAdded.run.state.variants.Dependencies,
            (std::vector<TDependencyRec>{{2, 1, 0}, {2, 3, 0}, {2, 4, 0}, {2, 5, 0}}));
}

TEST_F(FormOpisObc, AFactorSteppedDownToZeroIsZero) {
  s.open(2, 0, permanentRecords(2));
  auto form = open(1);
  form->EditObcP->setText("0,1");
  form->UpDownClick(form->EditObcP, UpDownButton::Down);
  // The result has to be shown as a plain zero, with no small remainder of the subtraction and no
  // sign.
  EXPECT_EQ(form->EditObcP->text().toStdString(), "0,0");
  form->UpDownClick(form->EditUdz, UpDownButton::Up);
  EXPECT_EQ(form->EditUdz->text().toStdString(), "1,1");
}

TEST_F(FormOpisObc, NewGroupIsOfferedBetweenOneAndNineGroups) {
  auto records = permanentRecords(12);
  s.open(12, 0, records);
  auto none = open(1);
  none->chooseAttribute(3);
  EXPECT_TRUE(none->ButtonTabela->isVisibleTo(none.get()));
  EXPECT_FALSE(none->CheckBoxNowaGrupa->isVisibleTo(none.get()));

  // Index g is variant g + 1, so variants 2 to 11 take groups 1 to 10 and variant 1, on which the
  // form opens, stays permanent.
  for (int g = 1; g <= 10; ++g) {
    records[static_cast<std::size_t>(g)].attribute = 3;
    records[static_cast<std::size_t>(g)].exclusionGroups = {static_cast<std::uint8_t>(g), 0, 0, 0};
  }
  // Only the file is changed here, so the form opened next has to take the groups from it.
  ASSERT_TRUE(s.job.builder().job().typed(files::kWAR).rewrite(records).isOk());
  auto ten = open(1);
  ten->chooseAttribute(3);
  EXPECT_FALSE(ten->CheckBoxNowaGrupa->isVisibleTo(ten.get()));

  // Variant 11 stays conditional but leaves group 10, so nine groups remain and there is room for
  // a new one.
  records[10].exclusionGroups = {0, 0, 0, 0};
  ASSERT_TRUE(s.job.builder().job().typed(files::kWAR).rewrite(records).isOk());
  auto nine = open(1);
  nine->chooseAttribute(3);
  EXPECT_TRUE(nine->CheckBoxNowaGrupa->isVisibleTo(nine.get()));
}

TEST_F(FormOpisObc, AVariantMadePermanentLeavesItsGroup) {
  // Variant 1 permanent; 2 and 3 conditional in group 1.
  auto records = permanentRecords(3);
  // The indices 1 and 2 are variants 2 and 3.
  for (std::size_t i : {1u, 2u}) {
    records[i].attribute = 3;
    records[i].exclusionGroups = {1, 0, 0, 0};
  }
  s.open(3, 0, records);
  auto form = open(2);
  form->chooseAttribute(1);
  form->ButtonOKClick();
  ASSERT_EQ(form->modalResult(), ModalResult::OK);
  const VariantInputs& in = s.run.state.variants;
  EXPECT_EQ(in.VariantAttributes, (std::vector<std::uint8_t>{1, 1, 3}));
  // Group 1 must lose variant 2 in memory as well, because the combination below is prepared from
  // these inputs.
  EXPECT_EQ(in.ExclusionGroups[0], (std::vector<std::int32_t>{3}));

  // Values 10, 5 and 2: the permanent part 15 and the group's extreme 2;
  // variant 2 counted as its group's extreme too would give 20.
  CombinationEngine engine;
  engine.prepare(in, EnvelopeMode::Characteristic, EnvelopeRule::Summation);
  // One row for each variant, in order of their numbers, with a single value in each.
  engine.PointValues = {{10}, {5}, {2}};
  PointRow max{}, min{};
  ASSERT_TRUE(engine.CombineAtPoint(1, 0, max, min));
  // The maximum adds the group's 2 to the permanent 10 + 5. The minimum leaves it out, as a
  // positive value would only raise it.
  EXPECT_DOUBLE_EQ(max[0], 17);
  EXPECT_DOUBLE_EQ(min[0], 15);
}

TEST_F(FormOpisObc, TheGroupTableIsWrittenAtOnceAndTheSetReadAgain) {
  auto records = permanentRecords(3);
  s.open(3, 0, records);
  auto form = open(2);
  form->chooseAttribute(3);
  ModalDialogScript script;
  script.then([](QDialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Tabela wykluczeń");
    auto* t = dynamic_cast<TFormWarunek*>(&d);
    ASSERT_NE(t, nullptr);
    // With no group in the set yet, the table offers one column, for group 1.
    EXPECT_EQ(t->shownColumns(), 1);
    // Items 1 and 2 are variants 2 and 3. Variant 3 is not the one the form was opened on, so its
    // record shows that the table writes for the whole set.
    t->CheckListBox[0]->item(1)->setCheckState(Qt::Checked);
    t->CheckListBox[0]->item(2)->setCheckState(Qt::Checked);
    pressButton(d, "ButtonOK");
  });
  form->ButtonTabelaClick();
  EXPECT_EQ(script.remaining(), 0u);
  // The form's own OK has not been pressed at this point. The record must already be in the file
  // and the group already in the state.
  EXPECT_EQ(s.war()[2].attribute, 3);
  EXPECT_EQ(s.war()[2].exclusionGroups, (std::array<std::uint8_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(s.run.state.variants.ExclusionGroups[0], (std::vector<std::int32_t>{2, 3}));
  EXPECT_TRUE(form->RadioAtryb[3]->isChecked());
  // "Anuluj" keeps what the table wrote.
  form->ButtonAnuluj->click();
  EXPECT_EQ(s.war()[1].attribute, 3);
}

}  // namespace
}  // namespace tarvo::test
