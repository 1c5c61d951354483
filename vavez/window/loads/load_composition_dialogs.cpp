/*
 * Builds two dialogs about load schemes. The first displays the composition of a scheme: which
 * load kinds it has, their sums along X, Y and Z with totals, and an optional list of factors; its
 * fields cannot be edited. The second lists schemes, lets their names be changed and collects
 * label choices. It works on its own copy of the entries, and the index of the chosen row ties the
 * list, the name field and that copy together. Small helpers at the top create the named child
 * widgets, which Qt deletes along with their parents.
 */
#include "vavez/window/loads/load_composition_dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/core/number_text.h"
#include "common/ui/numeric_keys.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/numeric_edit.h"

namespace tarvo {

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry) {
  return named(new QCheckBox(utf8(caption), parent), name, geometry);
}
QRadioButton* radio(QWidget* parent, const char* name, std::string_view caption, const QRect& geometry) {
  return named(new QRadioButton(utf8(caption), parent), name, geometry);
}
// The button does nothing by itself. The dialog supplies the action through setHelpHandler and
// links the two with connectHelpButton.
QToolButton* helpButton(QWidget* parent, const QRect& geometry) {
  auto* b = named(new QToolButton(parent), "SpeedButtonHelp", geometry);
  b->setText("?");
  b->setToolTip("Porada");
  return b;
}
// A sunken box 2 pixels high looks like a separating line, and a taller one like a frame around
// buttons, so both uses share this helper.
QFrame* bevel(QWidget* parent, const char* name, const QRect& geometry) {
  auto* f = named(new QFrame(parent), name, geometry);
  f->setFrameShape(QFrame::Box);
  f->setFrameShadow(QFrame::Sunken);
  return f;
}

}  // namespace

// "Obciążenie w zadaniu nieliniowym"

TFormListaObc::TFormListaObc(const DialogContext& context, const SchemeComposition& c, const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context) {
  setObjectName("FormListaObc");
  setWindowTitle(QString::fromUtf8("Obciążenie w zadaniu nieliniowym"));
  if (context.settings) applyDialogColour(*context.settings);
  constexpr int kListWidth = 96;
  // The group ends at 408 and the list column runs from 416 to 512, which with a margin of 8 makes
  // 520. The value is not constant because the window gets narrower when the list is hidden.
  int width = 520;
  Label2 = namedLabel(this, "Label2", c.variantLine, {8, 8, 400, 18});
  EditOpis = namedEdit(this, "EditOpis", {8, 30, 400, 24}, c.schemeName);
  EditOpis->setReadOnly(true);
  GroupBox1 = named(new QGroupBox(utf8(" Rodzaje obciążenia "), this), "GroupBox1", {8, 60, 400, 236});
  for (auto [caption, x] : {std::pair{"X", 150}, {"Y", 232}, {"Z", 314}})
    namedLabel(GroupBox1, "", caption, {x, 16, 80, 16});
  // The order of the rows is fixed by the data: row r shows c.kinds[r] and c.sums[r], so rows may
  // not be swapped here alone.
  const struct {
    const char *box, *caption, *hint, *x, *y, *z;
  } rows[] = {
      {"CheckBoxCW", "Ciężar własny", "Suma obciążeń wywołanych ciężarem własnym", "EditCWx", "EditCWY", "EditCWZ"},
      {"CheckBoxSs", "Siły skupione", "Suma obciążeń wywołanych siłami skupionymi", "EditSsX", "EditSsY", "EditSsZ"},
      {"CheckBoxSl", "Siły liniowe", "Suma obciążeń wywołanych siłami liniowymi", "EditSlX", "EditSlY", "EditSlZ"},
      {"CheckBoxSc", "Obc.ciągłe", "Suma obciążeń wywołanych siłami rozłożonymi powierzchniowo", "EditScX",
       "EditScY", "EditScZ"},
  };
  for (std::size_t r = 0; r < 4; ++r) {
    // The rows start at 36, 64, 92 and 120, which leaves the totals at 152 a little apart from
    // them.
    const int top = 36 + 28 * static_cast<int>(r);
    rowBoxes[r] = checkBox(GroupBox1, rows[r].box, rows[r].caption, {8, top, 136, 22});
    // One flag both checks the box and makes it visible, so a kind that is absent shows no box at
    // all. The box is disabled because it reports a fact and is not a choice. The three sum fields
    // of the row stay in place either way.
    rowBoxes[r]->setChecked(c.kinds[r]);
    rowBoxes[r]->setVisible(c.kinds[r]);
    rowBoxes[r]->setEnabled(false);
    const char* names[] = {rows[r].x, rows[r].y, rows[r].z};
    for (std::size_t k = 0; k < 3; ++k) {
      // The fields start at 150, 232 and 314, the same positions as the X, Y and Z headings above
      // them.
      QLineEdit* e = namedEdit(GroupBox1, names[k], {150 + 82 * static_cast<int>(k), top, 80, 22});
      e->setReadOnly(true);
      e->setToolTip(utf8(rows[r].hint));
      sumEdits[r][k] = e;
    }
  }
  LabelSumy = namedLabel(GroupBox1, "LabelSumy", "Sumy", {8, 152, 136, 22});
  const char* totals[] = {"EditSumax", "EditSumaY", "EditSumaZ"};
  for (std::size_t k = 0; k < 3; ++k) {
    QLineEdit* e = namedEdit(GroupBox1, totals[k], {150 + 82 * static_cast<int>(k), 152, 80, 22});
    e->setReadOnly(true);
    e->setToolTip(QString::fromUtf8("Całkowita suma obciążeń"));
    // Row 4 of the array holds the totals, after the four rows of load kinds.
    sumEdits[4][k] = e;
  }
  // Kinds 4 to 7 have no sums and are shown as boxes alone, in one line starting at 8, 104, 200
  // and 296. The names, captions and member pointers below are matched to them by position.
  const bool other[] = {c.kinds[4], c.kinds[5], c.kinds[6], c.kinds[7]};
  const char* otherNames[] = {"CheckBoxT", "CheckBoxSk", "CheckBoxMo", "CheckBoxW"};
  const char* otherCaptions[] = {"Termiczne", "Skurczowe", "Montażowe", "Przem.wstęne"};
  QCheckBox** otherBoxes[] = {&CheckBoxT, &CheckBoxSk, &CheckBoxMo, &CheckBoxW};
  for (std::size_t k = 0; k < 4; ++k) {
    *otherBoxes[k] = checkBox(GroupBox1, otherNames[k], otherCaptions[k], {8 + 96 * static_cast<int>(k), 196, 94, 22});
    (*otherBoxes[k])->setChecked(other[k]);
    (*otherBoxes[k])->setVisible(other[k]);
    (*otherBoxes[k])->setEnabled(false);
  }
  // Without sums the fields stay blank, which keeps missing values distinct from sums of zero.
  if (!c.sums.empty()) {
    std::array<double, 3> total{};
    // If fewer than four rows are supplied, the remaining fields stay empty and add nothing to the
    // totals.
    for (std::size_t r = 0; r < 4 && r < c.sums.size(); ++r)
      for (std::size_t k = 0; k < 3; ++k) {
        sumEdits[r][k]->setText(utf8(compositionSumText(c.sums[r][k], format)));
        // The total is built from the unrounded values and formatted once at the end. It can
        // therefore differ in the last digit from the sum of the displayed rows: at one decimal,
        // 0.14 and 0.14 show as 0.1 each, while their total shows as 0.3.
        total[k] += c.sums[r][k];
      }
    for (std::size_t k = 0; k < 3; ++k) sumEdits[4][k]->setText(utf8(compositionSumText(total[k], format)));
  }
  Label3 = namedLabel(this, "Label3", "Nr/Mnożnik", {416, 8, kListWidth, 18});
  ListBox1 = named(new QListWidget(this), "ListBox1", {416, 30, kListWidth, 266});
  ListBox1->setToolTip(QString::fromUtf8("Numery obciążeń pierwotnych i mnożniki ich udziału"));
  for (const std::string& line : c.factorLines) ListBox1->addItem(utf8(line));
  Bevel2 = bevel(this, "Bevel2", {8, 302, width - 16, 2});
  Bevel3 = bevel(this, "Bevel3", {width - 190, 310, 182, 38});
  SpeedButtonHelp = helpButton(this, {width - 184, 316, 26, 26});
  // The handler runs long after the constructor, so it uses the member context_ and not the
  // constructor's reference parameter. The button asks for the topic with 2, whereas showEvent
  // asks for the same topic with 1.
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(QString::fromUtf8("Obciążenie płyty"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  ButtonOK = namedButton(this, "ButtonOK", "OK", {width - 96, 316, 84, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Zamykanie okna"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
  // Without the list its column of 96 and the gap of 8 are removed. The width drops from 520 to
  // 416, which is the group's right edge at 408 plus the margin, and the widgets at the lower
  // right move left by the same 104, OK from 424 to 320.
  if (!c.listShown) {
    Label3->hide();
    ListBox1->hide();
    const int narrower = kListWidth + 8;
    width -= narrower;
    for (QWidget* w : {static_cast<QWidget*>(Bevel3), static_cast<QWidget*>(SpeedButtonHelp),
                       static_cast<QWidget*>(ButtonOK)})
      w->move(w->x() - narrower, w->y());
    Bevel2->resize(Bevel2->width() - narrower, Bevel2->height());
  }
  // The size is set last because the width is final only after the branch above.
  setClientSize(width, 356);
}

// The prompter is called when the window is shown, and only if it is switched on; the help button
// does not depend on that setting. Focus on OK lets the space bar close the window.
void TFormListaObc::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  if (context_.prompterOn && context_.showPrompterTopic)
    context_.showPrompterTopic(QString::fromUtf8("Obciążenie płyty"), 1);
  ButtonOK->setFocus();
}

// "Obciążenia zmienne"

namespace {

// The number, group and name are joined with dots, for example "3.2.Wind"; a group of 0 is written
// too. The constructor and the rename both use this function, so a renamed row keeps the form of
// the others.
std::string schemeLine(const DistributionSchemeEntry& e) {
  return std::to_string(e.scheme) + "." + std::to_string(e.group) + "." + e.name;
}

}  // namespace

TFormObcRazem::TFormObcRazem(const DialogContext& context, const std::vector<DistributionSchemeEntry>& schemes,
                             const SchemeLabelChoice& options, bool modelKindPlate)
    : TarvoDialog(context.owner), schemes_(schemes) {
  setObjectName("FormObcRazem");
  setWindowTitle(QString::fromUtf8("Obciążenia zmienne"));
  if (context.settings) applyDialogColour(*context.settings);
  setClientSize(420, 250);
  ListBoxWar = named(new QListWidget(this), "ListBoxWar", {8, 8, 220, 170});
  // Rows are added in the order of schemes_, so a row number is also the index of its entry.
  // Sorting the list widget would break the lookups in ListBoxWarClick and SpeedButtonZmienClick.
  for (const auto& e : schemes_) ListBoxWar->addItem(utf8(schemeLine(e)));
  connect(ListBoxWar, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ListBoxWarClick(ListBoxWar->row(item)); });
  EditNowy = namedEdit(this, "EditNowy", {8, 186, 150, 24});
  SpeedButtonZmien = namedButton(this, "SpeedButtonZmien", "Zmień", {162, 186, 66, 24});
  SpeedButtonZmien->setToolTip(QString::fromUtf8("Zmiana opisu schematu"));
  // Renaming is blocked until a row has been chosen. The Enter key in the name field obeys the
  // same state through the test in its handler below.
  SpeedButtonZmien->setEnabled(false);
  connect(SpeedButtonZmien, &QPushButton::clicked, this, [this] { SpeedButtonZmienClick(); });
  connect(EditNowy, &QLineEdit::returnPressed, this, [this] {
    if (SpeedButtonZmien->isEnabled()) SpeedButtonZmienClick();
  });
  // The two group boxes are separate parents, and Qt makes radio buttons exclusive among those
  // with the same parent. The choice of number and the choice of display are therefore
  // independent.
  GroupBox1 = named(new QGroupBox(utf8(" Do opisu "), this), "GroupBox1", {236, 8, 176, 110});
  RadioButtonNrS = radio(GroupBox1, "RadioButtonNrS", "Numer schematu", {8, 18, 160, 20});
  RadioButtonNrK = radio(GroupBox1, "RadioButtonNrK", "Numer kolejny", {8, 40, 160, 20});
  CheckBoxNazwa = checkBox(GroupBox1, "CheckBoxNazwa", "Nazwa schematu", {8, 62, 160, 20});
  CheckBoxWart = checkBox(GroupBox1, "CheckBoxWart", "Wartość obciążenia", {8, 84, 160, 20});
  (options.ordinalNumber ? RadioButtonNrK : RadioButtonNrS)->setChecked(true);
  // The options are stored as negatives and shown as positives: withoutName true gives an
  // unchecked box. options() reverses this again when reading.
  CheckBoxNazwa->setChecked(!options.withoutName);
  CheckBoxWart->setChecked(!options.withoutValues);
  GroupBoxJak = named(new QGroupBox(utf8(" Jak pokazać "), this), "GroupBoxJak", {236, 122, 176, 88});
  RadioButtonMapa = radio(GroupBoxJak, "RadioButtonMapa", "Mapa kolorów", {8, 18, 160, 20});
  RadioButtonLinie = radio(GroupBoxJak, "RadioButtonLinie", "Linie brzegu", {8, 40, 160, 20});
  RadioButtonWektory = radio(GroupBoxJak, "RadioButtonWektory", "Wektory", {8, 62, 160, 20});
  // The colour map is checked even when the group is hidden for other model kinds, so there is a
  // defined choice in either case.
  RadioButtonMapa->setChecked(true);
  GroupBoxJak->setVisible(modelKindPlate);
  SpeedButtonHelp = helpButton(this, {8, 218, 26, 26});
  // The context is captured by value because this handler outlives the constructor's reference
  // parameter.
  setHelpHandler([context] {
    if (context.showPrompterTopic) context.showPrompterTopic(QString::fromUtf8("Pokaż zmienne"), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {236, 218, 84, 26});
  SpeedButtonAnuluj->setToolTip(QString::fromUtf8("Zamykanie okna bez dalszych działań"));
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { SpeedButtonAnulujClick(); });
  ButtonOK = namedButton(this, "ButtonOK", "OK", {328, 218, 84, 26});
  ButtonOK->setToolTip(QString::fromUtf8("Przyjęcie danych i wybór miejsc"));
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
}

// Rows outside the list are ignored, including the -1 Qt gives for an item it cannot find. A valid
// row is remembered in chosen_ for the rename, and its stored name is loaded into the field.
void TFormObcRazem::ListBoxWarClick(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= schemes_.size()) return;
  chosen_ = row;
  // This matters when the method is called without a click. Setting the current row does not emit
  // itemClicked, so the handler is not entered again.
  ListBoxWar->setCurrentRow(row);
  EditNowy->setText(utf8(schemes_[static_cast<std::size_t>(row)].name));
  SpeedButtonZmien->setEnabled(true);
  EditNowy->setFocus();
}

void TFormObcRazem::SpeedButtonZmienClick() {
  if (chosen_ < 0) return;
  DistributionSchemeEntry& e = schemes_[static_cast<std::size_t>(chosen_)];
  // The name is cut with a limit of 40, and the list row is rebuilt from the stored result. The
  // row therefore shows what was kept, while the edit field still holds the text as typed.
  e.name = cutToCharacters(EditNowy->text().toStdString(), 40);
  ListBoxWar->item(chosen_)->setText(utf8(schemeLine(e)));
  // The mark is set by the rename itself, even if the new name equals the old one.
  namesChanged_ = true;
}

// Reads the widgets at the moment of the call. One radio button is enough for the number choice,
// since the other one in its pair is its opposite.
SchemeLabelChoice TFormObcRazem::options() const {
  SchemeLabelChoice o;
  o.ordinalNumber = RadioButtonNrK->isChecked();
  o.withoutName = !CheckBoxNazwa->isChecked();
  o.withoutValues = !CheckBoxWart->isChecked();
  return o;
}

}  // namespace tarvo
