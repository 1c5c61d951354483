/*
 * Builds the window that names the text files for a job's nodes and bars, and writes them on OK.
 * The constructor fills the rows from the job or from the stored last state, and two row flags
 * then decide what is shown and whether bars are written. A plane choice on a 3D object takes
 * another way out: the fields are stored, a pending mark is set and the window closes.
 * ShowTextExportDialog clears that mark before showing the window and reads it afterwards to start
 * a pick.
 */
#include "vavez/window/job/text_export_dialog.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_format.h"
#include "platform/core/file_system.h"
#include "platform/core/settings_values.h"
#include "platform/widgets/form_controls.h"
#include "vavez/core/text_model_files.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

// Limits in characters, prefix included. "Węzły - " and "Belki - " take 8 of 88 and "Płaskie - "
// takes 10 of 90, so each comment has room for 80 characters of the job title.
constexpr std::size_t kCommentLength = 88, kPlaneCommentLength = 90, kCoordinateLength = 10;

std::string text(const QLineEdit* e) { return e->text().toStdString(); }

QLineEdit* lineEdit(QWidget* parent, const char* name, const QRect& geometry, const char* hint = nullptr) {
  auto* e = named(new QLineEdit(parent), name, geometry);
  if (hint) e->setToolTip(utf8(hint));
  return e;
}

bool answeredYes(UserInterface& ui, const char* first) {
  return ui.showMessage({std::string(kTitleQuestion), first, "Zmienić?", std::string(kButtonYes), std::string(kButtonNo)});
}

}  // namespace

TFormPliki::TFormPliki(const TextExportSource& source, TOstatniZapis& last, UserInterface& ui, QWidget* owner)
    : TarvoDialog(owner), source_(source), last_(last), ui_(ui) {
  setObjectName("FormPliki");
  setWindowTitle("Pliki tekstowe");
  setClientSize(460, 396);
  const TJobHeaderRec& h = source_.store.header;
  const ModelKind kind = h.kind();

  namedLabel(this, "LabelWezly", "Komentarz w pliku Węzły", {10, 8, 300, 18});
  EditWezly = lineEdit(this, "EditWezly", {10, 26, 440, 22}, "Plik ze współrzędnymi węzłów");
  namedLabel(this, "LabelPlikWezly", "Plik ze współrzędnymi", {10, 52, 300, 18});
  EditPlikWezly = lineEdit(this, "EditPlikWezly", {10, 70, 340, 22});
  SpeedButtonWezly = named(new QToolButton(this), "SpeedButtonWezly", {356, 70, 94, 22});

  // Kinds not named in this chain get the bar wording, and a new model kind would too until it has
  // its own branch.
  const char* barWord = kind == ModelKind::Axisymmetric ? "Komentarz w pliku OS"
                      : kind == ModelKind::Disc        ? "Komentarz w pliku Tarcze"
                      : kind == ModelKind::Plate       ? "Komentarz w pliku Płyty"
                                                       : "Komentarz w pliku Belki";
  LabelBelki = namedLabel(this, "LabelBelki", barWord, {10, 104, 300, 18});
  EditBelki = lineEdit(this, "EditBelki", {10, 122, 440, 22}, "Plik z opisem elementów prętowych");
  namedLabel(this, "LabelPlikBelki", "Plik z opisem belek", {10, 148, 300, 18});
  EditPlikBelki = lineEdit(this, "EditPlikBelki", {10, 166, 340, 22});
  SpeedButtonBelki = named(new QToolButton(this), "SpeedButtonBelki", {356, 166, 94, 22});

  LabelPlyty = namedLabel(this, "LabelPlyty", "Komentarz w pliku Płyty", {10, 200, 300, 18});
  EditPlyty = lineEdit(this, "EditPlyty", {10, 218, 440, 22}, "Plik z opisem elementów płaskich");
  namedLabel(this, "LabelPlikPlyty", "Plik z opisem płaskich", {10, 244, 300, 18});
  EditPlikPlyty = lineEdit(this, "EditPlikPlyty", {10, 262, 340, 22});
  SpeedButtonPlyty = named(new QToolButton(this), "SpeedButtonPlyty", {356, 262, 94, 22});
  for (QToolButton* b : {SpeedButtonWezly, SpeedButtonBelki, SpeedButtonPlyty}) {
    b->setText(utf8("Zmień miejsce"));
    b->setToolTip("Zmiana nazwy pliku");
  }

  GroupBoxRodzaj = named(new QGroupBox(this), "GroupBoxRodzaj", {10, 294, 440, 48});
  RadioButtonRama = named(new QRadioButton("Rama", GroupBoxRodzaj), "RadioButtonRama", {12, 16, 100, 22});
  RadioButtonTarcza = named(new QRadioButton("Tarcza", GroupBoxRodzaj), "RadioButtonTarcza", {120, 16, 100, 22});
  RadioButtonPlyta = named(new QRadioButton(utf8("Płyta"), GroupBoxRodzaj), "RadioButtonPlyta", {228, 16, 100, 22});
  RadioButtonObiekt = named(new QRadioButton("Obiekt", GroupBoxRodzaj), "RadioButtonObiekt", {336, 16, 100, 22});
  // Stays hidden, yet it is the checked button when a 3D object is first opened, so none of the
  // visible choices looks taken. ButtonOKClick counts it together with Rama.
  RadioButtonObiekt->setVisible(false);

  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {10, 358, 26, 26});
  SpeedButtonHelp->setText("?");
  SpeedButtonHelp->setToolTip("Porada");
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAbort = namedButton(this, "SpeedButtonAbort", "Anuluj", {280, 358, 80, 26});
  SpeedButtonAbort->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {370, 358, 80, 26});
  ButtonOK->setToolTip(utf8("Zapis do plików"));
  ButtonOK->setDefault(true);

  // A count of 0 hides the row. For a 3D object it also hides the matching choice buttons below;
  // the other kinds show their own buttons whatever the counts.
  barRow_ = h.barCount > 0;
  planeRow_ = h.planeElementCount > 0;
  const bool frame = isBarModel(kind), plane = isPlaneElementModel(kind), object = kind == ModelKind::Solid;
  RadioButtonRama->setVisible(frame || (object && barRow_));
  RadioButtonTarcza->setVisible(plane || (object && planeRow_));
  RadioButtonPlyta->setVisible(plane || (object && planeRow_));
  (frame ? RadioButtonRama : kind == ModelKind::Plate ? RadioButtonPlyta : plane ? RadioButtonTarcza : RadioButtonObiekt)
      ->setChecked(true);

  // A stored node path marks a state kept from an earlier opening. Names and comments are then
  // taken from it and not derived from the job, and the choice is locked.
  if (!last_.nodePath.empty()) {
    EditPlikWezly->setText(utf8(last_.nodePath));
    EditPlikBelki->setText(utf8(last_.barPath));
    EditPlikPlyty->setText(utf8(last_.planePath));
    EditWezly->setText(utf8(last_.nodeComment));
    EditBelki->setText(utf8(last_.barComment));
    EditPlyty->setText(utf8(last_.planeComment));
    // The buttons exclude each other. Setting a stored true clears the default choice, while
    // setting false on the checked button has no effect in Qt, so the order of these three lines
    // does not matter.
    RadioButtonPlyta->setChecked(last_.plyta);
    RadioButtonTarcza->setChecked(last_.tarcza);
    RadioButtonObiekt->setChecked(last_.obiekt);
    GroupBoxRodzaj->setEnabled(false);
    // Dropping the bar row also keeps ButtonOKClick from writing the bar file.
    if (last_.tarcza || last_.plyta) barRow_ = false;
  } else {
    EditWezly->setText(utf8(cutToCharacters("Węzły - " + h.title, kCommentLength)));
    EditBelki->setText(utf8(cutToCharacters("Belki - " + h.title, kCommentLength)));
    EditPlyty->setText(utf8(cutToCharacters("Płaskie - " + h.title, kPlaneCommentLength)));
    // For a job named RAMA the prefix "Wezly-" gives Wezly-RAMA.txt in the source folder.
    auto path = [this](const char* prefix) {
      return utf8((source_.folder / (prefix + source_.jobName + ".txt")).string());
    };
    EditPlikWezly->setText(path("Wezly-"));
    EditPlikBelki->setText(path("Belki-"));
    EditPlikPlyty->setText(path("Plaskie-"));
  }
  // Runs after both branches, since the stored state may just have cleared barRow_.
  showRows();

  connect(SpeedButtonWezly, &QToolButton::clicked, this,
          [this] { changePlace(EditPlikWezly, "Współrzędne węzłów", "Wezly-"); });
  connect(SpeedButtonBelki, &QToolButton::clicked, this, [this] { changePlace(EditPlikBelki, "Ois belek", "Belki-"); });
  connect(SpeedButtonPlyty, &QToolButton::clicked, this,
          [this] { changePlace(EditPlikPlyty, "Opis elementów płaskich", "Plaskie-"); });
  // Qt sends clicked for a click but not for setChecked, so setting a choice from code does not
  // run these handlers.
  connect(RadioButtonRama, &QRadioButton::clicked, this, [this] { RadioButtonRamaClick(); });
  connect(RadioButtonTarcza, &QRadioButton::clicked, this, [this] { RadioButtonPlytaClick(); });
  connect(RadioButtonPlyta, &QRadioButton::clicked, this, [this] { RadioButtonPlytaClick(); });
  connect(SpeedButtonAbort, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Abort); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Brings the widgets in line with barRow_ and planeRow_; call it after either flag changes. The
// two path captions have no member and are found by object name, so the names here have to match
// those given in the constructor, or a null pointer is used.
void TFormPliki::showRows() {
  for (QWidget* w : std::initializer_list<QWidget*>{LabelBelki, EditBelki, EditPlikBelki, SpeedButtonBelki,
                                                    findChild<QLabel*>("LabelPlikBelki")})
    w->setVisible(barRow_);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelPlyty, EditPlyty, EditPlikPlyty, SpeedButtonPlyty,
                                                    findChild<QLabel*>("LabelPlikPlyty")})
    w->setVisible(planeRow_);
}

void TFormPliki::changePlace(QLineEdit* path, const char* title, const char* prefix) {
  QFileDialog dialog(this, utf8(title), QString::fromStdString(source_.folder.string()),
                     utf8("Pliki z wezłami (*.TXT *.txt);;Pliki z elementami (*.TXT *.txt)"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The name is offered without an extension because ".txt" is added after the choice: Wezly-RAMA
  // comes back as Wezly-RAMA.txt. Leaving without a choice keeps the old path.
  dialog.selectFile(utf8(prefix + source_.jobName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  path->setText(dialog.selectedFiles().front() + ".txt");
}

// Copies the fields and choices to last_, which outlives this window. The node path matters most:
// when it is not empty, the next opening restores everything stored here.
void TFormPliki::storeState() {
  last_.nodePath = text(EditPlikWezly);
  last_.barPath = text(EditPlikBelki);
  last_.planePath = text(EditPlikPlyty);
  last_.nodeComment = text(EditWezly);
  last_.barComment = text(EditBelki);
  last_.planeComment = text(EditPlyty);
  last_.coordinate = cutToCharacters(last_.coordinate, kCoordinateLength);
  last_.plyta = RadioButtonPlyta->isChecked();
  last_.tarcza = RadioButtonTarcza->isChecked();
  last_.obiekt = RadioButtonObiekt->isChecked();
}

// Has an effect for a 3D object alone: the bar part is chosen, so the plane row goes and the
// choice is locked for this opening.
void TFormPliki::RadioButtonRamaClick() {
  if (source_.store.header.kind() != ModelKind::Solid) return;
  GroupBoxRodzaj->setEnabled(false);
  planeRow_ = false;
  showRows();
}

// Serves both Tarcza and Płyta. Qt checks the button before it sends clicked, so storeState
// already records which of the two was picked. The result OK together with planePending tells
// ShowTextExportDialog that a pick has to follow; no file is written on this path.
void TFormPliki::RadioButtonPlytaClick() {
  if (source_.store.header.kind() != ModelKind::Solid) return;
  storeState();
  last_.planePending = true;
  closeWith(ModalResult::OK);
}

// Writes the node file and, where bars apply, the bar file. A write error is shown and leaves the
// window open; since nodes go first, the node file is already on disk when the bar file fails.
void TFormPliki::ButtonOKClick() {
  const ModelStore& store = source_.store;
  const ModelKind kind = store.header.kind();
  const bool frameChoice = RadioButtonRama->isChecked() || RadioButtonObiekt->isChecked();
  const bool planeChoice = RadioButtonTarcza->isChecked() || RadioButtonPlyta->isChecked();
  // A frame with Rama checked gives true, and so does a 3D object with Rama or the hidden Obiekt.
  // The result decides both whether node records are collected and whether bars may be written.
  const bool data = ((isBarModel(kind) || kind == ModelKind::Solid) && frameChoice) ||
                    (isPlaneElementModel(kind) && planeChoice);
  const bool writeBars = data && barRow_;
  const std::filesystem::path nodePath(text(EditPlikWezly)), barPath(text(EditPlikBelki));

  FileSystem& fs = fileSystem();
  // Both questions come before any writing. A no to the first skips the second, and a no to either
  // closes the window with OK and leaves both files as they were.
  if ((fs.isFile(nodePath) && !answeredYes(ui_, "Plik z węzłami już jest")) ||
      (writeBars && fs.isFile(barPath) && !answeredYes(ui_, "Plik z belkami już jest"))) {
    closeWith(ModalResult::OK);
    return;
  }
  std::vector<TNodeRec> nodes;
  if (data) {
    // The header's count and the table can differ, so the smaller one wins: 12 in the header with
    // 10 in the table copies 10, and a negative count copies none.
    const auto count = std::min<std::size_t>(std::max(store.header.nodeCount, 0), store.NodeTable().size());
    nodes.assign(store.NodeTable().begin(), store.NodeTable().begin() + static_cast<std::ptrdiff_t>(count));
  }
  // A header value of zero or less is replaced by 1e-6.
  const NumberFormat format{3, store.header.minimumNumber > 0 ? store.header.minimumNumber : 1e-6f,
                            source_.decimalPoint};
  if (Status s = writeTextFile(nodePath, nodeFileText(text(EditWezly), nodes, store.DirectionPoints(), format)); !s) {
    showError(ui_, s.message());
    return;
  }
  if (writeBars) {
    if (Status s = writeTextFile(barPath, barFileText(text(EditBelki), store.BarTable())); !s) {
      showError(ui_, s.message());
      return;
    }
  }
  closeWith(ModalResult::OK);
}

void ShowTextExportDialog(TFormDane& window, Settings& settings, UserInterface& ui, TOstatniZapis& last) {
  EditorState& state = window.state;
  // Both marks are cleared first; one left from an earlier opening would start a pick after a
  // plain OK.
  state.flags.TextExportPlanePending = false;
  last.planePending = false;
  // The process's current folder at this moment becomes the place for the default file names and
  // the save dialog.
  TextExportSource source{window.store, state.JobName, std::filesystem::current_path(),
                          readSettingBool(settings, setup_key::kClose, "Kropka", false)};
  TFormPliki dialog(source, last, ui, &window);
  dialog.applyDialogColour(settings);
  auto topic = [&window](PrompterMode mode) { window.showPrompterTopic(mode, "Zapis do plików"); };
  dialog.setHelpHandler([topic] { topic(PrompterMode::OnRequest); });
  if (QAction* item = window.menuItem(MenuItem::PokazSuflera); item && item->isChecked())
    topic(PrompterMode::Automatic);
  // A plain OK has finished its work in ButtonOKClick, so just the plane choice goes past this
  // line.
  if (dialog.showModalAt(window.dialogPlace) != ModalResult::OK || !last.planePending) return;
  // The pick's end (the dispatcher's row for this flag) opens the dialog again.
  state.flags.TextExportPlanePending = true;
  state.pick.PickActive = true;
  state.pick.CurrentPrompt = "Wybierz poziomy fragment";
  state.pending.PromptShown = true;
}

}  // namespace tarvo
