// TFormKonfig on its own: what a fresh store shows, the edits and their
// up-downs, the printer page and its test pages, the preview of the screen
// colours, the colour maps and a store that refuses writes.

#include <gtest/gtest.h>

#include <cstdlib>

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "hubra/window/konfig_preview.h"
#include "hubra/window/tests/konfig_fixture.h"
#include "platform/widgets/colours.h"
#include "tests/support/fault_injecting_file_system.h"

namespace tarvo::hubra {
namespace {

using test::KonfigTest;
using test::readBytes;
using test::RefusingSettings;
using test::writeBytes;
using Kind = RecordingCanvas::Call::Kind;


// Drives the configuration dialog directly, for the most part without the launcher around it. A
// test builds the dialog on the fixture's store, printer and message recorder, acts through its
// public widgets and click handlers, then checks edits, stored values, recorded print calls,
// messages or preview pixels. Typed values are looked up in the store after ButtonOKClick has run.
// The recorders keep growing within a test, so checks on the number of pages, messages or beeps
// depend on the order of the steps before them.
TEST_F(KonfigTest, AFreshStoreShowsTheDefaults) {
  auto d = makeDialog();
  const struct {
    QLineEdit* edit;
    const char* text;
  } shown[] = {{d->EditLewy, "7"},   {d->EditPrawy, "7"},     {d->EditGorny, "7"},   {d->EditDolny, "7"},
               {d->EditSzer, "210"}, {d->EditWys, "297"},     {d->EditSkala, "197"}, {d->EditAuto, "10 min"},
               {d->EditKrok, "10"},  {d->EditPod, "15"},      {d->EditPrg, "2"},     {d->EditSs, "30"},
               {d->EditSl, "30"},    {d->EditKlik, "3"},      {d->EditGr, "5"},      {d->EditGl, "1"},
               {d->EditPak, "zip"},  {d->EditParamPak, "-q -nw"}, {d->EditExt, ".ZIP"}, {d->EditUnPak, "unzip"},
               {d->EditParamUnPak, "-o"}};
  for (const auto& s : shown) EXPECT_EQ(s.edit->text(), QString::fromUtf8(s.text)) << s.edit->objectName().toStdString();
  EXPECT_TRUE(d->backgroundButtons[0]->isChecked());
  EXPECT_EQ(d->backgroundButtons[0]->objectName(), "RadioButtonBia");
  // The captions count from one and the indexes from zero: the button at index 0 reads "1".
  EXPECT_TRUE(d->crossHairButtons[0]->isChecked());
  EXPECT_EQ(d->crossHairButtons[0]->text(), "1");
  // The underlay buttons sit one place below the colour number, unlike the backgrounds, where
  // number and index agree. Index 9 is therefore colour 10, the number that selectUnderlay takes.
  EXPECT_TRUE(d->underlayButtons[9]->isChecked());  // colour 10, red
  EXPECT_EQ(d->underlayPanels[9]->palette().color(QPalette::Window), clRed);
  EXPECT_TRUE(d->RadioButtonPrzecinek->isChecked());
  // The negation of "XP" as the programs read a missing value: straight on
  // the printer.
  EXPECT_FALSE(d->CheckBoxXP->isChecked());
  EXPECT_FALSE(d->CheckBoxKolorowa->isChecked());
  EXPECT_FALSE(d->CheckBoxWyjatek->isChecked());
  EXPECT_FALSE(d->CheckBoxCiagla->isChecked());
  EXPECT_EQ(d->windowTitle(), "Konfiguracja");
  EXPECT_EQ(d->size(), QSize(420, 418));
  QStringList pages;
  for (int i = 0; i < d->PageControlKonfig->count(); ++i) pages << d->PageControlKonfig->tabText(i);
  EXPECT_EQ(pages, (QStringList{"Drukarka", "Ekran", "Archiwizer", "Kolory", QString::fromUtf8("Ogólne")}));
  // With TARVO_PICTURES set to a folder, a picture of each page is written there, konfig_0.png to
  // konfig_4.png. The result of saving does not affect the test, and the first page is put back
  // afterwards.
  if (const char* pictures = std::getenv("TARVO_PICTURES")) {
    d->show();
    for (int i = 0; i < d->PageControlKonfig->count(); ++i) {
      d->PageControlKonfig->setCurrentIndex(i);
      d->grab().save(QString(pictures) + QString("/konfig_%1.png").arg(i));
    }
    d->PageControlKonfig->setCurrentIndex(0);
  }
  // No "Kolor" stored: the dialog takes the inactive-caption-text colour.
  EXPECT_EQ(d->formColour(), clInactiveCaptionText);
}

TEST_F(KonfigTest, UpDownsAndEditsKeepTheirRanges) {
  auto d = makeDialog();
  QStringList steps;
  // One click moves the value by ten. From 10, two clicks up give 20 and 30; four clicks down give
  // 20 and 10, then stay at 10, the lowest value.
  for (int i = 0; i < 2; ++i) {
    d->UpDownKrok->click(UpDownButton::Up);
    steps << d->EditKrok->text();
  }
  for (int i = 0; i < 4; ++i) {
    d->UpDownKrok->click(UpDownButton::Down);
    steps << d->EditKrok->text();
  }
  EXPECT_EQ(steps, (QStringList{"20", "30", "20", "10", "10", "10"}));
  // Starting from 3, twelve clicks up would reach 15 but stop at 10, and twelve down from there
  // stop at 2. The count is larger than the range on purpose, so both ends are hit.
  for (int i = 0; i < 12; ++i) d->UpDownKlik->click(UpDownButton::Up);
  EXPECT_EQ(d->EditKlik->text(), "10");
  for (int i = 0; i < 12; ++i) d->UpDownKlik->click(UpDownButton::Down);
  EXPECT_EQ(d->EditKlik->text(), "2");
  // The edit holds a number with a unit. Stepping has to read the 10 out of "10 min" and put the
  // unit back after the 11.
  d->UpDownAuto->click(UpDownButton::Up);
  EXPECT_EQ(d->EditAuto->text(), "11 min");

  const struct {
    NumericEdit* edit;
    const char* typed;
    const char* afterEnter;
  } enters[] = {{d->EditGr, "2", "3"}, {d->EditGl, "0", "1"}, {d->EditSkala, "0", "100"}, {d->EditGr, "4", "4"}};
  // Key 13 is Enter, which pulls a typed value into range. EditGr turns 2 into 3, EditGl 0 into 1
  // and EditSkala 0 into 100, while the last row shows that a 4 already within range is left
  // alone.
  for (const auto& e : enters) {
    e.edit->setText(e.typed);
    e.edit->setFocus();
    e.edit->typeKey(13);
    EXPECT_EQ(e.edit->text(), e.afterEnter) << e.edit->objectName().toStdString();
  }
  // Emptying the edit first makes a wrongly accepted letter visible. The refused 'x' beeps once,
  // and the digit after it must leave that count at 1.
  d->EditKlik->clear();
  d->EditKlik->typeKey('x');
  EXPECT_EQ(d->EditKlik->text(), "");
  EXPECT_EQ(beeps_, 1);
  d->EditKlik->typeKey('5');
  EXPECT_EQ(d->EditKlik->text(), "5");
  EXPECT_EQ(beeps_, 1);

  d->SpeedButtonA3Click();
  EXPECT_EQ(std::make_pair(d->EditSzer->text(), d->EditWys->text()), std::make_pair(QString("297"), QString("420")));
  d->SpeedButtonA4Click();
  EXPECT_EQ(std::make_pair(d->EditSzer->text(), d->EditWys->text()), std::make_pair(QString("210"), QString("297")));

  // Typed values out of range are stored kept to it; an empty edit as its default.
  d->EditKlik->setText("50");
  d->EditKrok->setText("5");
  d->EditPod->clear();
  d->EditSkala->setText("0");
  // No Enter was typed after these edits, so the correction has to happen on the way to the store:
  // 50 comes down to 10, 5 goes up to 10, the empty edit becomes 15 and the scale of 0 becomes
  // 100.
  d->ButtonOKClick();
  EXPECT_EQ(text(setup_key::kClose, "Klick"), "10");
  EXPECT_EQ(text(setup_key::kClose, "Kroki"), "10");
  EXPECT_EQ(text(setup_key::kClose, "IkonaPdp"), "15");
  EXPECT_EQ(text(setup_key::kDrukarka, "PrintSkala"), "100");
}

TEST_F(KonfigTest, ColourPrinterAndTheExceptionExcludeEachOther) {
  // 'K' clicks "Kolorowa", 'W' "Wyjątek"; a click on a disabled box does nothing.
  const struct {
    // In "KKW" the second K unticks the colour box and so frees the other one for W. In "WWKW" the
    // first two clicks cancel out, K ticks the colour box, and the last W lands on a disabled box
    // and is lost.
    const char* clicks;
    bool colour, exception;
  } cases[] = {{"K", true, false}, {"W", false, true}, {"KW", true, false}, {"WK", false, true},
               {"KKW", false, true}, {"WWKW", true, false}, {"", false, false}};
  // The store outlives the dialog of a single case, and OK writes both flags. They are cleared
  // before the next dialog is made, or it would open with the previous result already ticked.
  for (const auto& c : cases) {
    (void)settings_.RegWriteBool(setup_key::kDrukarka, "Kolorowa", false);
    (void)settings_.RegWriteBool(setup_key::kDrukarka, "HP4L", false);
    auto d = makeDialog();
    for (const char* k = c.clicks; *k; ++k) (*k == 'K' ? d->CheckBoxKolorowa : d->CheckBoxWyjatek)->click();
    // Either box is enabled exactly while the other is unticked. That rule is what keeps both
    // flags from being stored as true together.
    EXPECT_EQ(d->CheckBoxWyjatek->isEnabled(), !d->CheckBoxKolorowa->isChecked()) << c.clicks;
    EXPECT_EQ(d->CheckBoxKolorowa->isEnabled(), !d->CheckBoxWyjatek->isChecked()) << c.clicks;
    d->ButtonOKClick();
    EXPECT_EQ(flag(setup_key::kDrukarka, "Kolorowa"), c.colour) << c.clicks;
    EXPECT_EQ(flag(setup_key::kDrukarka, "HP4L"), c.exception) << c.clicks;
  }
}

TEST_F(KonfigTest, TestPagesOnTheRecordingPrinter) {
  auto d = makeDialog();
  d->ButtonDrukClick();
  // A test button prints a page of its own, so the frame is found at index 0 here and the square
  // at index 1 further down.
  ASSERT_EQ(printer_.pages().size(), 1u);
  const auto& page = printer_.pages()[0];
  const auto frames = page.callsOf(Kind::Rectangle);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(std::vector<int>({frames[0].x1, frames[0].y1, frames[0].x2, frames[0].y2}),
            std::vector<int>({0, 0, 2480, 3508}));
  const auto texts = page.callsOf(Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Dostępne pole drukowania");
  EXPECT_EQ(texts[0].y1, 100);
  EXPECT_EQ(texts[1].y1, 200);
  EXPECT_EQ(texts[1].text, "Zmierz marginesy i wprowadź je do konfiguracji");
  // Centred: as much page on the left of the text as on its right.
  const int width = RecordingCanvas::kCharWidth * int(QString::fromStdString(texts[0].text).size());
  // The width counts characters of the QString, not bytes of the UTF-8 text: "Dostępne pole
  // drukowania" has 24 characters but 25 bytes. One character's width is allowed either way for
  // rounding.
  EXPECT_NEAR(texts[0].x1, (2480 - width) / 2, RecordingCanvas::kCharWidth);
  EXPECT_FALSE(d->ButtonDruk->isEnabled());

  // s = 197, l = g = 7, W = 2480: 7 x 2480 / 197 = 88.1 and 107 x 2480 / 197 = 1347.0.
  d->ButtonKwadratClick();
  ASSERT_EQ(printer_.pages().size(), 2u);
  const auto squares = printer_.pages()[1].callsOf(Kind::Rectangle);
  ASSERT_EQ(squares.size(), 1u);
  // Both directions are scaled by the page width. With the height of 3508 the top edge would fall
  // at 7 x 3508 / 197 = 124 instead of 88, and the figure would no longer be a square to measure.
  EXPECT_EQ(std::vector<int>({squares[0].x1, squares[0].y1, squares[0].x2, squares[0].y2}),
            std::vector<int>({88, 88, 1347, 1347}));
  const auto note = printer_.pages()[1].callsOf(Kind::Text);
  ASSERT_EQ(note.size(), 1u);
  EXPECT_EQ(note[0].y1, 200);
  const int noteWidth = RecordingCanvas::kCharWidth * int(QString::fromStdString(note[0].text).size());
  // The note is centred on half the square's right edge, 1347 / 2 = 673, counted from the left of
  // the page. The middle of the square itself would be near 717.
  EXPECT_NEAR(note[0].x1 + noteWidth / 2, 673, RecordingCanvas::kCharWidth);
  EXPECT_FALSE(d->ButtonKwadrat->isEnabled());
  // Printing the square disables its button, and a key typed in the scale edit enables it again,
  // so a changed scale can be tried on a new page.
  d->EditSkala->typeKey('1');
  EXPECT_TRUE(d->ButtonKwadrat->isEnabled());

  printer_.refuseToStart(true);
  // When the printer refuses to start, the button has to stay enabled, so that the page can be
  // tried again without touching the scale first.
  d->ButtonKwadratClick();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui_.messages()[0].text, "Nie można drukować");
  EXPECT_EQ(ui_.messages()[0].secondLine, "Drukarka testowa");
  EXPECT_TRUE(d->ButtonKwadrat->isEnabled());

  // "Info" opens the page setup, answered here by closing it.
  ModalDialogScript script;
  QString setup;
  // The answer is queued before the click, because a modal dialog holds the click until it is
  // closed. The class name is copied out while the dialog still exists.
  script.then([&](QDialog& dialog) {
    setup = dialog.metaObject()->className();
    dialog.reject();
  });
  d->ButtonInfo->click();
  // The two checks cover both directions: no dialog opened without a step waiting for it, and no
  // step was left without its dialog.
  EXPECT_TRUE(script.unanswered().isEmpty());
  EXPECT_EQ(script.remaining(), 0u);
  EXPECT_TRUE(setup.contains("PageSetup")) << setup.toStdString();
}

TEST_F(KonfigTest, ThePreviewShowsTheScreenColours) {
  auto d = makeDialog();
  const QImage first = d->previewImage();
  const QPoint centre(first.width() / 2, first.height() / 2);
  const struct {
    int choice;
    QColor background;
    QColor grid;
  } looks[] = {{0, clWhite, clNavy}, {1, clGreen, clAqua}, {5, clNavy, clAqua}, {7, clBlack, clAqua}};
  for (const auto& l : looks) {
    d->selectBackground(l.choice);
    const QImage image = d->previewImage();
    // The point (2, 2) lies near the corner, clear of the grid, so it shows the plain background.
    // The grid is navy on white and aqua on the three other backgrounds tried.
    EXPECT_EQ(image.pixelColor(2, 2), l.background) << l.choice;
    // The middle horizontal grid line at 40 pixels left of the centre.
    EXPECT_EQ(image.pixelColor(centre.x() - 40, centre.y()), l.grid) << l.choice;
  }
  // A click on a colour panel chooses its colour.
  QTest::mouseClick(d->backgroundPanels[2], Qt::LeftButton);
  EXPECT_TRUE(d->backgroundButtons[2]->isChecked());
  EXPECT_EQ(d->previewImage().pixelColor(2, 2), clOlive);
  QTest::mouseClick(d->underlayPanels[13], Qt::LeftButton);
  EXPECT_TRUE(d->underlayButtons[13]->isChecked());
  // This takes the colour number, not the index: 10 is the red button at index 9. White behind it
  // leaves the underlay as the source of the red pixels counted below.
  d->selectUnderlay(10);
  d->selectBackground(0);
  // The underlay rectangle's top edge, away from the grid's vertical lines.
  const auto edgeRun = [&] {
    const QImage image = d->previewImage();
    int red = 0;
    // From 28 to 2 pixels left of the centre, both ends included, there are 27 pixels. A solid
    // edge colours all of them, a dotted one fewer.
    for (int x = centre.x() - 28; x <= centre.x() - 2; ++x)
      if (image.pixelColor(x, centre.y() - 20) == clRed) ++red;
    return red;
  };
  EXPECT_GT(edgeRun(), 5);
  EXPECT_LT(edgeRun(), 27);  // dotted
  d->CheckBoxCiagla->click();
  EXPECT_EQ(edgeRun(), 27);  // solid

  // The point gives one vertical line at x = 10 and one horizontal line at y = 5. Both are probed
  // far from their crossing, which shows that they run on across the picture.
  d->DrawCrossHair({10, 5});
  QImage image = d->previewImage();
  EXPECT_EQ(image.pixelColor(100, 5), clBlack);
  EXPECT_EQ(image.pixelColor(10, 90), clBlack);
  // A second call has to remove the first cross hair before drawing its own: the old places turn
  // white again and the new line appears at y = 8.
  d->DrawCrossHair({20, 8});
  image = d->previewImage();
  EXPECT_EQ(image.pixelColor(100, 5), clWhite);
  EXPECT_EQ(image.pixelColor(10, 90), clWhite);
  EXPECT_EQ(image.pixelColor(100, 8), clBlack);
}

TEST_F(KonfigTest, ColourMapsAreLoadedEditedAndSaved) {
  auto d = makeDialog();
  d->PageControlKonfig->setCurrentWidget(d->TabSheetMapy);
  EXPECT_EQ(d->mapColourSlots(), defaultColourMap());
  EXPECT_TRUE(d->RadioButtonMapy->isChecked());
  d->ButtonDomyslneClick();
  const auto file = folder_ / "Kolory.map";
  EXPECT_FALSE(std::filesystem::exists(file));  // "Kolory domyślne" writes nothing
  // A map of another length is reported and the default shown.
  writeBytes(file, std::vector<std::uint8_t>(59, 1));
  // A map is 20 colours of three bytes, 60 in all, so 59 bytes are one short. Nothing of such a
  // file may reach the slots.
  d->RadioButtonMapyClick();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].title, "UWAGA");
  EXPECT_EQ(ui_.messages()[0].secondLine, file.string());
  EXPECT_EQ(d->mapColourSlots(), defaultColourMap());
  // The file has to go before the first save below, which expects to find none and has no answer
  // queued for the question about overwriting.
  std::filesystem::remove(file);

  // The handler takes the slot number from one, while the slots and panels are indexed from zero.
  // Slot 3 is therefore index 2 in the checks.
  d->RadioButtonSlotClick(3);
  EXPECT_EQ(d->ScrollBarR->value(), 255);
  EXPECT_EQ(d->ScrollBarG->value(), 169);
  EXPECT_EQ(d->ScrollBarGray->value(), 255);  // R, G and B differ
  d->ScrollBarGray->setValue(0);              // sets all three
  EXPECT_EQ(d->mapColourSlots()[2], (TColourMapRec{0, 0, 0}));
  EXPECT_EQ(d->slotPanels[2]->palette().color(QPalette::Window), clBlack);
  // The grey bar follows the other three: it shows their value once all are equal, which happens
  // here with the third call.
  d->ScrollBarR->setValue(40);
  d->ScrollBarG->setValue(40);
  d->ScrollBarB->setValue(40);
  EXPECT_EQ(d->ScrollBarGray->value(), 40);  // the common value
  d->ScrollBarGray->setValue(0);
  d->ButtonZapiszClick();
  std::vector<std::uint8_t> expected;
  // The file is the slots in order, red, green and blue in one byte each. Slot 3 starts at byte (3
  // - 1) x 3 = 6, so bytes 6 to 8 are the ones set to black.
  for (const auto& c : defaultColourMap()) expected.insert(expected.end(), {c.red, c.green, c.blue});
  expected[6] = expected[7] = expected[8] = 0;
  EXPECT_EQ(readBytes(file), expected);
  EXPECT_FALSE(d->ButtonZapisz->isEnabled());

  // Saving over the file asks first; "Nie" leaves it byte for byte.
  d->RadioButtonMapyClick();
  // The default for this slot has a red of 255, so black here proves that the colours were read
  // back from the saved file.
  EXPECT_EQ(d->mapColourSlots()[2], (TColourMapRec{0, 0, 0}));
  d->RadioButtonSlotClick(1);
  d->ScrollBarB->setValue(200);
  // A change is made in slot 1 first, so that an unwanted save would alter the file. The refusal
  // must be queued before the save asks.
  ui_.addAnswer(false);
  d->ButtonZapiszClick();
  EXPECT_EQ(readBytes(file), expected);
  EXPECT_EQ(ui_.messages().back().text, "Plik z opisem kolorów już jest");
  EXPECT_EQ(ui_.messages().back().secondLine, "Zmienić ustawienia?");
  // The other map has its own file.
  d->RadioButtonZbrojenie->setChecked(true);
  // In Qt, setChecked does not emit clicked, so the handler is called directly to load the other
  // map. It has no file yet and shows the default.
  d->RadioButtonZbrojenieClick();
  EXPECT_EQ(d->mapColourSlots(), defaultColourMap());
  d->ButtonZapiszClick();
  EXPECT_EQ(readBytes(folder_ / "Kolo20.map").size(), 60u);
}

TEST_F(KonfigTest, AFailingSaveOfTheMapNamesTheFile) {
  auto d = makeDialog();
  d->PageControlKonfig->setCurrentWidget(d->TabSheetMapy);
  FaultInjectingFileSystem fs;
  // Saving reaches the map's final name through a rename. Failing the first one stops the save at
  // its last step, and no Kolory.map may be left behind.
  fs.failNth(FileOperation::Rename, 1);
  ScopedFileSystem use(fs);
  d->ButtonZapiszClick();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie można zapisać pliku");
  EXPECT_EQ(ui_.messages()[0].secondLine, (folder_ / "Kolory.map").string());
  EXPECT_FALSE(std::filesystem::exists(folder_ / "Kolory.map"));
}

TEST_F(KonfigTest, AStoreThatRefusesWritesIsReportedOnce) {
  RefusingSettings refusing;
  TFormKonfig d(links(refusing), nullptr);
  // A refused write does not keep the dialog open: it reports the problem and still ends with OK.
  d.ButtonOKClick();
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].title, "BŁĄD");
  EXPECT_EQ(ui_.messages()[0].text, "Nie zapisano konfiguracji");
  EXPECT_EQ(ui_.messages()[0].secondLine, (folder_ / "setup.ini").string());
  EXPECT_EQ(d.modalResult(), ModalResult::OK);

  // Through the launcher, whose own writes fail as well: still one message.
  TFormTarvo window(state_, refusing, services());
  ModalDialogScript script;
  script.then([](QDialog& dialog) { dynamic_cast<TFormKonfig&>(dialog).ButtonOKClick(); });
  window.LabelKonfigClick();
  EXPECT_TRUE(script.unanswered().isEmpty());
  // The total of two is one message from the dialog above and one from this run, although both the
  // dialog and the launcher failed to write.
  EXPECT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.messages()[1].text, "Nie zapisano konfiguracji");
}

}  // namespace
}  // namespace tarvo::hubra
