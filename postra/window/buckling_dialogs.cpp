#include "postra/window/buckling_dialogs.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "platform/widgets/form_controls.h"
#include "postra/picture/results_draw_context.h"

namespace tarvo {

namespace {

QToolButton* toolButton(QWidget* parent, const char* name, const QString& caption, const char* hint,
                        const QRect& geometry) {
  auto* b = named(new QToolButton(parent), name, geometry);
  b->setText(caption);
  b->setToolTip(utf8(hint));
  return b;
}

// Below and right of the node; a node near the picture's foot (a column's
// foot asked about) puts the dialog above it, so it stays on the picture
// and off the status bar.
DialogPlace besideNode(const ResultsState& state, QWidget* picture, std::int32_t node, const QSize& size) {
  const auto p = nodePoint(state, static_cast<std::size_t>(node - 1));
  if (!p || !picture) return {state.DialogPlace[0], state.DialogPlace[1]};
  int y = p->y + 30;
  if (y + size.height() > picture->height()) y = std::max(0, p->y - 30 - size.height());
  const QPoint at = picture->mapToGlobal(QPoint(p->x + 10, y));
  return {at.x(), at.y()};
}

}  // namespace

TFormPrzesuw::TFormPrzesuw(Settings& settings, char axis, bool firstQuestion, bool exactOffered, QWidget* owner)
    : TarvoDialog(owner) {
  setObjectName("FormPrzesuw");
  setWindowTitle(utf8("Węzeł"));
  applyDialogColour(settings);
  const QString a(QChar::fromLatin1(axis));
  SpeedButtonTak = toolButton(this, "SpeedButtonTak", "Przesuwny (" + a + ")", "Węzeł przesuwny", {8, 8, 120, 26});
  SpeedButtonNie =
      toolButton(this, "SpeedButtonNie", "Nieprzesuwny (" + a + ")", "Węzeł nieprzesuwny", {8, 40, 120, 26});
  Bevel1 = named(new QFrame(this), "Bevel1", {136, 4, 2, 66});
  Bevel1->setFrameShape(QFrame::VLine);
  SpeedButtonHelp = toolButton(this, "SpeedButtonHelp", "?", "Porada", {146, 8, 70, 26});
  ButtonScisle = namedButton(this, "ButtonScisle", "Ścisłe", {146, 40, 70, 26});
  ButtonScisle->setToolTip(utf8("Ścisłe wyznaczenie podatności podparć bocznych"));
  ButtonScisle->setVisible(exactOffered);
  for (QWidget* w : {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(SpeedButtonHelp)}) w->setVisible(firstQuestion);
  ButtonScisle->setVisible(firstQuestion && exactOffered);
  setClientSize(firstQuestion ? 224 : SpeedButtonTak->x() + SpeedButtonTak->width() + 12, 74);
  connect(SpeedButtonTak, &QToolButton::clicked, this, [this] {
    answer_ = SwayAnswer::Sway;
    closeWith(ModalResult::OK);
  });
  connect(SpeedButtonNie, &QToolButton::clicked, this, [this] {
    answer_ = SwayAnswer::NoSway;
    closeWith(ModalResult::OK);
  });
  connect(ButtonScisle, &QPushButton::clicked, this, [this] {
    answer_ = SwayAnswer::Exact;
    closeWith(ModalResult::OK);
  });
  connectHelpButton(SpeedButtonHelp);
}

TFormStopa::TFormStopa(Settings& settings, BucklingChoices& choices, QWidget* owner)
    : TarvoDialog(owner), choices_(choices) {
  setObjectName("FormStopa");
  setWindowTitle(utf8("Sztywność stopy"));
  applyDialogColour(settings);
  SpeedButtonTak = toolButton(this, "SpeedButtonTak", "wg PN", "Stopa o podatności wg PN-90/B-03200", {8, 8, 90, 26});
  SpeedButtonNie = toolButton(this, "SpeedButtonNie", "wg MES", "Stopa wg zasad modelowania MES", {106, 8, 90, 26});
  CheckBoxPytaj = named(new QCheckBox(utf8("Nie pytaj więcej"), this), "CheckBoxPytaj", {8, 42, 188, 20});
  setClientSize(204, 70);
  connect(SpeedButtonTak, &QToolButton::clicked, this, [this] { choose(true); });
  connect(SpeedButtonNie, &QToolButton::clicked, this, [this] { choose(false); });
}

void TFormStopa::choose(bool perStandard) {
  choices_.footPerStandard = perStandard;
  choices_.askFootAgain = !CheckBoxPytaj->isChecked();
  closeWith(ModalResult::OK);
}

SwayAnswer AskNodeSway(ResultsState& state, ResultsContext& context, QWidget* picture, std::int32_t node, char axis,
                       bool firstQuestion, bool exactOffered) {
  TFormPrzesuw form(context.settings, axis, firstQuestion, exactOffered, picture);
  form.setHelpHandler([&context] { context.view.showPrompterTopic("Długość wyboczeniowa", true); });
  if (firstQuestion) context.view.showPrompterTopic("Długość wyboczeniowa", false);
  form.placeAt(besideNode(state, picture, node, form.frameGeometry().size()));
  // The node asked about is framed while the question is open.
  state.drawing.questionedNode = node;
  if (picture) picture->update();
  const bool answered = form.showModal() == ModalResult::OK;
  state.drawing.questionedNode = 0;
  if (picture) picture->update();
  if (!answered) return SwayAnswer::NoSway;
  return form.answer();
}

void AskFootModel(ResultsState& state, ResultsContext& context, QWidget* picture, std::int32_t node,
                  BucklingChoices& choices) {
  TFormStopa form(context.settings, choices, picture);
  form.placeAt(besideNode(state, picture, node, form.frameGeometry().size()));
  (void)form.showModal();
}

}  // namespace tarvo
