// Value editing in the results window: the dialogs over the value labels,
// the description, the half section and the user's axes. Every change is
// made in the section's CurrentProps; nothing is recomputed from the
// figures, and a text that is no number changes nothing.

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

#include "platform/widgets/form_controls.h"
#include "common/ui/message_box.h"
#include "deded/engine/engine_messages.h"
#include "deded/engine/number_text.h"
#include "deded/window/small_dialogs.h"
#include "deded/window/t_form_lista.h"
#include "platform/widgets/colours.h"

namespace tarvo::deded {

namespace {

constexpr int kNameLength = 20;
constexpr char kHalfHint[] = "Dla belki w płaszczyźnie symetrii";


QString captionOf(const std::string& name) { return QString::fromStdString(name).prepend(' '); }

void setCaptionColour(QLabel* label, const QColor& colour) {
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, colour);
  label->setPalette(p);
}

}  // namespace

void TFormLista::refuseNotANumber() {
  const MessageText& m = messageText(MessageId::NotANumber);
  ShowMessageBox({SuiteProgram::Deded, &owner_.settingsStore(), this}, QString::fromUtf8(m.title.data(), m.title.size()),
                 QString::fromUtf8(m.text.data(), m.text.size()), QString(),
                 QString::fromUtf8(m.okCaption.data(), m.okCaption.size()), QString());
}

bool TFormLista::editValues(const char* caption, const std::vector<EditRow>& rows) {
  TFormZmiana dialog(owner_.settingsStore(), this);
  dialog.setWindowTitle(utf8(caption));
  QLabel* labels[] = {dialog.Label1, dialog.Label2, dialog.Label3};
  QLineEdit* edits[] = {dialog.Edit1, dialog.Edit2, dialog.Edit3};
  for (std::size_t k = 0; k < 3; ++k) {
    if (k >= rows.size() || rows[k].hidden) {
      labels[k]->hide();
      edits[k]->hide();
    }
    if (k < rows.size()) {
      labels[k]->setText(utf8(rows[k].caption));
      // A value not computed ("-") is offered as an empty edit, which reads as 0.
      const QString shown = values_.at(rows[k].from)->text();
      edits[k]->setText(shown == "-" ? QString() : shown);
    }
  }
  DialogPlace place = owner_.dialogPosition();
  if (dialog.showModalAt(place) != ModalResult::OK) return false;
  std::vector<double> read;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const std::optional<double> value = ParseLabelValue(edits[k]->text().toStdString());
    if (!value) {
      refuseNotANumber();
      return false;
    }
    read.push_back(*value);
  }
  for (std::size_t k = 0; k < rows.size(); ++k) rows[k].store(read[k]);
  owner_.dialogPosition() = place;
  return true;
}

void TFormLista::GroupBoxPolaClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Pola przekroju", {{"poprzeczne A", "LabelA", [&p](double v) { p.A = v; }},
                                     {"na ścinanie Ay", "LabelAvy", [&p](double v) { p.Avy = v; }},
                                     {"na ścinanie Az", "LabelAvx", [&p](double v) { p.Avx = v; }}}))
    return;
  for (const char* n : {"LabelA", "LabelStA", "LabelGA"}) setValue(n, kAutomaticDecimals, " cm^2", p.A);
  for (const char* n : {"LabelAvx", "LabelStAvx"}) setValue(n, kAutomaticDecimals, " cm^2", p.Avx);
  for (const char* n : {"LabelAvy", "LabelStAvy"}) setValue(n, kAutomaticDecimals, " cm^2", p.Avy);
  owner_.showArea(QString::fromStdString(FormatValue(kAutomaticDecimals, " cm^2", p.A)));
}

void TFormLista::LabelJxClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  SectionResultFlags& flags = owner_.state().ResultFlags;
  if (!editValues("Momenty bezwładności", {{"na skręcanie Jt", "LabelJt",
                                            [&p, &flags](double v) {
                                              p.Jt = v;
                                              // A typed value is one; an empty edit leaves none.
                                              if (v != 0) flags.flags[SectionResultFlags::kNoTorsionValues] = 0;
                                            }},
                                           {"główny Jy", "LabelJy", [&p](double v) { p.J2 = v; }},
                                           {"główny Jz", "LabelJx", [&p](double v) { p.J1 = v; }}}))
    return;
  setValue("LabelJx", kAutomaticDecimals, " cm^4", p.J1);
  setValue("LabelJy", kAutomaticDecimals, " cm^4", p.J2);
  setTorsionValue("LabelJt", " cm^4", p.Jt);
}

void TFormLista::GroupBoxWskazClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Wskaźniki przekroju",
                  {{"na skręcanie Wt", "LabelWt", [&p](double v) { p.Wt = v; }},
                   {"na zginanie Wy", "LabelWy", [&p](double v) { p.Wcy = p.Wty = v; }},
                   {"na zginanie Wz", "LabelWx", [&p](double v) { p.Wcx = p.Wtx = v; }}}))
    return;
  setValue("LabelWx", kAutomaticDecimals, " cm^3", p.Wtx);
  setValue("LabelWy", kAutomaticDecimals, " cm^3", p.Wty);
  setValue("LabelWt", kAutomaticDecimals, " cm^3", p.Wt);
}

void TFormLista::GroupBoxObwodyClick() {
  SectionState& s = owner_.state();
  TSectionPropsRec& p = s.CurrentProps;
  const bool noInner = s.ResultFlags.flags[SectionResultFlags::kNoInnerPerimeter] != 0;
  if (!editValues("Obwody", {{"Zewnętrzny", "LabelObz", [&p](double v) { p.PerimeterOuter = v * 10; }},
                             {"Wewnętrzny", "LabelObw", [&p](double v) { p.PerimeterInner = v * 10; }, noInner}}))
    return;
  setValue("LabelObz", kAutomaticDecimals, " cm", p.PerimeterOuter / 10);
  setValue("LabelObw", kAutomaticDecimals, " cm", p.PerimeterInner / 10);
}

void TFormLista::GroupBoxJwClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Parametry wycinkowe", {{"Pole - w1", "LabelStw1", [&p](double v) { p.W1 = v; }},
                                          {"Pole - w2", "LabelStw2", [&p](double v) { p.W2 = v; }},
                                          {"Moment - Jw", "LabelStJw", [&p](double v) { p.Jw = v; }}}))
    return;
  setValue("LabelStw1", kAutomaticDecimals, " cm^2", p.W1);
  setValue("LabelStw2", kAutomaticDecimals, " cm^2", p.W2);
  setValue("LabelStJw", kAutomaticDecimals, " cm^6", p.Jw);
}

void TFormLista::LabelStWcxClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Wskaźniki przekroju", {{"Wcx", "LabelStWcx", [&p](double v) { p.Wcx = v; }},
                                          {"Wtx", "LabelStWtx", [&p](double v) { p.Wtx = v; }}}))
    return;
  setValue("LabelStWcx", kAutomaticDecimals, " cm^3", p.Wcx);
  setValue("LabelStWtx", kAutomaticDecimals, " cm^3", p.Wtx);
}

void TFormLista::LabelStWcyClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Wskaźniki przekroju", {{"Wcy", "LabelStWcy", [&p](double v) { p.Wcy = v; }},
                                          {"Wty", "LabelStWty", [&p](double v) { p.Wty = v; }}}))
    return;
  setValue("LabelStWcy", kAutomaticDecimals, " cm^3", p.Wcy);
  setValue("LabelStWty", kAutomaticDecimals, " cm^3", p.Wty);
}

void TFormLista::LabelStWplxClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Wskaźniki przekroju", {{"Wplx", "LabelStWplx", [&p](double v) { p.Wplx = v; }},
                                          {"Wply", "LabelStWply", [&p](double v) { p.Wply = v; }}}))
    return;
  setValue("LabelStWplx", kAutomaticDecimals, " cm^3", p.Wplx);
  setValue("LabelStWply", kAutomaticDecimals, " cm^3", p.Wply);
}

void TFormLista::LabelStJxClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Momenty bezwładności", {{"Jx", "LabelStJx", [&p](double v) { p.J1 = v; }},
                                           {"Jy", "LabelStJy", [&p](double v) { p.J2 = v; }}}))
    return;
  setValue("LabelStJx", kAutomaticDecimals, " cm^4", p.J1);
  setValue("LabelStJy", kAutomaticDecimals, " cm^4", p.J2);
}

void TFormLista::LabelStIvyClick() {
  TSectionPropsRec& p = owner_.state().CurrentProps;
  if (!editValues("Parametry na ścinanie", {{"Ivx", "LabelStIvx", [&p](double v) { p.Ivx = v; }},
                                            {"Ivy", "LabelStIvy", [&p](double v) { p.Ivy = v; }}}))
    return;
  setValue("LabelStIvx", kAutomaticDecimals, " cm^4", p.Ivx);
  setValue("LabelStIvy", kAutomaticDecimals, " cm^4", p.Ivy);
}

void TFormLista::CheckBoxJsClick() { fillJtLabels(); }

void TFormLista::EditOpisClick() {
  TFormZmiana dialog(owner_.settingsStore(), this);
  dialog.setWindowTitle("Opis przekroju");
  dialog.Label1->hide(), dialog.Label3->hide(), dialog.Edit1->hide(), dialog.Edit3->hide();
  dialog.Label2->setText("");
  const int left = dialog.Edit2->x();
  dialog.Edit2->setGeometry(8, dialog.Edit2->y(), dialog.Edit2->width() + left - 8, dialog.Edit2->height());
  TSectionPropsRec& p = owner_.state().CurrentProps;
  dialog.Edit2->setText(QString::fromStdString(p.Name));
  DialogPlace place = owner_.dialogPosition();
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  DescriptionEdited = true;
  const QString typed = dialog.Edit2->text();
  p.Name = firstCharacters(typed.toStdString(), kNameLength);
  setWindowTitle(captionOf(p.Name));
  EditOpis->setText(typed);
  owner_.showSectionName(typed);
  owner_.dialogPosition() = place;
}

void TFormLista::fillHalfLabels() {
  const TSectionPropsRec& p = owner_.state().CurrentProps;
  EditOpis->setText(QString::fromStdString(p.Name));
  setValue("LabelA", kAutomaticDecimals, " cm^2", p.A);
  setValue("LabelAvx", kAutomaticDecimals, " cm^2", p.Avx);
  setValue("LabelAvy", kAutomaticDecimals, " cm^2", p.Avy);
  setTorsionValue("LabelJt", codeTorsionShown() ? " cm^4(PN)" : " cm^4", p.Jt);
  setValue("LabelJx", kAutomaticDecimals, " cm^4", p.J1);
  setValue("LabelJy", kAutomaticDecimals, " cm^4", p.J2);
}

void TFormLista::SpeedButtonPolClick() {
  SectionState& s = owner_.state();
  if (!s.Halved) {
    halveSection(s);
    SpeedButtonPol->setText(utf8("Cały"));
    SpeedButtonPol->setToolTip(QString());
  } else {
    wholeSection(s);
    SpeedButtonPol->setText(utf8("Połowa"));
    SpeedButtonPol->setToolTip(utf8(kHalfHint));
  }
  fillHalfLabels();
}

void TFormLista::LabelInnyClick() {
  TFormZmiana dialog(owner_.settingsStore(), this);
  dialog.setWindowTitle(utf8("Nowy układ współrzędnych"));
  dialog.Label1->setText(utf8("początek Xo"));
  dialog.Label2->setText(utf8("początek Yo"));
  dialog.Label3->setText(utf8("kąt obrotu"));
  dialog.Edit1->setText(QString::fromStdString(FormatValue(2, " mm", userAxes_.Xo)));
  dialog.Edit2->setText(QString::fromStdString(FormatValue(2, " mm", userAxes_.Yo)));
  dialog.Edit3->setText(QString::fromStdString(FormatValue(1, "°", userAxes_.angle)));
  DialogPlace place = owner_.dialogPosition();
  if (dialog.showModalAt(place) != ModalResult::OK) return;
  const auto xo = ParseLabelValue(dialog.Edit1->text().toStdString());
  const auto yo = ParseLabelValue(dialog.Edit2->text().toStdString());
  const auto phi = ParseLabelValue(dialog.Edit3->text().toStdString());
  if (!xo || !yo || !phi) {
    refuseNotANumber();
    return;
  }
  const UserAxisMoments u = userAxisMoments(owner_.state().CurrentProps, central_, *xo, *yo, *phi);
  setValue("LabelGJx", kAutomaticDecimals, " cm^4", u.JX);
  setValue("LabelGJy", kAutomaticDecimals, " cm^4", u.JY);
  setValue("LabelGJxy", kAutomaticDecimals, " cm^4", u.JXY);
  setValue("LabelGSx", kAutomaticDecimals, " cm^3", u.Sx);
  setValue("LabelGSy", kAutomaticDecimals, " cm^3", u.Sy);
  Label41->setText(utf8("Moment bezwładności Jx: "));
  Label42->setText(utf8("Moment bezwładności Jy: "));
  Label43->setText(utf8("Moment dewiacji Jxy: "));
  for (QLabel* l : {LabelSx, LabelSy, Label41, Label42, Label43}) setCaptionColour(l, clBlue);
  userAxes_ = {true, *xo, *yo, *phi};
  PaintBox1Paint();
  owner_.dialogPosition() = place;
}

}  // namespace tarvo::deded
