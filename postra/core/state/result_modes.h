#pragma once
// The result modes of the picture (deflections, forces, stresses,
// reactions, subgrade), the items of their popup menus and of "Różne", and
// the composition panel whose buttons stand for the component items of the
// active mode. The menus are plain values here, one entry per item caption;
// the window builds its popups from the caption tables and shows these
// values.

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace tarvo {

struct ResultsState;
struct ResultsContext;

struct ModeMenuItem {
  bool visible = true;
  bool checked = false;
  bool operator==(const ModeMenuItem&) const = default;
};

enum class ResultMenu { Deflections, Forces, Stresses, Reactions, Subgrade, Misc, Count };

struct CompositionButton {
  std::string caption, hint;
  bool visible = false;
  bool down = false;
  bool blue = false;
};

struct CompositionPanel {
  std::array<CompositionButton, 10> buttons;
  bool allowed = false;
  bool visible = false;
  int frameHeight = 0;
};

struct ResultMenus {
  ResultMenus();
  std::array<std::map<std::string, ModeMenuItem, std::less<>>, static_cast<std::size_t>(ResultMenu::Count)> menus;
  CompositionPanel sklad;
  bool LegendShown = false;
  std::string reactionUnit = "kN";
  std::string iterationItemCaption = "Dane o iteracjach";
  ModeMenuItem& item(ResultMenu menu, std::string_view caption);
  const ModeMenuItem& item(ResultMenu menu, std::string_view caption) const;
};

// The captions of a menu in their order ("-" separates).
std::span<const std::string_view> resultMenuCaptions(ResultMenu menu);

// A submenu of a mode menu: its caption, itself an item of the caption
// table, holds the run of items from `first` to `last` that follows it.
struct ResultSubmenu {
  std::string_view caption, first, last;
};
std::span<const ResultSubmenu> resultSubmenus(ResultMenu menu);

// The prompter topic an item shows before its action; empty when none.
std::string_view resultItemTopic(ResultMenu menu, std::string_view caption);
// The prompter topic of a mode button; empty when none.
std::string_view modeButtonTopic(ResultMenu menu);

// What the window does after an item or a mode button.
struct ModeOutcome {
  bool openMenu = false;  // the menu opens (again) at MenuPoint
  bool showMessage = false;
  bool openIterationList = false;  // "Dane o iteracjach" / "Lista częstości"
  bool openScaleDialog = false;    // SetDiagramScale
  bool openRangeDialog = false;    // SetValueRange and the range dialogs
  bool openVectorDialog = false;   // AddDisplacementVector
  bool openDeflectionScaleDialog = false;
};

void ClearResultModes(ResultsState& state, ResultsContext& context, bool clearReadouts);
void ResetReadoutModes(ResultsState& state, ResultsContext& context);
void ShowDeflectionsMenu(ResultsState& state, ResultsContext& context);
void ShowForcesMenu(ResultsState& state, ResultsContext& context);
void ShowStressesMenu(ResultsState& state, ResultsContext& context);
void ShowReactionsMenu(ResultsState& state, ResultsContext& context);
void ShowSubgradeMenu(ResultsState& state, ResultsContext& context);
// "Różne": the misc menu, or the messages when it cannot open.
ModeOutcome SpeedButtonRozneClick(ResultsState& state, ResultsContext& context);
void ShowMiscMenu(ResultsState& state);
void SetupComponentButtons(ResultsState& state);
// The reaction components drawn: those of the checked component items.
void SetReactionComponentMask(ResultsState& state);

// An item of a mode menu, by its caption.
ModeOutcome resultItemClick(ResultsState& state, ResultsContext& context, ResultMenu menu, std::string_view caption);
// Composition button 1..10: the item it stands for in the active mode.
ModeOutcome compositionButtonClick(ResultsState& state, ResultsContext& context, int button);

}  // namespace tarvo
