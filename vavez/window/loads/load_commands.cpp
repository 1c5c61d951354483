/*
 * Builds the loads panel of the main window and routes clicks on its buttons, on the main buttons
 * for loads and masses and on menu items to service slots held in the editor state. The
 * constructor makes the widgets first and connects them afterwards. A typical handler looks at the
 * current scheme record, lets a slot prepare or start something, then opens a popup menu at the
 * cursor. Slots are tested before the call, so an unset one makes a click do less instead of
 * failing. The visibility of the number stepper doubles as the mark that a scheme is being
 * reviewed.
 */
#include "vavez/window/loads/load_commands.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "jobfiles/bound_files.h"
#include "jobfiles/scheme_table.h"
#include "platform/widgets/colours.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/popup_menu.h"
#include "vavez/window/main_window.h"

namespace tarvo {

namespace {


// Vertical layout in pixels: the stepper starts at 4 and is 24 high, so it ends at 28, and the
// button column starting at 32 leaves a gap of 4 below it.
constexpr int kStepperTop = 4;
constexpr int kFirstButtonTop = 32;

bool holds(const TLoadSchemeRec& r, LoadKind kind) { return r.hasLoadKind(kind); }

void setCaptionColour(QWidget* w, const QColor& colour) { setActiveCaptionColour(w, colour); }

// What a numbered item of the loads menu's show submenus carries: the number
// its filler stored as the item's data, and its caption.
SchemeMenuItem schemeMenuItemOf(const QAction& item) {
  SchemeMenuItem out;
  bool isNumber = false;
  const int n = item.data().toInt(&isNumber);
  // The conversion flag, not the value, decides whether there is a number: toInt also returns 0 on
  // failure, and 0 may be a real number. An item without numeric data still passes on its caption.
  if (item.data().isValid() && isNumber) out.number = n;
  out.caption = item.text().toStdString();
  return out;
}

}  // namespace

// The form becomes the QObject parent and so deletes this object. Its panel, stepper, main
// buttons, menus and menu items must already exist, because both calls below use them. The order
// of the two calls matters, since connectItems attaches to buttons that buildPanel creates.
LoadCommands::LoadCommands(TFormDane& form, UserInterface& ui)
    : QObject(&form), form_(form), state_(form.state), ui_(ui) {
  buildPanel();
  connectItems();
}

void LoadCommands::buildPanel() {
  QFrame* panel = form_.PanelObc;
  // Without automatic filling a child frame does not paint its Window colour, and the palette
  // change below would not show.
  panel->setAutoFillBackground(true);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, clInfoBk);
  panel->setPalette(palette);
  // A raised inner bevel inside a lowered outer one.
  panel->setFrameShape(QFrame::Panel);
  panel->setFrameShadow(QFrame::Raised);
  panel->setLineWidth(1);
  panel->setMidLineWidth(1);

  LabelNrObc = new QLabel("Nr:", panel);
  LabelNrObc->setObjectName("LabelNrObc");
  QFont bold = LabelNrObc->font();
  bold.setBold(true);
  LabelNrObc->setFont(bold);
  setCaptionColour(LabelNrObc, clGreen);
  // Label and stepper start hidden, which makes schemeReview() false until the stepper is shown
  // elsewhere.
  LabelNrObc->hide();
  form_.UpDownNrObc->setRange(-500, 500);
  form_.UpDownNrObc->setToolTip("Zmiana numeru schematu");
  form_.UpDownNrObc->hide();

  // A row names the member that receives the button through a pointer to member, so one loop can
  // create the buttons and still fill separately named fields. A new button needs its row here and
  // also an entry in the array of layOutPanel, which sets the vertical order.
  struct Row {
    QToolButton* LoadCommands::*button;
    const char* name;
    const char* caption;
    const char* hint;
  };
  static const Row kRows[] = {
      {&LoadCommands::SpeedButtonNowy, "SpeedButtonNowy", "Nowy", "Nowy schemat"},
      {&LoadCommands::SpeedButtonOpisObc, "SpeedButtonOpisObc", "Opis obc.", "Słowny opis schematu"},
      {&LoadCommands::SpeedButtonCW, "SpeedButtonCW", "Ciężar", "Obciążenie ciężarem własnym"},
      {&LoadCommands::SpeedButtonSilyS, "SpeedButtonSilyS", "Siły węzłowe", ""},
      {&LoadCommands::SpeedButtonSilyL, "SpeedButtonSilyL", "Siły liniowe", "Siły rozłożone liniowo"},
      {&LoadCommands::SpeedButtonCis, "SpeedButtonCis", "Ciśnienia", "Obciążenia powierzchniowe"},
      {&LoadCommands::SpeedButtonObc, "SpeedButtonObc", "M", "Pełny zakres obciążeń"},
      {&LoadCommands::SpeedButtonTermika, "SpeedButtonTermika", "Termika", "Obciążenia polem temperatur i różnicami "},
      {&LoadCommands::SpeedButtonSkurcz, "SpeedButtonSkurcz", "Skurcz", "Skurcz technologiczny"},
      {&LoadCommands::SpeedButtonMont, "SpeedButtonMont", "Montażowe", "Naciągi wstępne i niedokładności"},
      {&LoadCommands::SpeedButtonPrzem, "SpeedButtonPrzem", "Przemiesz.", "Przemieszczenia wstępne podpór"},
      {&LoadCommands::SpeedButtonObroty, "SpeedButtonObroty", "Obroty", "Obciążenie siłami masowymi w ruchu obrotowym"},
      {&LoadCommands::SpeedButtonTakieS, "SpeedButtonTakieS", "Takie samo", ""},
  };
  // The panel is the parent of the buttons and deletes them, so the members filled here are plain
  // non-owning pointers. The texts go through fromUtf8 because they contain Polish letters.
  for (const Row& row : kRows) {
    auto* b = new QToolButton(panel);
    b->setObjectName(row.name);
    b->setText(QString::fromUtf8(row.caption));
    b->setToolTip(QString::fromUtf8(row.hint));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    QFont font = b->font();
    font.setPixelSize(15);
    font.setUnderline(true);
    b->setFont(font);
    setCaptionColour(b, clBlue);
    this->*row.button = b;
  }
  // "M" stays down until clicked again: more load kinds are offered meanwhile.
  SpeedButtonObc->setCheckable(true);
  // The font is taken from the finished button, so the size of 15 pixels set in the loop is kept
  // while the underline is replaced by bold.
  QFont mFont = SpeedButtonObc->font();
  mFont.setBold(true);
  mFont.setUnderline(false);
  SpeedButtonObc->setFont(mFont);
  setCaptionColour(SpeedButtonObc, clRed);
  ButtonKoniecObc = new QPushButton(QString::fromUtf8("Koniec obc."), panel);
  ButtonKoniecObc->setObjectName("ButtonKoniecObc");
  ButtonKoniecObc->setToolTip(QString::fromUtf8("Koniec zadawania/przeglądania obciążenia"));
  ButtonKoniecObc->setFont(bold);
  // The filter lets Escape end the load editing while this button has the focus; see eventFilter.
  ButtonKoniecObc->installEventFilter(this);
  // This first layout uses whatever size the panel has now. showLoadsPanel repeats it once the
  // panel has taken its real geometry.
  layOutPanel();
}

void LoadCommands::layOutPanel() {
  QFrame* panel = form_.PanelObc;
  // The stepper follows the label, whose text grows with the number.
  LabelNrObc->move(6, kStepperTop + 3);
  // The label must be resized to its text before its right edge is read. QRect::right() is left +
  // width - 1, so a label 20 wide at 6 gives 25 + 6 = 31 and the minimum of 36 applies, while one
  // 40 wide gives 45 + 6 = 51.
  LabelNrObc->adjustSize();
  const int stepperLeft = std::max(36, LabelNrObc->geometry().right() + 6);
  form_.UpDownNrObc->setGeometry(stepperLeft, kStepperTop, 64, 24);
  const QToolButton* buttons[] = {SpeedButtonNowy,   SpeedButtonOpisObc, SpeedButtonCW,      SpeedButtonSilyS,
                                  SpeedButtonSilyL,  SpeedButtonCis,     SpeedButtonObc,     SpeedButtonTermika,
                                  SpeedButtonSkurcz, SpeedButtonMont,    SpeedButtonPrzem,   SpeedButtonObroty,
                                  SpeedButtonTakieS};
  // The extra one stands for ButtonKoniecObc, which is placed after the loop because it has
  // another type and takes the full step as its height.
  const int count = static_cast<int>(std::size(buttons)) + 1;
  // The height left below the stepper, less a margin of 6, is shared equally by 14 buttons. A
  // panel 400 high gives (400 - 32 - 6) / 14 = 25, so the tool buttons are 23 high with gaps of 2.
  // At a height of 318 the division gives exactly 20, and below that the step stays at 20.
  const int step = std::max(20, (panel->height() - kFirstButtonTop - 6) / count);
  int top = kFirstButtonTop;
  for (const QToolButton* b : buttons) {
    const_cast<QToolButton*>(b)->setGeometry(6, top, panel->width() - 12, step - 2);
    top += step;
  }
  ButtonKoniecObc->setGeometry(6, top, panel->width() - 12, step);
}

// Escape on the focused end button acts like a click on it. The key is consumed even when the slot
// is unset, so it does not travel on to the parent widgets.
bool LoadCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ButtonKoniecObc && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    if (state_.loadServices.EndLoadEditing) state_.loadServices.EndLoadEditing();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void LoadCommands::showLoadsPanel(bool shown) {
  QFrame* panel = form_.PanelObc;
  if (shown) {
    // The panel covers exactly the area of the main button group. The geometry has to be set
    // before layOutPanel, which divides the panel's height and width among the buttons.
    panel->setGeometry(form_.GroupBoxGlowne->geometry());
    layOutPanel();
    refreshOperationButtons();
    panel->raise();
  }
  panel->setVisible(shown);
  // The copy holds no open scheme: it is not brought back over one, which
  // would leave the scheme's loads and its record of them apart.
  if (shown) form_.mainButton(MainButton::Recover)->setEnabled(false);
}

// isVisibleTo asks whether the stepper would be seen if the panel were, so the answer does not
// depend on the panel itself being on screen. Code that hides or shows the stepper therefore also
// switches the review mode that LabelSilyObrClick and LabelTakieSClick test.
bool LoadCommands::schemeReview() const { return form_.UpDownNrObc->isVisibleTo(form_.PanelObc); }


// An unknown menu name opens nothing. Callers fill or adjust the menu first, since it pops up
// straight away at the mouse position.
void LoadCommands::openMenu(const char* menuName) {
  if (QMenu* menu = form_.popupMenu(menuName)) popupMenuAt(*menu, QCursor::pos());
}

// A job marked read-only gets the composition display and nothing else, with Panel1 left as it is.
// Otherwise a job without schemes goes directly to scheme 1, and one that has schemes gets the
// menu.
void LoadCommands::LabelObciazeniaClick() {
  const TJobHeaderRec& h = state_.store.header;
  if (h.readOnly != 0) {
    if (state_.selectionServices.ShowSchemeComposition) state_.selectionServices.ShowSchemeComposition();
    return;
  }
  form_.Panel1->hide();
  if (h.schemeCount <= 0) {
    if (state_.loadServices.SelectScheme) state_.loadServices.SelectScheme(1, true);
    return;
  }
  // The menu is built before the current scheme is tested, because building it can end with a
  // scheme opened. CurrentScheme is then no longer 0 and the popup stays closed.
  if (state_.loadServices.BuildLoadsMenu) state_.loadServices.BuildLoadsMenu();
  // A job whose scheme file is gone opens its first scheme instead.
  if (state_.data.CurrentScheme == 0) openMenu("PopupMenuObc");
}

void LoadCommands::NowySchematObcClick() {
  // Scheme numbers start at 1, so the new scheme takes the number after the last one: with 3
  // schemes in the header, number 4 is selected. The second argument is true, as for the first
  // scheme of an empty job.
  if (state_.loadServices.SelectScheme) state_.loadServices.SelectScheme(state_.store.header.schemeCount + 1, true);
}

void LoadCommands::LabelSilySClick() {
  // This slot returns a bool, and false means that the menu is not to be opened. When the slot is
  // unset the menu opens without preparation.
  if (state_.loadServices.ShowNodalForcesMenu && !state_.loadServices.ShowNodalForcesMenu()) return;
  openMenu("PopupMenuSilyS");
}

void LoadCommands::LabelCisClick() {
  // Pressure is entered in model kind 6 only; elsewhere the button starts nothing.
  if (state_.store.header.kind() == ModelKind::SpaceFrame && state_.loadServices.StartPressureLoad) state_.loadServices.StartPressureLoad();
}

void LoadCommands::LabelTermikaClick() {
  if (state_.loadServices.ShowThermalMenu) state_.loadServices.ShowThermalMenu();
  openMenu("PopupMenuTermika");
}

// The menu appears if the scheme already holds shrinkage of bars or of plates. With neither
// present there is nothing to choose from, and entry starts at once. LabelMontClick follows the
// same pattern for tensioning.
void LoadCommands::LabelSkurczClick() {
  const TLoadSchemeRec& r = state_.scheme.CurrentSchemeRecord;
  if (holds(r, LoadKind::BarShrinkage) || holds(r, LoadKind::PlateShrinkage)) {
    if (state_.loadServices.ShowShrinkageMenu) state_.loadServices.ShowShrinkageMenu();
    openMenu("PopupMenuSkurcz");
  } else if (state_.loadServices.StartShrinkage) {
    state_.loadServices.StartShrinkage();
  }
}

void LoadCommands::LabelMontClick() {
  if (holds(state_.scheme.CurrentSchemeRecord, LoadKind::Tensioning)) {
    if (state_.loadServices.ShowTensioningMenu) state_.loadServices.ShowTensioningMenu();
    openMenu("PopupMenuMont");
  } else if (state_.loadServices.StartTensioning) {
    state_.loadServices.StartTensioning();
  }
}

void LoadCommands::LabelPrzemClick() {
  if (state_.loadServices.ShowDisplacementMenu) state_.loadServices.ShowDisplacementMenu();
  openMenu("PopupMenuPrzem");
}

// One button serves two kinds of load. Moving forces, or forces marked as coming from a file, take
// precedence and lead to their own menu; otherwise the click concerns the rotation load.
void LoadCommands::LabelSilyObrClick() {
  const TLoadSchemeRec& r = state_.scheme.CurrentSchemeRecord;
  if (holds(r, LoadKind::MovingForces) || r.forcesFromFile != 0) {
    if (state_.loadServices.ShowMovingForcesMenu) state_.loadServices.ShowMovingForcesMenu();
    openMenu("PopupMenuRuchome");
    return;
  }
  // The flag is raised before the branches, so it is set whether the editor opens directly or the
  // menu is shown first.
  state_.flags.RotationLoadPending = true;
  // Both values at zero mean that no rotation load has been entered, and the editor is called with
  // 1. If either is nonzero, a reviewed scheme calls it with 0, and a scheme open for editing gets
  // the menu instead.
  if (r.rotationSpeed == 0 && r.angularAcceleration == 0) {
    if (state_.loadServices.EditRotationLoad) state_.loadServices.EditRotationLoad(1);
  } else if (schemeReview()) {
    if (state_.loadServices.EditRotationLoad) state_.loadServices.EditRotationLoad(0);
  } else {
    openMenu("PopupMenuObrot");
  }
}

void LoadCommands::LabelTakieSClick() {
  // The current caption decides what the click does, so changing the button's text elsewhere
  // changes its action. The comparison is exact: text other than "Struktura" falls through to the
  // review test and then to the list of schemes to copy from.
  const QString caption = SpeedButtonTakieS->text();
  if (caption == "Struktura") {
    if (state_.propertyServices.BuildVariableStructureMenu) state_.propertyServices.BuildVariableStructureMenu();
    openMenu("PopupMenuPodpObc");
  } else if (schemeReview()) {
    // The viewed scheme is opened for editing.
    form_.UpDownNrObc->hide();
    LabelNrObc->hide();
    // The stepper is already hidden here, so schemeReview() is false by the time SelectScheme
    // runs. The same scheme number is selected again, this time with false as the second argument,
    // after browse mode and the prompt have been reset.
    state_.scheme.BrowseMode = false;
    state_.pick.CurrentPrompt.clear();
    if (state_.loadServices.SelectScheme) state_.loadServices.SelectScheme(state_.data.CurrentScheme, false);
  } else {
    fillSameAsSchemeMenu();
    openMenu("PopupMenuStareObc");
  }
}

void LoadCommands::fillSameAsSchemeMenu() {
  QMenu* menu = form_.popupMenu("PopupMenuStareObc");
  // Clearing comes before the read, so a failed read or an empty table leaves an empty menu rather
  // than entries of an earlier state. It also deletes the old actions that the menu owns, together
  // with their connections.
  menu->clear();
  auto table = readSchemeTable(state_.store.job, state_.store.header);
  if (!table) {
    showError(ui_, table.message());
    return;
  }
  if (table->blocks.empty()) return;
  const std::vector<TLoadSchemeRec>& schemes = table->blocks.front();
  // Two limits apply: the base count and the number of records actually in the first block. With a
  // count of 5 and 3 records, 3 items are made.
  for (std::size_t i = 0; i < table->baseCount && i < schemes.size(); ++i) {
    const TLoadSchemeRec& r = schemes[i];
    // The caption joins the number, an optional group and the name with dots. The second scheme,
    // in group 3 and named "Snow", becomes "2.3.Snow"; with group 0 it is "2.Snow".
    std::string caption = std::to_string(i + 1) + ".";
    if (r.group != 0) caption += std::to_string(r.group) + ".";
    caption += r.name;
    QAction* item = menu->addAction(QString::fromStdString(caption));
    item->setEnabled(static_cast<bool>(state_.loadServices.CopySchemeLoads));
    const int scheme = static_cast<int>(i + 1);
    item->setData(scheme);
    // The lambda copies the scheme number, because the table and its records are gone by the time
    // the item is clicked.
    connect(item, &QAction::triggered, this, [this, scheme] {
      if (state_.loadServices.CopySchemeLoads) state_.loadServices.CopySchemeLoads(scheme);
    });
  }
}

// With both rotation values at zero, the next click on the rotation button goes straight to the
// editor. The name of the scheme is cleared as well, and the window title returns to the plain
// main caption.
void LoadCommands::UsunObrClick() {
  TLoadSchemeRec& r = state_.scheme.CurrentSchemeRecord;
  r.rotationSpeed = 0;
  r.angularAcceleration = 0;
  r.name.clear();
  // "Koniec obc." writes only a scheme marked changed.
  state_.scheme.SchemeChanged = true;
  state_.store.setModelChanged();
  if (state_.loadServices.RefreshLoadKindButtons) state_.loadServices.RefreshLoadKindButtons();
  form_.setWindowTitle(form_.MainCaption);
  form_.RedrawModel();
}

void LoadCommands::PokazToryClick() {
  QAction* item = form_.menuItem(MenuItem::PokazTory);
  // The item has already turned when this runs. On switching on, the first moving load is read
  // before the display flag is set, so the redraw finds a current load. If the read fails, the
  // check mark is taken back and the display flag keeps its former value.
  if (item->isChecked()) {
    auto first = state_.store.job.readFirstRequired(files::kDRU, 1);
    if (!first) {
      item->setChecked(false);
      showError(ui_, first.message());
      return;
    }
    state_.loads.CurrentMovingLoad = first->front();
  }
  // Switching off needs no file access and reaches this line directly; CurrentMovingLoad keeps its
  // last value.
  state_.display.PokazTory = item->isChecked();
  form_.RedrawModel();
}

void LoadCommands::ObrocUkladClick() {
  // StartBarSystemRotation receives no arguments, so the state that says the rotation concerns the
  // load axes is set before it is called.
  state_.flags.LoadAxesRotationPending = true;
  state_.overlays.SectionOrientationShown = true;
  if (state_.loadServices.SetLoadsToolbarState) state_.loadServices.SetLoadsToolbarState(0);
  if (state_.geometryServices.StartBarSystemRotation) state_.geometryServices.StartBarSystemRotation();
}

void LoadCommands::LinieTerClick() {
  // Only these kinds have edges to show.
  const TLoadSchemeRec& r = state_.scheme.CurrentSchemeRecord;
  if (holds(r, LoadKind::NodeTemperatures) || holds(r, LoadKind::PlateTemperatureIncrements)) form_.RedrawModel();
}

void LoadCommands::DodajSiatkeClick(MenuItem itemName) {
  // One flag serves both mesh items. The check mark is set from the flag and not the reverse, so
  // an item whose mark was out of step with the flag is brought into line when it is clicked.
  state_.loads.meshShown = !state_.loads.meshShown;
  form_.menuItem(itemName)->setChecked(state_.loads.meshShown);
  form_.RedrawModel();
}

// The mode is passed on unchanged, 0 for editing and 1 for deleting. The record decides which
// routine gets it: moving forces if the scheme holds them, field forces otherwise.
void LoadCommands::RuchomeChoiceClick(int mode) {
  if (holds(state_.scheme.CurrentSchemeRecord, LoadKind::MovingForces)) {
    if (state_.loadServices.StartDeleteMovingForces) state_.loadServices.StartDeleteMovingForces(mode);
  } else if (state_.loadServices.StartDeleteFieldForces) {
    state_.loadServices.StartDeleteFieldForces(mode);
  }
}

void LoadCommands::SpeedButtonMasyClick() {
  if (state_.loadServices.ShowMassesMenu) state_.loadServices.ShowMassesMenu();
  openMenu("PopupMenuMasy");
}

void LoadCommands::PokazMasyClick(MenuItem triggeredItem) {
  // The triggered item has already turned; the other one turns as well.
  QAction* shown = form_.menuItem(MenuItem::PokazMasy);
  QAction* icons = form_.menuItem(MenuItem::IkonyMas);
  QAction* other = triggeredItem == MenuItem::PokazMasy ? icons : shown;
  // setChecked does not emit triggered, the signal these handlers are connected to, so turning the
  // other item does not call this method again.
  other->setChecked(!other->isChecked());
  state_.display.PokazMasy = shown->isChecked();
  std::vector<TMassRec>& masses = state_.scheme.ConcentratedMasses;
  if (shown->isChecked()) {
    // The file is read when the list in memory is empty, so masses already held there are not
    // overwritten. A job without the file shows nothing and reports no error.
    if (masses.empty() && state_.store.job.exists("MAS")) {
      auto read = state_.store.job.readAll(files::kMAS);
      if (read)
        masses = std::move(*read);
      else
        showError(ui_, read.message());
    }
  } else {
    // The list stays while the masses are shown, so every later redraw
    // still draws them.
    masses.clear();
  }
  form_.RedrawModel();
}

void LoadCommands::connectItems() {
  // Items missing from the form are skipped here, while the main buttons and the panel buttons are
  // taken as present.
  const auto on = [this](MenuItem name, auto handler) {
    if (QAction* item = form_.menuItem(name)) connect(item, &QAction::triggered, this, handler);
  };
  const auto button = [this](QAbstractButton* b, auto handler) { connect(b, &QAbstractButton::clicked, this, handler); };
  // The returned handler keeps a pointer to the slot member and looks the function up at the
  // moment of the click. A service installed or replaced after this connection is therefore still
  // the one that runs.
  const auto slot = [this](std::function<void()> LoadServices::*p) {
    return [this, p] {
      if (state_.loadServices.*p) (state_.loadServices.*p)();
    };
  };
  form_.mainButton(MainButton::Loads)->setToolTip(QString::fromUtf8("Zadawanie i modyfikacja obciążeń"));
  form_.mainButton(MainButton::Masses)->setToolTip(QString::fromUtf8("Zadawanie i modyfikacja mas skupionych"));
  button(form_.mainButton(MainButton::Loads), [this] { LabelObciazeniaClick(); });
  button(form_.mainButton(MainButton::Masses), [this] { SpeedButtonMasyClick(); });
  button(SpeedButtonNowy, slot(&LoadServices::NewScheme));
  button(SpeedButtonOpisObc, slot(&LoadServices::EditSchemeDescription));
  button(SpeedButtonCW, slot(&LoadServices::EditSelfWeight));
  button(SpeedButtonSilyS, [this] { LabelSilySClick(); });
  button(SpeedButtonSilyL, [this] {
    if (state_.loadServices.ShowLineLoadsMenu) state_.loadServices.ShowLineLoadsMenu();
    openMenu("PopupMenuSilyL");
  });
  button(SpeedButtonCis, [this] { LabelCisClick(); });
  // Qt has already switched the checkable button when clicked arrives, so the refresh sees its new
  // state.
  button(SpeedButtonObc, slot(&LoadServices::RefreshLoadKindButtons));
  button(SpeedButtonTermika, [this] { LabelTermikaClick(); });
  button(SpeedButtonSkurcz, [this] { LabelSkurczClick(); });
  button(SpeedButtonMont, [this] { LabelMontClick(); });
  button(SpeedButtonPrzem, [this] { LabelPrzemClick(); });
  button(SpeedButtonObroty, [this] { LabelSilyObrClick(); });
  button(SpeedButtonTakieS, [this] { LabelTakieSClick(); });
  button(ButtonKoniecObc, slot(&LoadServices::EndLoadEditing));

  on(MenuItem::NowySchematObc, [this] { NowySchematObcClick(); });
  on(MenuItem::PokazTory, [this] { PokazToryClick(); });
  on(MenuItem::ObrocUklad, [this] { ObrocUkladClick(); });
  on(MenuItem::UsunObr, [this] { UsunObrClick(); });
  for (MenuItem name :
       {MenuItem::StronaPlus, MenuItem::StronaMinus, MenuItem::KoloryTer, MenuItem::SlupkiTer, MenuItem::WektoryTer,
        MenuItem::KolorySkurcz, MenuItem::SlupkiSkurcz, MenuItem::BrzegiSkurcz, MenuItem::WektorySkurcz})
    on(name, [this] { form_.RedrawModel(); });
  on(MenuItem::LinieTer, [this] { LinieTerClick(); });
  on(MenuItem::DodajSiatkeT, [this] { DodajSiatkeClick(MenuItem::DodajSiatkeT); });
  on(MenuItem::DodajSiatkeSkurcz, [this] { DodajSiatkeClick(MenuItem::DodajSiatkeSkurcz); });
  on(MenuItem::EdytujRuch, [this] { RuchomeChoiceClick(0); });
  on(MenuItem::UsunRuch, [this] { RuchomeChoiceClick(1); });
  on(MenuItem::PokazMasy, [this] { PokazMasyClick(MenuItem::PokazMasy); });
  on(MenuItem::IkonyMas, [this] { PokazMasyClick(MenuItem::IkonyMas); });
  // The loads subsystem fills these two submenus with numbered items; each
  // one it adds runs the show routine with the item.
  const auto numbered = [this](MenuItem name, std::function<void(const SchemeMenuItem&)> SelectionServices::*routine) {
    const QAction* item = form_.menuItem(name);
    if (!item || !item->menu()) return;
    // The connection is to the submenu, not to its items, so items added or replaced later are
    // covered without connecting them again.
    connect(item->menu(), &QMenu::triggered, this, [this, routine](QAction* chosen) {
      if (chosen && state_.selectionServices.*routine) (state_.selectionServices.*routine)(schemeMenuItemOf(*chosen));
    });
  };
  numbered(MenuItem::PokazObc, &SelectionServices::ShowSchemeLoads);
  numbered(MenuItem::PokazRozlozone, &SelectionServices::StartSchemeNumberReadout);

  // Items run by the window that still need a slot of the load subsystem.
  const auto gate = [this] {
    form_.menuItem(MenuItem::NowySchematObc)->setEnabled(static_cast<bool>(state_.loadServices.SelectScheme));
    form_.menuItem(MenuItem::ObrocUklad)->setEnabled(static_cast<bool>(state_.geometryServices.StartBarSystemRotation));
    const bool pick = state_.loadServices.StartDeleteMovingForces || state_.loadServices.StartDeleteFieldForces;
    form_.menuItem(MenuItem::EdytujRuch)->setEnabled(pick);
    form_.menuItem(MenuItem::UsunRuch)->setEnabled(pick);
  };
  // The gate runs once now and again whenever one of the three menus is about to open, so an item
  // becomes available after its service has been installed.
  gate();
  for (const char* menu : {"PopupMenuObc", "PopupMenuSilyL", "PopupMenuRuchome"})
    connect(form_.popupMenu(menu), &QMenu::aboutToShow, this, gate);
}

// Call it once per window: each call creates another set of buttons and connects the same menu
// items again. The pointer in the form is assigned after the constructor has finished, so it is
// not yet set while the panel is being built.
LoadCommands& installLoadCommands(TFormDane& form, UserInterface& ui) {
  form.loadCommands = new LoadCommands(form, ui);
  return *form.loadCommands;
}

}  // namespace tarvo
