/*
 * Shows the sag of a picked segment as a small diagram, and lets the user change its direction,
 * list its values or copy it as a picture. The constructor builds the arrow from the results
 * state; a direction button then goes through RadioButtonClick, which updates that same object and
 * asks for a repaint. Screen and clipboard both go through DrawArrowDiagram, so they show the same
 * direction. The list window reads shared list state, which has to be filled before it opens and
 * has its flags reset afterwards.
 */
#include "postra/window/t_form_strzalka.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/widgets/canvas.h"
#include "platform/widgets/form_controls.h"
#include "postra/core/readouts/readout_lists.h"
#include "postra/picture/arrow_diagram.h"
#include "postra/window/t_form_listy.h"

namespace tarvo {

class TFormStrzalka::PaintBox : public QWidget {
 public:
  PaintBox(TFormStrzalka& form, QWidget* parent) : QWidget(parent), form_(form) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    PainterCanvas canvas(*this);
    DrawArrowDiagram(canvas, form_.state_, form_.arrow_, width(), height(), ArrowSurface::Screen);
  }

 private:
  TFormStrzalka& form_;
};

TFormStrzalka::TFormStrzalka(ResultsState& state, ResultsContext& context, QWidget* owner)
    : TarvoDialog(owner), state_(state), context_(context), arrow_(buildDeflectionArrow(state)) {
  setObjectName("FormStrzalka");
  setWindowTitle(utf8("Strzałka ugięcia"));
  setClientSize(430, 190);
  applyDialogColour(context.settings);
  PaintBoxStrz = named(new PaintBox(*this, this), "PaintBoxStrz", {10, 10, 410, 110});
  const char* names[] = {"RadioButtonX", "RadioButtonY", "RadioButtonZ", "RadioButtonYp", "RadioButtonZp", "RadioButtonMax"};
  const char* captions[] = {"X", "Y", "Z", "y`", "z`", "Max"};
  for (int b = 0; b < 6; ++b) {
    auto* r = named(new QRadioButton(utf8(captions[b]), this), names[b], {10 + 50 * b, 128, 48, 20});
    RadioButtons[static_cast<std::size_t>(b)] = r;
    // Button index plus one is the axis, so button 0 ("X") gives axis 1; FormActivate subtracts
    // the one again. The order of the names must therefore follow ArrowAxis.
    connect(r, &QRadioButton::clicked, this, [this, b] { RadioButtonClick(static_cast<ArrowAxis>(b + 1)); });
  }
  LabelLista = blueLink(this, "LabelLista", "Lista", {10, 156, 60, 24}, "Lista wartości pokazanych na wykresie");
  SpeedButtonSchowek = named(new QToolButton(this), "SpeedButtonSchowek", {80, 156, 70, 24});
  SpeedButtonSchowek->setText(utf8("Schowek"));
  SpeedButtonSchowek->setToolTip(utf8("Zapis strzałki do schowka"));
  SpeedButtonHelp = named(new QToolButton(this), "SpeedButtonHelp", {160, 156, 26, 24});
  SpeedButtonHelp->setText("?");
  ButtonOK = namedButton(this, "ButtonOK", "OK", {340, 156, 80, 26});
  const ArrowButtons buttons = arrowButtons(state.JobHeader.kind(), arrow_.ArrowBar.has_value());
  for (std::size_t b = 0; b < 6; ++b) RadioButtons[b]->setVisible(buttons.visible[b]);
  connect(LabelLista, &QToolButton::clicked, this, [this] { LabelListaClick(); });
  connect(SpeedButtonSchowek, &QToolButton::clicked, this, [this] { SpeedButtonSchowekClick(); });
  connect(SpeedButtonHelp, &QToolButton::clicked, this, [this] { SpeedButtonHelpClick(); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { closeWith(ModalResult::OK); });
}

void TFormStrzalka::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // Runs at the first showing only, so hiding and showing the window again keeps the direction
  // chosen by the user.
  if (!activated_) FormActivate();
}

void TFormStrzalka::FormActivate() {
  activated_ = true;
  const ArrowButtons buttons = arrowButtons(state_.JobHeader.kind(), arrow_.ArrowBar.has_value());
  for (std::size_t b = 0; b < 6; ++b) RadioButtons[b]->setEnabled(buttons.enabled[b]);
  // X and Y are taken over from the arrow; any other direction opens as Z.
  const ArrowAxis axis = arrow_.ArrowDirection == ArrowAxis::X   ? ArrowAxis::X
                         : arrow_.ArrowDirection == ArrowAxis::Y ? ArrowAxis::Y
                                                                 : ArrowAxis::Z;
  RadioButtons[static_cast<std::size_t>(axis) - 1]->setChecked(true);
  // setChecked does not emit clicked, so the direction has to be applied by hand.
  RadioButtonClick(axis);
}

void TFormStrzalka::RadioButtonClick(ArrowAxis axis) {
  setArrowDirection(state_, arrow_, axis);
  // Copying disables this button; a newly chosen direction gives a picture worth copying again.
  SpeedButtonSchowek->setEnabled(true);
  PaintBoxStrz->update();
}

void TFormStrzalka::LabelListaClick() {
  if (static_cast<int>(state_.JobHeader.kind()) > 6) state_.pick.PickedItems = arrow_.pointNumbers;
  ListState& l = state_.lists;
  l.ArrowValues = arrow_.ArrowValues;
  l.setFlag(ListKind::DeflectionArrow, true);
  l.ListPairMode = arrow_.twoSets;
  {
    TFormListy window(state_, utf8("Lista strzałki ugięcia"), this, &context_);
    window.CheckBoxNumery->hide();
    DialogPlace place{state_.DialogPlace[0], state_.DialogPlace[1]};
    (void)window.showModalAt(place);
  }
  // The window's block has ended by now. The flags are dropped so that a list opened later is not
  // taken for arrow values.
  l.setFlag(ListKind::DeflectionArrow, false);
  l.ListPairMode = false;
  context_.view.repaint();
}

QImage TFormStrzalka::clipboardPicture() const {
  QImage picture(kArrowPictureWidth, kArrowPictureHeight, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, so the background must be painted first.
  picture.fill(Qt::white);
  {
    // The inner block ends the canvas before the picture is returned.
    PainterCanvas canvas(picture);
    DrawArrowDiagram(canvas, state_, arrow_, kArrowPictureWidth, kArrowPictureHeight, ArrowSurface::Clipboard);
  }
  return picture;
}

void TFormStrzalka::SpeedButtonSchowekClick() {
  SpeedButtonSchowek->setEnabled(false);
  QGuiApplication::clipboard()->setImage(clipboardPicture());
}

void TFormStrzalka::SpeedButtonHelpClick() { context_.view.showPrompterTopic("Ugięcia/Strzałka ugięcia", true); }

}  // namespace tarvo
