#pragma once
// The questions of "Wyboczenie" at a node of the buckled member: "Węzeł"
// (may the node sway?) and "Sztywność stopy" (how a clamped foot is
// modelled).

#include <cstdint>

#include "platform/widgets/dialog_base.h"
#include "postra/core/state/results_state.h"

class QCheckBox;
class QFrame;
class QToolButton;
class QPushButton;

namespace tarvo {

class TFormPrzesuw : public TarvoDialog {
 public:
  // `axis` names the direction in the captions; the first question of a
  // computation shows "?" and, with `exactOffered`, "Ścisłe".
  TFormPrzesuw(Settings& settings, char axis, bool firstQuestion, bool exactOffered, QWidget* owner = nullptr);
  SwayAnswer answer() const { return answer_; }

  QToolButton *SpeedButtonTak, *SpeedButtonNie, *SpeedButtonHelp;
  QPushButton* ButtonScisle;
  QFrame* Bevel1;

 private:
  SwayAnswer answer_ = SwayAnswer::NoSway;
};

class TFormStopa : public TarvoDialog {
 public:
  TFormStopa(Settings& settings, BucklingChoices& choices, QWidget* owner = nullptr);

  QToolButton *SpeedButtonTak, *SpeedButtonNie;
  QCheckBox* CheckBoxPytaj;

 private:
  void choose(bool perStandard);
  BucklingChoices& choices_;
};

// The dialogs beside the node's point on the picture `picture`; the
// window's close box counts as "Nieprzesuwny".
SwayAnswer AskNodeSway(ResultsState& state, ResultsContext& context, QWidget* picture, std::int32_t node, char axis,
                       bool firstQuestion, bool exactOffered);
void AskFootModel(ResultsState& state, ResultsContext& context, QWidget* picture, std::int32_t node,
                  BucklingChoices& choices);

}  // namespace tarvo
