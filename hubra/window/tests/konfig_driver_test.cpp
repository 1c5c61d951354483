// "Konfiguracja" on the launcher: the dialog with the driver around it, the
// values both store, the archivers, and the window colour scheme.

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QScrollBar>
#include <QToolButton>

#include "hubra/core/archiving.h"
#include "hubra/window/archiw_dialog.h"
#include "hubra/window/tests/konfig_fixture.h"
#include "jobfiles/builder/job_builder.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/link_button.h"

namespace tarvo::hubra {
namespace {

using test::KonfigTest;
using test::TempFolder;
using test::readBytes;
using test::writeBytes;
using namespace setup_key;

// Opens the configuration dialog from the launcher window and follows the values through both
// places that store them. The konfig helper runs the given steps on the dialog and answers dialogs
// opened on top of it from an optional list, in order. OK first lets the dialog write its own
// values; the launcher then settles the archive extension, writes its set and updates its window.
// The checks read single names with text and flag, or the whole as readSharedSettings sees it. The
// store lasts for a whole test, so later rounds build on what earlier ones left.
QColor colourOf(const QWidget& window) { return window.palette().color(QPalette::Window); }

TEST_F(KonfigTest, EveryValueMakesTheRoundTrip) {
  auto window = makeWindow();
  const std::string arj = (folder_ / "ARJ.EXE").string();
  // The values typed here differ from the defaults of a fresh store, so a value that is dropped on
  // the way cannot pass by accident. The extension is typed without its dot and is expected back
  // as ".ARJ".
  const auto setAll = [&](TFormKonfig& d) {
    d.CheckBoxWyjatek->click();
    d.CheckBoxXP->click();
    const std::pair<QLineEdit*, const char*> edits[] = {
        {d.EditLewy, "8"},        {d.EditPrawy, "9"},      {d.EditGorny, "10"},    {d.EditDolny, "11"},
        {d.EditSzer, "297"},      {d.EditWys, "420"},      {d.EditSkala, "205"},   {d.EditPak, arj.c_str()},
        {d.EditParamPak, "m"},    {d.EditExt, "ARJ"},      {d.EditUnPak, arj.c_str()}, {d.EditParamUnPak, "e"},
        {d.EditAuto, "25 min"},   {d.EditKrok, "30"},      {d.EditPod, "20"},      {d.EditPrg, "3"},
        {d.EditSs, "40"},         {d.EditSl, "35"},        {d.EditKlik, "5"},      {d.EditGr, "7"},
        {d.EditGl, "2"}};
    for (const auto& [edit, value] : edits) edit->setText(QString::fromStdString(value));
    // Background and cross hair count from zero, the underlay from one. The 12 chosen here is
    // stored as "12" but shows up as the button at index 11 when the dialog is opened again.
    d.selectBackground(3);
    d.crossHairButtons[3]->click();
    d.selectUnderlay(12);
    d.CheckBoxCiagla->click();
    d.CheckBoxDouble->click();
    d.RadioButtonKropka->click();
    d.CheckBoxZamknij->click();
    d.ButtonOKClick();
  };
  konfig(*window, setAll);
  EXPECT_TRUE(ui_.messages().empty());

  // Several values are stored twice, by the dialog under kClose and by the launcher under kEkran,
  // and the names are not quite the same: the pick size is "Klick" in one and "Klik" in the other.
  // The backup interval loses its unit, "25 min" becoming "25".
  const struct {
    std::string_view key;
    const char* name;
    const char* value;
  } texts[] = {{kDrukarka, "Lewy", "8"},        {kDrukarka, "Prawy", "9"},       {kDrukarka, "Gorny", "10"},
               {kDrukarka, "Dolny", "11"},      {kDrukarka, "Szerokosc", "297"}, {kDrukarka, "Wysokosc", "420"},
               {kDrukarka, "PrintSkala", "205"}, {kDrukarka, "GrMapa", "7"},     {kDrukarka, "GrLini", "2"},
               {kScreen, "KolorTla", "3"},      {kScreen, "KolorNici", "3"},     {kScreen, "KolorCad", "12"},
               {kZuzadozo, "SciezkaPak", arj.c_str()}, {kZuzadozo, "ParamPak", "m"}, {kZuzadozo, "ExtPak", ".ARJ"},
               {kZuzadozo, "SciezkaUnPak", arj.c_str()}, {kZuzadozo, "ParamUnPak", "e"},
               {kZuzadozo, "AutoPak", "25"},    {kZuzadozo, "Kolor", "1"},       {kClose, "AutoPak", "25"},
               {kClose, "Kroki", "30"},         {kClose, "IkonaPdp", "20"},      {kClose, "IkonaPrg", "3"},
               {kClose, "IkonaSS", "40"},       {kClose, "IkonaSL", "35"},       {kClose, "Klick", "5"},
               {kEkran, "KolorTla", "3"},       {kEkran, "KolorNici", "3"},      {kEkran, "Kroki", "30"},
               {kEkran, "IkonaPdp", "20"},      {kEkran, "IkonaPrg", "3"},       {kEkran, "IkonaSS", "40"},
               {kEkran, "IkonaSL", "35"},       {kEkran, "Klik", "5"},           {kEkran, "GrMapa", "7"}};
  for (const auto& t : texts) EXPECT_EQ(text(t.key, t.name), t.value) << t.key << " " << t.name;
  // "XP" is stored as false although its box was ticked, because the box shows the negation of the
  // stored flag.
  const struct {
    std::string_view key;
    const char* name;
    bool value;
  } flags[] = {{kDrukarka, "Kolorowa", false}, {kDrukarka, "HP4L", true}, {kDrukarka, "XP", false},
               {kScreen, "CiaglaCad", true},   {kClose, "Kropka", true},   {kClose, "Zamknij", true},
               {kClose, "Double", true}};
  for (const auto& f : flags) EXPECT_EQ(flag(f.key, f.name), f.value) << f.key << " " << f.name;

  // This is the reading side: the same store is taken apart into one structure. "GrMapa" arrives
  // as the stress line width, 7, and "GrLini" as the outline width, 2.
  const SharedSettings shared = readSharedSettings(settings_);
  EXPECT_EQ(std::vector<int>({shared.marginLeft, shared.marginRight, shared.marginTop, shared.marginBottom,
                              shared.paperWidth, shared.paperHeight, shared.printScale, shared.stressLineWidth,
                              shared.outlineLineWidth}),
            std::vector<int>({8, 9, 10, 11, 297, 420, 205, 7, 2}));
  // Two of the colours are optional. A missing one becomes -1, which matches none of the expected
  // numbers and so fails with a readable difference.
  EXPECT_EQ(std::vector<int>({shared.backgroundColour, shared.crossHairColour.value_or(-1),
                              shared.underlayPen.value_or(-1), shared.undoSteps, shared.backupMinutes,
                              shared.supportIconSize, shared.hingeIconSize, shared.forceIconSize,
                              shared.lineLoadIconSize, shared.pickSize}),
            std::vector<int>({3, 3, 12, 30, 25, 20, 3, 40, 35, 5}));
  EXPECT_TRUE(shared.underlayContinuous && shared.decimalPoint && shared.confirmClose && shared.twoMonitors);
  EXPECT_TRUE(shared.printerException && !shared.colourPrinter && !shared.newerDrawingMode);
  EXPECT_EQ(shared.archiveExtension, ".ARJ");
  // No window colour was chosen above, yet "Kolor" was written as "1", which reads back as the
  // system's face colour.
  EXPECT_TRUE(shared.dialogColour.systemFace);

  // Opened again, the dialog shows what was stored.
  konfig(*window, [&](TFormKonfig& d) {
    const std::pair<QLineEdit*, const char*> edits[] = {
        {d.EditLewy, "8"},   {d.EditPrawy, "9"},   {d.EditGorny, "10"}, {d.EditDolny, "11"},  {d.EditSzer, "297"},
        {d.EditWys, "420"},  {d.EditSkala, "205"}, {d.EditExt, ".ARJ"}, {d.EditAuto, "25 min"}, {d.EditKrok, "30"},
        {d.EditPod, "20"},   {d.EditPrg, "3"},     {d.EditSs, "40"},    {d.EditSl, "35"},     {d.EditKlik, "5"},
        {d.EditGr, "7"},     {d.EditGl, "2"},      {d.EditPak, arj.c_str()}, {d.EditParamUnPak, "e"}};
    for (const auto& [edit, value] : edits)
      EXPECT_EQ(edit->text().toStdString(), value) << edit->objectName().toStdString();
    EXPECT_TRUE(d.CheckBoxWyjatek->isChecked());
    // The stored flag is false, and negating it again on loading gives back the ticked box.
    EXPECT_TRUE(d.CheckBoxXP->isChecked());
    EXPECT_TRUE(d.backgroundButtons[3]->isChecked());
    EXPECT_TRUE(d.crossHairButtons[3]->isChecked());
    EXPECT_TRUE(d.underlayButtons[11]->isChecked());
    EXPECT_TRUE(d.CheckBoxCiagla->isChecked() && d.CheckBoxDouble->isChecked());
    EXPECT_TRUE(d.RadioButtonKropka->isChecked() && d.CheckBoxZamknij->isChecked());
    d.SpeedButtonAnulujClick();
  });
}

TEST_F(KonfigTest, TheChosenArchiverAndItsExtension) {
  // The contents do not matter, since no archiver is run in this test. The files have to exist to
  // be chosen in the file dialog, and their names decide the rest.
  for (const char* name : {"ARJ.EXE", "PKZIP.EXE", "zip", "unzip", "packer"}) writeBytes(folder_ / name, {'#'});
  const auto pick = [](const std::string& name) {
    // The step runs after pick has returned, so it captures the name by value. A reference could
    // point to a temporary string that is already gone.
    return [name](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      EXPECT_EQ(files.windowTitle(), "Szukaj zuzadozoa");
      files.selectFile(QString::fromStdString(name));
      // QFileDialog::accept is protected, so it is invoked by name through the meta-object.
      QMetaObject::invokeMethod(&files, "accept");
    };
  };
  const auto path = [&](const char* name) { return QString::fromStdString((folder_ / name).string()); };
  // The program's name sets the other four edits. ARJ.EXE and PKZIP.EXE are entered as their own
  // unpackers with "e", while zip is paired with the unzip in the same folder and takes "-o".
  const struct {
    const char* file;
    QString param, unpacker, unpackerParam, shownExt;
    const char* stored;
  } cases[] = {
      {"ARJ.EXE", "m", path("ARJ.EXE"), "e", ".ARJ", ".ARJ"},
      {"PKZIP.EXE", "m", path("PKZIP.EXE"), "e", ".ZIP", ".ZIP"},
      {"zip", "-q -nw", path("unzip"), "-o", ".ZIP", ".ZIP"},
  };
  auto window = makeWindow();
  for (const auto& c : cases) {
    konfig(*window, [&](TFormKonfig& d) {
      // The old text shows that choosing a packer replaces an unpacker already entered instead of
      // just filling an empty edit.
      d.EditUnPak->setText("old");
      d.ButtonSzukajPak->click();
      EXPECT_EQ(d.EditPak->text(), path(c.file));
      EXPECT_EQ(d.EditParamPak->text(), c.param) << c.file;
      EXPECT_EQ(d.EditUnPak->text(), c.unpacker) << c.file;
      EXPECT_EQ(d.EditParamUnPak->text(), c.unpackerParam) << c.file;
      EXPECT_EQ(d.EditExt->text(), c.shownExt) << c.file;
      d.ButtonOKClick();
    }, {pick((folder_ / c.file).string())});
    EXPECT_EQ(text(kZuzadozo, "ExtPak"), c.stored) << c.file;
    // The launcher's state has to follow as well as the store, so that the new archiver is in use
    // without a restart.
    EXPECT_EQ(window->state().ArchiverPath, (folder_ / c.file).string());
  }
  EXPECT_TRUE(ui_.messages().empty());

  // A name the launcher cannot read asks for the extension: ".OGL" is refused, "tgz" taken.
  const auto choosePacker = [&](TFormKonfig& d) {
    d.ButtonSzukajPak->click();
    // The step count is a marker: the launcher writes it under kEkran, so finding 40 there later
    // shows that the launcher went through with its own saving.
    d.EditKrok->setText("40");
    d.ButtonOKClick();
  };
  konfig(*window, choosePacker, {pick((folder_ / "packer").string()), [](QDialog& d) {
           auto& ask = dynamic_cast<TFormArchiw&>(d);
           EXPECT_EQ(ask.windowTitle(), "Pakowanie");
           // The refused extension leaves this dialog open, which is why a second one can be typed
           // into the same edit. "tgz" is accepted without a dot and stored with one.
           ask.EditExt->setText(".OGL");
           ask.ButtonOK->click();
           ask.EditExt->setText("tgz");
           ask.ButtonOK->click();
         }});
  EXPECT_EQ(text(kZuzadozo, "ExtPak"), ".tgz");
  EXPECT_EQ(text(kEkran, "Kroki"), "40");
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Niedozwolone rozszerzenie archiwów");

  // "Anuluj" there: the dialog's own values are stored, the driver's are not.
  konfig(*window, [&](TFormKonfig& d) {
    choosePacker(d);
  }, {pick((folder_ / "packer").string()), [](QDialog& d) { pressButton(d, "Anuluj"); }});
  // The list still holds the refusal of ".OGL" from the round before, so the new message is the
  // second one. The step count was 40 already, so the stored values are compared in the next test
  // with a fresh number.
  ASSERT_EQ(ui_.messages().size(), 2u);
  EXPECT_EQ(ui_.messages()[1].title, "UWAGA");
  EXPECT_EQ(ui_.messages()[1].text, "Nie zapisano danych zuzadozoa");
}

TEST_F(KonfigTest, AnUnagreedExtensionKeepsTheDriversValues) {
  writeBytes(folder_ / "packer", {'#'});
  auto window = makeWindow();
  konfig(*window, [&](TFormKonfig& d) {
    d.EditPak->setText(QString::fromStdString((folder_ / "packer").string()));
    // Neither the program's name nor the empty edit yields an extension, so the launcher has to
    // ask for one, and that question is then cancelled.
    d.EditExt->setText("");
    d.EditKrok->setText("50");
    d.ButtonOKClick();
  }, {[](QDialog& d) { pressButton(d, "Anuluj"); }});
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Nie zapisano danych zuzadozoa");
  EXPECT_EQ(text(kClose, "Kroki"), "50");   // by the dialog
  EXPECT_EQ(text(kEkran, "Kroki"), "<none>");  // by the driver, not written
  EXPECT_EQ(text(kZuzadozo, "ExtPak"), ".");  // the dialog's empty edit
}

// The "XP" box shows the negation of the printing style the programs take
// from the settings file, a fresh file included, and "OK" with the box
// untouched leaves that style as it was.
TEST_F(KonfigTest, TheXPBoxShowsHowThePrintoutsAreMadeAndOKKeepsIt) {
  auto window = makeWindow();
  // The fresh case has to come first: OK writes "XP", so after one round the store can no longer
  // be without it.
  for (const std::optional<bool> stored : {std::optional<bool>{}, std::optional{false}, std::optional{true}}) {
    SCOPED_TRACE(stored ? (*stored ? "XP" : "bez XP") : "fresh");
    if (stored) ASSERT_TRUE(settings_.RegWriteBool(kDrukarka, "XP", *stored));
    // A missing flag counts as true, printing straight to the printer. On the way back the
    // unticked box is negated again, so a fresh store ends up with true written out.
    const bool straight = readSharedSettings(settings_).newerDrawingMode;
    EXPECT_EQ(straight, stored.value_or(true));
    konfig(*window, [&](TFormKonfig& d) {
      EXPECT_EQ(d.CheckBoxXP->isChecked(), !straight);
      d.ButtonOKClick();
    });
    EXPECT_EQ(flag(kDrukarka, "XP"), straight);
    EXPECT_EQ(readSharedSettings(settings_).newerDrawingMode, straight);
  }
  EXPECT_TRUE(ui_.messages().empty());
}

TEST_F(KonfigTest, AnExtensionTheArchivesMustNotHaveIsRefused) {
  auto window = makeWindow();
  konfig(*window, [&](TFormKonfig& d) {
    // The four are refused for different shapes: ".OGL" is the ending of a job's own file, "bmp"
    // comes without a dot, "..ZIP" has two, and "a/b" contains a path separator.
    for (const char* bad : {".OGL", "bmp", "..ZIP", "a/b"}) {
      d.EditExt->setText(bad);
      d.ButtonOKClick();
      EXPECT_EQ(d.PageControlKonfig->currentWidget(), d.TabSheetArchiwizer) << bad;
      // A result of None means that the dialog has not closed. One dialog can therefore take all
      // four attempts, with one message for each.
      EXPECT_EQ(d.modalResult(), ModalResult::None) << bad;
    }
    d.SpeedButtonAnulujClick();
  });
  EXPECT_EQ(ui_.messages().size(), 4u);
  EXPECT_EQ(ui_.messages()[0].text, "Niedozwolone rozszerzenie archiwów");
  // The check comes before the writing, so a refused extension leaves no trace in the store.
  EXPECT_EQ(text(kZuzadozo, "ExtPak"), "<none>");
}

TEST_F(KonfigTest, WorkingWithoutAnArchiverHidesArchiving) {
  for (bool full : {true, false}) {
    auto window = startedWindow(full);
    konfig(*window, [](TFormKonfig& d) {
      // With the archiver cleared there is no extension to agree on. No answer is queued here for
      // such a question.
      d.ButtonBezClick();
      d.ButtonOKClick();
    });
    // The names are written with empty values rather than left out. That is how the choice to work
    // without an archiver differs from a fresh store, which would offer zip.
    for (const char* name : {"SciezkaPak", "ParamPak", "ExtPak", "SciezkaUnPak", "ParamUnPak"})
      EXPECT_EQ(text(kZuzadozo, name), "") << name;
    EXPECT_TRUE(window->SpeedButtonArchiw->isHidden()) << full;
  }
  // Choosing an archiver shows it, "M" released too.
  auto window = startedWindow(false);
  // The empty values stored in the loop are still there, so a newly started window hides the
  // button before its dialog is opened.
  EXPECT_TRUE(window->SpeedButtonArchiw->isHidden());
  konfig(*window, [](TFormKonfig& d) {
    d.EditPak->setText("zip");
    d.EditExt->setText(".ZIP");
    d.ButtonOKClick();
  });
  EXPECT_FALSE(window->SpeedButtonArchiw->isHidden());
}

TEST_F(KonfigTest, ThePresetArchiverPacksAndUnpacksAJob) {
  TempFolder work;
  JobBuilder b(work.path(), "Rama");
  b.portalFrame(6.0, 4.0);
  ASSERT_TRUE(b.write());
  auto window = makeWindow();
  // Accepting the untouched dialog is enough to put the preset into use: the defaults it shows are
  // stored, and the window's archive context is ready for packing.
  konfig(*window, [](TFormKonfig& d) { d.ButtonOKClick(); });
  EXPECT_EQ(text(kZuzadozo, "SciezkaPak"), "zip");
  EXPECT_EQ(text(kZuzadozo, "ExtPak"), ".ZIP");
  const auto header = readBytes(work / "Rama.OGL");
  ASSERT_TRUE(packJob(window->archiveContext(), work.path(), "Rama"));
  ASSERT_TRUE(std::filesystem::exists(work / "Rama.ZIP"));
  EXPECT_TRUE(std::filesystem::exists(work / "Rama.OGL"));  // packing keeps the job's files
  // Packing leaves the job's files in place, so they are deleted here. Otherwise the comparison
  // below would succeed even if nothing had been unpacked.
  for (const auto& name : filesToPack(work.path(), "Rama", ".ZIP")) std::filesystem::remove(work / name);
  // UnpackJob takes no arguments. It finds the job through the state shared with the window, which
  // must be set before the call.
  state_.WorkFolder = work.path();
  state_.LastJob = "Rama";
  ASSERT_TRUE(window->UnpackJob());
  EXPECT_EQ(readBytes(work / "Rama.OGL"), header);
  // Packing reported nothing, so the one message belongs to the unpacking.
  ASSERT_EQ(ui_.messages().size(), 1u);
  EXPECT_EQ(ui_.messages()[0].text, "Zadanie rozpakowane");
}

TEST_F(KonfigTest, TheWindowColourScheme) {
  auto window = makeWindow();
  EXPECT_EQ(colourOf(*window), clBtnFace);
  konfig(*window, [](TFormKonfig& d) { d.ButtonOKClick(); });
  EXPECT_EQ(text(kZuzadozo, "Kolor"), "1");  // a fresh store

  // "Własne" pure red: all three components stored, shown again as stored.
  konfig(*window, [&](TFormKonfig& d) {
    d.PageControlKonfig->setCurrentWidget(d.TabSheetMapy);
    // The three colour bars serve both the maps and the window colour. This button turns them over
    // to the window colour, and the "1" stored before shows as "Stare".
    d.RadioButtonOkna->click();
    EXPECT_TRUE(d.SpeedButtonStare->isChecked());
    d.SpeedButtonWlasne->click();
    EXPECT_EQ(d.ScrollBarR->value(), 250);  // nothing stored yet
    d.ScrollBarR->setValue(255);
    d.ScrollBarG->setValue(0);
    d.ScrollBarB->setValue(0);
    // The launcher is recoloured while the bars move, before OK has stored anything.
    EXPECT_EQ(colourOf(*window), clRed);
    EXPECT_EQ(d.formColour(), clRed);
    d.ButtonOKClick();
  });
  EXPECT_EQ(std::vector<std::string>({text(kZuzadozo, "Kolor"), text(kZuzadozo, "Red"), text(kZuzadozo, "Green"),
                                      text(kZuzadozo, "Blue")}),
            std::vector<std::string>({"2", "255", "0", "0"}));
  // The leading false says that the colour is not the system's face colour, so the three
  // components count.
  EXPECT_EQ(readDialogColour(settings_), (DialogColourSetting{false, 255, 0, 0}));

  // A new launcher window takes the stored scheme; an OK that touches no colour keeps it.
  window = makeWindow();
  EXPECT_EQ(colourOf(*window), clRed);
  konfig(*window, [&](TFormKonfig& d) {
    EXPECT_EQ(d.formColour(), clRed);
    d.PageControlKonfig->setCurrentWidget(d.TabSheetMapy);
    d.RadioButtonOkna->click();
    EXPECT_TRUE(d.SpeedButtonWlasne->isChecked());
    EXPECT_EQ(std::vector<int>({d.ScrollBarR->value(), d.ScrollBarG->value(), d.ScrollBarB->value()}),
              std::vector<int>({255, 0, 0}));
    // Going back to the maps hands the bars over to a map colour again. The OK after it must still
    // keep the window's own scheme.
    d.RadioButtonMapy->click();
    d.ButtonOKClick();
  });
  EXPECT_EQ(text(kZuzadozo, "Kolor"), "2");

  // "Stare" and "Nowe" colour the launcher at once; "Anuluj" keeps the colour.
  konfig(*window, [&](TFormKonfig& d) {
    d.PageControlKonfig->setCurrentWidget(d.TabSheetMapy);
    d.RadioButtonOkna->click();
    d.SpeedButtonStare->click();
    EXPECT_EQ(colourOf(*window), clBtnFace);
    d.SpeedButtonNowe->click();
    EXPECT_EQ(colourOf(*window), clInactiveCaptionText);
    EXPECT_EQ(d.formColour(), clInactiveCaptionText);
    d.SpeedButtonAnulujClick();
  });
  // Cancelling does not undo the recolouring: the window keeps the new scheme while the store
  // still says "2".
  EXPECT_EQ(colourOf(*window), clInactiveCaptionText);
  EXPECT_EQ(window->windowScheme(), WindowScheme::InactiveCaptionText);
  EXPECT_EQ(text(kZuzadozo, "Kolor"), "2");  // nothing written by "Anuluj"
  // An untouched OK stores the scheme the window is showing, not the one last stored, so the "2"
  // now becomes "0".
  konfig(*window, [](TFormKonfig& d) { d.ButtonOKClick(); });
  EXPECT_EQ(text(kZuzadozo, "Kolor"), "0");
  EXPECT_TRUE(readDialogColour(settings_).systemFace);  // the other programs read "0" as the face colour
}

TEST_F(KonfigTest, HelpOfTheShownPage) {
  writeBytes(folder_ / "hubra", {'#', '!'});
  // A line starting with '#' opens a section and names it. The names are the captions of the
  // dialog's pages, which is how the help button finds the right text.
  std::string help = "#Drukarka\nO drukarce\n#Archiwizer\nO archiwizerze\n";
  writeBytes(folder_ / "TARVO6.HLP", std::vector<std::uint8_t>(help.begin(), help.end()));
  auto window = startedWindow(true);
  QStringList captions;
  const auto close = [&](QDialog& h) {
    // The title is noted before the help window is closed. Two closing steps are queued below, one
    // for each press of the help button.
    captions << h.windowTitle();
    h.reject();
  };
  konfig(*window, [&](TFormKonfig& d) {
    d.SpeedButtonHelp->click();
    d.PageControlKonfig->setCurrentWidget(d.TabSheetArchiwizer);
    d.SpeedButtonHelp->click();
    d.SpeedButtonAnulujClick();
  }, {close, close});
  EXPECT_EQ(captions, (QStringList{"Porada: Drukarka", "Porada: Archiwizer"}));
}

}  // namespace
}  // namespace tarvo::hubra
