/*
 * Drives the battens dialog through the link that opens it, twice in one window: first accepted,
 * then cancelled. Each script is set up before the click and acts inside the modal dialog. The
 * first one gathers the field texts as it goes, and the list is compared as a whole once the
 * dialog has closed. The accepted values are then read from the window's CurrentBattens.
 */
#include "deded/window/t_form_przewiazki.h"

#include <gtest/gtest.h>

#include <QToolButton>

#include "deded/window/tests/deded_window_fixture.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo::deded {
namespace {

using test::DedededWindow;

TEST(Battens, OpensOnBattensAndKeepsTheLimits) {
  DedededWindow w;
  QStringList texts;
  {
    ModalDialogScript script;
    script.then([&](QDialog& d) {
      auto& f = static_cast<TFormPrzewiazki&>(d);
      EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Przewiązki"));
      EXPECT_TRUE(f.SpeedButtons[0]->isChecked());
      texts << f.Edit1->text() << f.Edit2->text() << f.Edit3->text();
      // A step down from 0.2 m leaves the value there, only rewritten with a decimal comma as "0,2
      // m"; the width likewise stays at 100 mm.
      f.Edit1->setText("0.2 m");
      f.UpDown1Click(false);
      texts << f.Edit1->text();
      f.UpDown2Click(false);
      texts << f.Edit2->text();

      f.SpeedButtons[1]->click();  // lacing
      EXPECT_TRUE(f.Edit3->isHidden());
      texts << f.Edit1->text() << f.Edit2->text();
      f.Edit1->setText(QString::fromUtf8("20°"));
      f.UpDown1Click(false);
      texts << f.Edit1->text();
      f.Edit1->setText(QString::fromUtf8("70°"));
      f.UpDown1Click(true);
      texts << f.Edit1->text();
      pressButton(d, "ButtonOK");
    });
    w.window().zestawyPage().LabelPrzewiazkiClick();
  }
  EXPECT_EQ(texts, (QStringList{"1 m", "100 mm", "6 mm", "0,2 m", "100 mm", QString::fromUtf8("45°"), "10 cm^2",
                                QString::fromUtf8("20°"), QString::fromUtf8("70°")}));
  const TBattenRec& b = w.window().CurrentBattens;
  // For lacing the same fields carry other quantities: spacing holds the angle, 70, and width the
  // area, 10. Thickness, whose edit is hidden, is 0.
  EXPECT_EQ(b.kind, 2);
  EXPECT_DOUBLE_EQ(b.spacing, 70);
  EXPECT_DOUBLE_EQ(b.width, 10);
  EXPECT_DOUBLE_EQ(b.thickness, 0);

  // "Anuluj" leaves the battens and the dialog position.
  const DialogPlace before = w.window().DialogPosition;
  {
    ModalDialogScript script;
    script.then([](QDialog& d) {
      EXPECT_TRUE(static_cast<TFormPrzewiazki&>(d).SpeedButtons[1]->isChecked());
      pressButton(d, "LabelAnuluj");
    });
    w.window().zestawyPage().LabelPrzewiazkiClick();
  }
  EXPECT_EQ(w.window().CurrentBattens, b);
  EXPECT_EQ(w.window().DialogPosition, before);
}

}  // namespace
}  // namespace tarvo::deded
