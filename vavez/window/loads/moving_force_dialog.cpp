/*
 * Builds a dialog for one force and its point, fitted to the model kind, and reads the edits back
 * as a record. The constructor lays the force rows first, because the place of the point group,
 * the buttons and the window height follow from the heights that result. Edits the model kind does
 * not use are hidden but still exist, so force() can read all six without asking for the kind.
 */
#include "vavez/window/loads/moving_force_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "common/core/number_text.h"
#include "platform/widgets/form_controls.h"
#include "vavez/window/loads/load_dialog_controls.h"

namespace tarvo {

namespace {

constexpr const char* kTopic = "Siła ruchoma";
constexpr int kRowHeight = 30;

bool kindIn(ModelKind k, std::initializer_list<ModelKind> kinds) {
  return std::find(kinds.begin(), kinds.end(), k) != kinds.end();
}

// One edit of a group with its caption of one or two lines; a hidden row
// leaves no gap.
struct Row {
  std::vector<QLabel*> labels;
  // Not owned: the dialog's unique_ptr members keep the edits, and a Row lives just for the laying
  // out.
  UnitEdit* edit;
  bool shown;
};

// Shown rows start at 20 and follow 30 apart, and the group ends 4 below the next free place.
// Three shown rows stand at 20, 50 and 80 and give a height of 114; with one of them hidden the
// others close up to 20 and 50 and the height is 84.
void layRows(QGroupBox* group, const std::vector<Row>& rows) {
  int y = 20;
  for (const Row& r : rows) {
    for (QLabel* l : r.labels) l->setVisible(r.shown);
    r.edit->setVisible(r.shown);
    if (!r.shown) continue;
    // A single caption sits 3 below the top of its edit, and two lines are spread around it: for
    // an edit at 50 that is 53, or 46 and 60.
    for (std::size_t i = 0; i < r.labels.size(); ++i)
      r.labels[i]->move(8, r.labels.size() == 1 ? y + 3 : y - 4 + 14 * static_cast<int>(i));
    r.edit->edit->move(100, y);
    r.edit->upDown->move(170, y);
    y += kRowHeight;
  }
  group->resize(group->width(), y + 4);
}

}  // namespace

TFormNowaSilaR::TFormNowaSilaR(const DialogContext& context, const MovingForceDialogRequest& request,
                               const NumberFormat& format)
    : TarvoDialog(context.owner), context_(context) {
  setObjectName("FormNowaSilaR");
  setWindowTitle(utf8("Siła ruchoma"));
  // Without settings the dialog keeps its default colour.
  if (context.settings) applyDialogColour(*context.settings);
  const ModelKind k = request.kind;
  const bool shownForce = request.shown.scheme > 0;
  // Makes an edit with its spin control from the default text, and overwrites that with the
  // record's value when a force is to be shown. It captures locals by reference, so it is for use
  // inside the constructor alone.
  const auto unitEdit = [&](QWidget* parent, const char* name, const char* upDown, const char* unit,
                            const char* hint, double value, const char* defaultText) {
    auto e = std::make_unique<UnitEdit>(
        parent, UnitEditLayout{name, upDown, {100, 20, 70, 22}, unit, hint, 1, std::nullopt, std::nullopt,
                               kSignedRealKeys},
        format, utf8(defaultText));
    if (shownForce) e->setValue(value);
    return e;
  };
  const TMovingForceRec& f = request.shown;

  auto* forces = named(new QGroupBox(utf8(" Siła "), this), "GroupBoxSila", {8, 4, 200, 100});
  // The vertical component is index 2 of the record although its row comes first. The indices here
  // must match the order in which force() writes them.
  EditZs = unitEdit(forces, "EditZs", "UpDownZs", " kN", "Składowa pionowa siły ruchomej", f.force[2], "10 kN");
  EditXs = unitEdit(forces, "EditXs", "UpDownXs", " kN", "Składowa pozioma siły ruchomej", f.force[0], "0 kN");
  EditYs = unitEdit(forces, "EditYs", "UpDownYs", " kN", "", f.force[1], "0 kN");
  // These kinds show both the component across the travel and the Z coordinate of the point.
  const bool across = kindIn(k, {ModelKind::SpaceTruss, ModelKind::SpaceFrame, ModelKind::Solid});
  // A grillage or plate is left with the vertical row, a plane frame also has the horizontal one,
  // and a space frame shows all three.
  layRows(forces, {{{namedLabel(forces, "LabelZs", "Pionowa", {8, 0, 90, 16})}, EditZs.get(), true},
                   {{namedLabel(forces, "LabelXs1", "Pozioma w", {8, 0, 90, 16}),
                     namedLabel(forces, "LabelXs2", "kier.jazdy", {8, 0, 90, 16})},
                    EditXs.get(),
                    !kindIn(k, {ModelKind::Grillage, ModelKind::Plate})},
                   {{namedLabel(forces, "LabelYs1", "Prostopadła", {8, 0, 90, 16}),
                     namedLabel(forces, "LabelYs2", "do kier.jazdy", {8, 0, 90, 16})},
                    EditYs.get(),
                    across}});

  // A plane truss or frame lying in XZ takes its point in X and Z; one left
  // in XY keeps X and Y.
  const bool inXZ = request.planeInXZ && kindIn(k, {ModelKind::PlaneTruss, ModelKind::PlaneFrame});
  // Must come after layRows has resized the force group. With three rows that group ends at 4 +
  // 114 = 118 and this one starts at 122, leaving a gap of 4.
  auto* point = named(new QGroupBox(utf8(" Punkt "), this), "GroupBoxPunkt", {8, forces->height() + 8, 200, 100});
  const char* pointHint = "Punkt działania siły ruchomej";
  EditX = unitEdit(point, "EditX", "UpDownX", " m", pointHint, f.point[0], "0 m");
  EditY = unitEdit(point, "EditY", "UpDownY", " m", pointHint, f.point[1], "0 m");
  EditZ = unitEdit(point, "EditZ", "UpDownZ", " m", pointHint, f.point[2], "0 m");
  // A straight beam keeps X alone, a plane frame in XZ shows X and Z, and a space frame shows X, Y
  // and Z.
  layRows(point, {{{namedLabel(point, "LabelX", "X", {8, 0, 20, 16})}, EditX.get(), true},
                  {{namedLabel(point, "LabelY", "Y", {8, 0, 20, 16})}, EditY.get(),
                   k != ModelKind::StraightBeam && !inXZ},
                  {{namedLabel(point, "LabelZ", "Z", {8, 0, 20, 16})}, EditZ.get(), across || inXZ}});

  SpeedButtonHelp = hintedToolButton(this, "SpeedButtonHelp", "?", "Porada", {290, 8, 26, 26});
  setHelpHandler([this] {
    if (context_.showPrompterTopic) context_.showPrompterTopic(utf8(kTopic), 2);
  });
  connectHelpButton(SpeedButtonHelp);
  // The buttons hang from the lower edge of the point group. For a space frame that edge is 122 +
  // 114 = 236, so Anuluj stands at 176, OK at 208, and the window is 242 high.
  const int bottom = point->y() + point->height();
  SpeedButtonAnuluj = namedButton(this, "SpeedButtonAnuluj", "Anuluj", {220, bottom - 60, 96, 26});
  ButtonOK = namedButton(this, "ButtonOK", "OK", {220, bottom - 28, 96, 26});
  ButtonOK->setToolTip(utf8("Przyjęcie danych"));
  ButtonOK->setDefault(true);
  connect(SpeedButtonAnuluj, &QPushButton::clicked, this, [this] { closeWith(ModalResult::Cancel); });
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
  for (UnitEdit* e : {EditZs.get(), EditXs.get(), EditYs.get(), EditX.get(), EditY.get(), EditZ.get()})
    e->enterFocuses(ButtonOK);
  setClientSize(326, bottom + 6);
}

// A hidden edit gives the value it was opened with, so a component the model kind does not show
// passes through an edit unchanged.
TMovingForceRec TFormNowaSilaR::force(std::int32_t scheme) const {
  TMovingForceRec f;
  f.scheme = scheme;
  f.force = {EditXs->value(), EditYs->value(), EditZs->value()};
  f.point = {EditX->value(), EditY->value(), EditZ->value()};
  return f;
}

void TFormNowaSilaR::showEvent(QShowEvent* event) {
  TarvoDialog::showEvent(event);
  // On opening, the topic appears just when the prompter is on, whereas the help button asks for
  // it regardless of that.
  if (context_.prompterOn && context_.showPrompterTopic) context_.showPrompterTopic(utf8(kTopic), 1);
}

}  // namespace tarvo
