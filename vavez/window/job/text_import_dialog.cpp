/*
 * Reads a model from text files in steps and appends it to the open job. Loading shows a file's
 * lines in a list and enables its accept button; accepting nodes or bars parses that list into
 * import_ and unlocks the next step. nodeBarCheck then compares the two and opens the model group,
 * where shifting, scaling and moving to the origin change import_ and not the job. OK hands
 * import_ to appendTextImport. The order of the steps is kept by enabling and disabling buttons,
 * so a change to one step has to keep those states right.
 */
#include "vavez/window/job/text_import_dialog.h"

#include <QAction>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_format.h"
#include "common/core/number_text.h"
#include "platform/widgets/file_dialog.h"
#include "platform/widgets/edit_controls.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {

// The rows of " Czytaj ": a file button, the count read ("Węzłów: 1200/16"
// whole) and its "Dobre" at the group's right edge.
constexpr int kCountLeft = 60;
// The group is 220 wide and the button 40, so the button ends at 214.
constexpr int kDobreLeft = 174;
// 174 - 60 - 2 = 112 pixels, which leaves a gap of 2 before the accept button.
constexpr int kCountWidth = kDobreLeft - kCountLeft - 2;

}  // namespace

// kind_ is read once here and steers which lists, buttons and rows appear, so the header's kind
// has to be set before the dialog is built.
TFormZtxt::TFormZtxt(EditorState& state, UserInterface& ui, QWidget* owner)
    : TarvoDialog(owner), state_(state), ui_(ui), kind_(state.store.header.kind()) {
  setObjectName("FormZtxt");
  setWindowTitle(utf8("Czytanie modelu z plików tekstowych"));
  setClientSize(640, 460);
  // The error_code form reports a failure without throwing and then gives an empty path. OK and
  // Anuluj make this folder current again.
  std::error_code ec;
  startFolder_ = std::filesystem::current_path(ec);
  const TJobHeaderRec& h = state.store.header;
  format_ = NumberFormat{kVariableDecimals, h.minimumNumber > 0 ? h.minimumNumber : 1e-6f, false};

  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto list = [&](const char* name) {
    auto* l = named(new QListWidget(this), name, {});
    l->setFont(fixed);
    l->setToolTip(utf8("Zawartość pliku"));
    return l;
  };
  ListBoxWezly = list("ListBoxWezly");
  ListBoxPrety = list("ListBoxPrety");
  ListBoxPlaskie = list("ListBoxPlaskie");
  // A 3D object takes bars as well as surface elements; the other kinds take one of the two.
  const bool bars = !hasSurfaceElements(kind_) || kind_ == ModelKind::Solid, planes = hasSurfaceElements(kind_);
  const bool yRow = !isPlaneBarModel(kind_) && kind_ != ModelKind::StraightBeam;
  ListBoxWezly->setGeometry(10, 10, 190, 400);
  if (kind_ == ModelKind::Solid) {
    ListBoxPlaskie->setGeometry(205, 10, 195, 195);
    ListBoxPrety->setGeometry(205, 215, 195, 195);
  } else {
    // Both lists get the same place, as one of them is hidden for these kinds.
    ListBoxPrety->setGeometry(205, 10, 195, 400);
    ListBoxPlaskie->setGeometry(205, 10, 195, 400);
  }
  ListBoxPrety->setVisible(bars);
  ListBoxPlaskie->setVisible(planes);

  GroupBoxFormat = named(new QGroupBox(" Format ", this), "GroupBoxFormat", {410, 6, 220, 90});
  GroupBoxFormat->setToolTip("Format czytanych danych");
  RadioButtonTexmod = named(new QRadioButton("TEXMOD", GroupBoxFormat), "RadioButtonTexmod", {10, 18, 200, 20});
  RadioButton5x = named(new QRadioButton("Tarvo wersja 5.x", GroupBoxFormat), "RadioButton5x", {10, 40, 200, 20});
  RadioButton6x = named(new QRadioButton("Tarvo wersja 6.x", GroupBoxFormat), "RadioButton6x", {10, 62, 200, 20});
  RadioButton6x->setChecked(true);

  GroupBoxCzytaj = named(new QGroupBox(" Czytaj ", this), "GroupBoxCzytaj", {410, 100, 220, 132});
  SpeedButtonWezly = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonWezly", "Węzły", {8, 18, 50, 24},
                                 "Wybór pliku z oisem współrzędnych");
  LabelWezly = namedLabel(GroupBoxCzytaj, "LabelWezly", {}, {kCountLeft, 22, kCountWidth, 18});
  SpeedButtonDobreW = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonDobreW", "Dobre", {kDobreLeft, 18, 40, 24},
                                  "Akceptacja zawartości pliku z opisem współrzędnych");
  SpeedButtonBelki = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonBelki", "Belki", {8, 46, 50, 24},
                                 "Wybór pliku z opisem elementów");
  LabelPrety = namedLabel(GroupBoxCzytaj, "LabelPrety", {}, {kCountLeft, 50, kCountWidth, 18});
  SpeedButtonDobreBelki = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonDobreBelki", "Dobre", {kDobreLeft, 46, 40, 24},
                                      "Akceptacja zawartości pliku z opisem elementów");
  SpeedButtonPlaskie = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonPlaskie", "Płaskie", {8, 74, 50, 24});
  LabelPlaskie = namedLabel(GroupBoxCzytaj, "LabelPlaskie", {}, {kCountLeft, 78, kCountWidth, 18});
  SpeedButtonDobreP = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonDobreP", "Dobre", {kDobreLeft, 74, 40, 24});
  SpeedButtonDalej = namedSpeedButton(GroupBoxCzytaj, "SpeedButtonDalej", "Dalej", {8, 102, 50, 24});
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonBelki, LabelPrety, SpeedButtonDobreBelki})
    w->setVisible(bars);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonPlaskie, LabelPlaskie, SpeedButtonDobreP})
    w->setVisible(planes);
  SpeedButtonDalej->setVisible(kind_ == ModelKind::Solid);
  // At the start a node file is the one thing that can be read; the later steps enable these
  // buttons one after another.
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonDobreW, SpeedButtonBelki, SpeedButtonDobreBelki,
                                                    SpeedButtonPlaskie, SpeedButtonDobreP, SpeedButtonDalej})
    w->setEnabled(false);

  GroupBoxModel = named(new QGroupBox(" Model ", this), "GroupBoxModel", {410, 236, 220, 180});
  // Builds one shift row and returns its button. The field and the arrows come back through
  // references to the member pointers, so each call has to name its own pair.
  auto row = [&](int y, const char* button, const char* caption, const char* editName, const char* upDownName,
                 NumericEdit*& edit, UpDown*& upDown) {
    QToolButton* b = namedSpeedButton(GroupBoxModel, button, caption, {6, y, 50, 22}, "Przesuwanie modelu");
    edit = named(new NumericEdit(GroupBoxModel), editName, {60, y, 80, 22});
    edit->setText("0,0 m");
    edit->setToolTip(utf8("Wartość przesunięcia modelu"));
    upDown = named(new UpDown(GroupBoxModel), upDownName, {140, y, 16, 22});
    return b;
  };
  SpeedButtonX = row(18, "SpeedButtonX", "Do X", "EditX", "UpDownX", EditX, UpDownX);
  SpeedButtonY = row(44, "SpeedButtonY", "Do Y", "EditY", "UpDownY", EditY, UpDownY);
  SpeedButtonZ = row(70, "SpeedButtonZ", "Do Z", "EditZ", "UpDownZ", EditZ, UpDownZ);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonY, EditY, UpDownY}) w->setVisible(yRow);
  LabelX = namedLabel(GroupBoxModel, "LabelX", {}, {6, 98, 210, 18});
  LabelY = namedLabel(GroupBoxModel, "LabelY", {}, {6, 116, 210, 18});
  LabelZ = namedLabel(GroupBoxModel, "LabelZ", {}, {6, 134, 210, 18});
  SpeedButton1 = namedSpeedButton(GroupBoxModel, "SpeedButton1", "Wsp./10", {6, 154, 70, 22},
                             "Zmiana jednostki współrzędnych");
  SpeedButton0_0 = namedSpeedButton(GroupBoxModel, "SpeedButton0_0", "0,0,0", {82, 154, 60, 22},
                               "Przesuwanie początku układu współrzędnych");
  // Hidden until nodeBarCheck lets the data through, as there is nothing to shift or measure
  // before that.
  GroupBoxModel->setVisible(false);

  SpeedButton8 = namedSpeedButton(this, "SpeedButton8", "?", {10, 424, 26, 26}, "Porada");
  connectHelpButton(SpeedButton8);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {460, 424, 80, 26});
  SpeedButtonAnuluj->setToolTip(utf8("Zamykanie okna bez dalszych działań"));
  ButtonOK = namedButton(this, "ButtonOK", "OK", {550, 424, 80, 26});
  ButtonOK->setToolTip(utf8("Utworzenie modelu"));
  ButtonOK->setEnabled(false);

  connect(SpeedButtonWezly, &QToolButton::clicked, this, [this] { SpeedButtonWezlyClick(); });
  connect(SpeedButtonBelki, &QToolButton::clicked, this, [this] { SpeedButtonBelkiClick(); });
  connect(SpeedButtonPlaskie, &QToolButton::clicked, this, [this] { SpeedButtonPlaskieClick(); });
  connect(SpeedButtonDobreW, &QToolButton::clicked, this, [this] { SpeedButtonDobreWClick(); });
  connect(SpeedButtonDobreBelki, &QToolButton::clicked, this, [this] { SpeedButtonDobreBelkiClick(); });
  connect(SpeedButtonDalej, &QToolButton::clicked, this, [this] { SpeedButtonDalejClick(); });
  connect(SpeedButtonX, &QToolButton::clicked, this, [this] { shiftClick(0); });
  connect(SpeedButtonY, &QToolButton::clicked, this, [this] { shiftClick(1); });
  connect(SpeedButtonZ, &QToolButton::clicked, this, [this] { shiftClick(2); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(SpeedButton0_0, &QToolButton::clicked, this, [this] { SpeedButton0_0Click(); });
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  // The field pointer is captured by value because the handler outlives this loop. Enter rewrites
  // the typed value in the common form with " m"; for other keys the filter alone does the work.
  for (NumericEdit* e : {EditX, EditY, EditZ})
    e->setKeyPressHandler([this, e](char& key) {
      if (!FilterNumericKey(kSignedRealKeys, key) || key != kEnterKey) return;
      e->setText(utf8(FormatReal(RealMode::Variable, 0, ParseReal(e->text().toStdString()), kVariableDecimals, format_) +
                      " m"));
    });
  // One click changes the field by 1, so "0,0 m" goes to 1 on up and to -1 on down. The model
  // itself does not move until the row's button is clicked.
  for (auto [u, e] : {std::pair{UpDownX, EditX}, std::pair{UpDownY, EditY}, std::pair{UpDownZ, EditZ}})
    u->setClickHandler([this, e](UpDownButton b) {
      const double v = ParseReal(e->text().toStdString()) + (b == UpDownButton::Up ? 1 : -1);
      e->setText(utf8(FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format_) + " m"));
    });
}

// Read at the moment of acceptance, so the choice can still be changed after a file is loaded.
// With neither of the first two checked the answer is version 6.
TextModelFormat TFormZtxt::format() const {
  return RadioButtonTexmod->isChecked() ? TextModelFormat::Texmod
         : RadioButton5x->isChecked()   ? TextModelFormat::Version5
                                        : TextModelFormat::Version6;
}

// Fills a list and its caption from a file. A file that cannot be read leaves the old list and
// caption in place, and the false result keeps the callers from enabling their accept button.
bool TFormZtxt::loadList(QListWidget* list, QLabel* caption, const char* word, const std::filesystem::path& path) {
  auto lines = readTextLines(path);
  if (!lines) {
    showError(ui_, lines.message());
    return false;
  }
  list->clear();
  for (const TextLine& line : *lines) list->addItem(utf8(line.text));
  // The first line is a comment and is not counted, so a file of 3 lines shows 2. The test for an
  // empty file keeps 0 - 1 from wrapping round to a huge unsigned number.
  caption->setText(utf8(word + std::to_string(lines->empty() ? 0 : lines->size() - 1)));
  // A failed plane test hides the node caption, so a new load has to show it again.
  caption->setVisible(true);
  return true;
}

// Turns the list back into numbered lines for the parsers, so what is parsed is what the user
// sees. Numbers start at 1 and include the comment line: a fault in the second node, on the file's
// third line, is reported as "wiersz 3".
static std::vector<TextLine> linesOf(const QListWidget* list) {
  std::vector<TextLine> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back({i + 1, list->item(i)->text().toStdString()});
  return lines;
}

// The file's folder becomes the starting place for the bar and plane file dialogs, and its name is
// kept for the parser's messages.
bool TFormZtxt::loadNodeFile(const std::filesystem::path& path) {
  if (!loadList(ListBoxWezly, LabelWezly, "Węzłów: ", path)) return false;
  nodeFolder_ = path.parent_path();
  nodeFileName_ = path.filename();
  SpeedButtonDobreW->setEnabled(true);
  return true;
}

bool TFormZtxt::loadBarFile(const std::filesystem::path& path) {
  if (!loadList(ListBoxPrety, LabelPrety, "Prętów: ", path)) return false;
  barFileName_ = path.filename();
  SpeedButtonDobreBelki->setEnabled(true);
  return true;
}

bool TFormZtxt::loadPlaneFile(const std::filesystem::path& path) {
  if (!loadList(ListBoxPlaskie, LabelPlaskie, "Płaskich: ", path)) return false;
  SpeedButtonDobreP->setEnabled(true);
  SpeedButtonDalej->setEnabled(false);
  SpeedButtonBelki->setEnabled(false);
  return true;
}

// With no file chosen the result is empty and the lists and buttons stay as they are.
void TFormZtxt::SpeedButtonWezlyClick() {
  if (auto path = pickFileToOpen({utf8("Pliki ze współrzędnymi węzłów"), "Pliki tekstowe (*.TXT *.txt)", startFolder_, {}, this}))
    loadNodeFile(*path);
}

void TFormZtxt::SpeedButtonBelkiClick() {
  if (auto path = pickFileToOpen({utf8("Pliki z opisem prętów"), "Pliki tekstowe (*.TXT *.txt)", nodeFolder_, {}, this}))
    loadBarFile(*path);
}

void TFormZtxt::SpeedButtonPlaskieClick() {
  if (auto path = pickFileToOpen({utf8("Pliki z opisem elementów płaskich"), "Pliki tekstowe (*.TXT *.txt)",
                                  nodeFolder_, {}, this}))
    loadPlaneFile(*path);
}

// Parses the listed nodes and opens the way to the elements. Bar kinds go straight on to the bar
// file dialog and surface kinds to the plane file dialog, so the call returns after that dialog is
// closed. A 3D object stops here and leaves the next file to the user.
void TFormZtxt::SpeedButtonDobreWClick() {
  // Cleared first so that a failed parse does not leave the nodes of an earlier file in import_.
  import_.geometry = {};
  auto read = parseNodeLines(linesOf(ListBoxWezly), format(), kind_ == ModelKind::SpaceFrame, nodeFileName_.string());
  if (!read) {
    showError(ui_, read.message());
    // The button stays locked until loadNodeFile enables it again, so nodes read in the wrong
    // format have to be loaded once more.
    SpeedButtonDobreW->setEnabled(false);
    return;
  }
  import_.geometry = std::move(*read);
  std::string caption = "Węzłów: ";
  // The parsed count replaces the line count: 1200 nodes with 16 direction points show as "Węzłów:
  // 1200/16", and without points the slash part is left out.
  caption += std::to_string(import_.geometry.nodes.size());
  if (!import_.geometry.points.empty()) {
    caption += '/';
    caption += std::to_string(import_.geometry.points.size());
  }
  LabelWezly->setText(utf8(caption));
  // Nodes that parse well can still be refused when the model kind is bound to a plane, so this
  // test comes before the step to the elements.
  if (auto refused = planeTestMessage(kind_, import_.geometry.nodes)) {
    showError(ui_, *refused);
    SpeedButtonDobreW->setEnabled(false);
    LabelWezly->setVisible(false);
    return;
  }
  if (!hasSurfaceElements(kind_)) {
    SpeedButtonBelki->setEnabled(true);
    SpeedButtonBelkiClick();
  } else if (kind_ != ModelKind::Solid) {
    SpeedButtonPlaskie->setEnabled(true);
    SpeedButtonPlaskieClick();
  } else {
    SpeedButtonDobreW->setEnabled(false);
    SpeedButtonBelki->setEnabled(true);
    SpeedButtonPlaskie->setEnabled(true);
  }
}

// Parses the listed bars. An error leaves the accept button enabled, unlike with nodes, so the
// user can change the format and try the same list again. Success locks it; a bar model then goes
// directly to nodeBarCheck, while a 3D object waits for Dalej.
void TFormZtxt::SpeedButtonDobreBelkiClick() {
  import_.bars = {};
  auto read = parseBarLines(linesOf(ListBoxPrety), format(), barFileName_.string());
  if (!read) {
    showError(ui_, read.message());
    return;
  }
  import_.bars = std::move(*read);
  LabelPrety->setText(utf8("Prętów: " + std::to_string(import_.bars.bars.size())));
  SpeedButtonDobreBelki->setEnabled(false);
  if (kind_ == ModelKind::Solid) {
    SpeedButtonPlaskie->setEnabled(true);
    SpeedButtonDalej->setEnabled(true);
    return;
  }
  nodeBarCheck();
}

// Ends the reading stage of a 3D object. The element file buttons are locked first, so they cannot
// be used to choose another file after the check.
void TFormZtxt::SpeedButtonDalejClick() {
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButtonDalej, SpeedButtonBelki, SpeedButtonPlaskie})
    w->setEnabled(false);
  nodeBarCheck();
}

// The gate between reading and OK. Too few nodes, such as one node with a bar from 1 to 2, end the
// dialog the way Anuluj does. Too many bring a warning and the import goes on.
void TFormZtxt::nodeBarCheck() {
  const NodeBarFit fit = checkNodesAgainstBars(import_);
  if (fit == NodeBarFit::TooFew) {
    showError(ui_, "Za mało węzłów");
    SpeedButtonAnulujClick();
    return;
  }
  if (fit == NodeBarFit::TooMany) showWarning(ui_, "Za dużo węzłów w stosunku", "do opisu elementów");
  showRanges(false);
  GroupBoxModel->setVisible(true);
  ButtonOK->setEnabled(true);
}

// Refreshes the three range labels from import_. After a move to the origin they come from
// originRangeLabel and all use the metre ending; otherwise X alone has it.
void TFormZtxt::showRanges(bool fromOrigin) {
  const auto& nodes = import_.geometry.nodes;
  auto label = fromOrigin ? originRangeLabel : rangeLabel;
  LabelX->setText(utf8(label('X', nodes, RangeEnd::Metres, format_)));
  LabelY->setText(utf8(label('Y', nodes, fromOrigin ? RangeEnd::Metres : RangeEnd::Bare, format_)));
  LabelZ->setText(utf8(label('Z', nodes, fromOrigin ? RangeEnd::Metres : RangeEnd::Bare, format_)));
}

// Moves the nodes along one axis: 0 is X, 1 is Y, 2 is Z. Keep to these values, since the label's
// letter is 'X' + axis. A range of 0 to 10 shifted by 2 becomes 2 to 12.
void TFormZtxt::shiftClick(int axis) {
  NumericEdit* edit = axis == 0 ? EditX : axis == 1 ? EditY : EditZ;
  QLabel* range = axis == 0 ? LabelX : axis == 1 ? LabelY : LabelZ;
  shiftImport(import_, axis, ParseReal(edit->text().toStdString()));
  range->setText(utf8(rangeLabel(static_cast<char>('X' + axis), import_.geometry.nodes,
                                 axis == 0 ? RangeEnd::Metres : RangeEnd::Bare, format_)));
  // Back to zero, so a second click on the button does not repeat the shift.
  edit->setText("0,0 m");
}

// Each click divides again, so two clicks give a hundredth of the values read.
void TFormZtxt::SpeedButton1Click() {
  divideImportByTen(import_);
  showRanges(false);
}

void TFormZtxt::SpeedButton0_0Click() {
  moveImportToOrigin(import_);
  showRanges(true);
}

// The starting folder is made current before the append, and an error in doing so is ignored. If
// the append fails, import_ is kept and the window stays open; after success it is emptied before
// closing.
void TFormZtxt::ButtonOKClick() {
  std::error_code ec;
  std::filesystem::current_path(startFolder_, ec);
  if (Status s = appendTextImport(state_.store, import_); !s) {
    showError(ui_, s.message());
    return;
  }
  import_ = {};
  closeWith(ModalResult::OK);
}

// Also the way out when nodeBarCheck finds too few nodes. A job whose header counts no nodes is
// treated as a new one, so leaving without a model marks its start as cancelled.
void TFormZtxt::SpeedButtonAnulujClick() {
  std::error_code ec;
  std::filesystem::current_path(startFolder_, ec);
  if (state_.store.header.nodeCount == 0) state_.StartCancelled = true;
  closeWith(ModalResult::Abort);
}

// Runs the dialog on the window's own editor state. Its result is dropped because the outcome is
// already there: the appended model after OK, or the cancelled start after Anuluj.
void ShowTextImportDialog(TFormDane& window, Settings& settings, UserInterface& ui) {
  TFormZtxt dialog(window.state, ui, &window);
  dialog.applyDialogColour(settings);
  auto topic = [&window](PrompterMode mode) { window.showPrompterTopic(mode, "Czytanie z plików"); };
  dialog.setHelpHandler([topic] { topic(PrompterMode::OnRequest); });
  // This has to come before showModalAt, which returns after the dialog is closed.
  if (QAction* item = window.menuItem(MenuItem::PokazSuflera); item && item->isChecked())
    topic(PrompterMode::Automatic);
  (void)dialog.showModalAt(window.dialogPlace);
}

}  // namespace tarvo
