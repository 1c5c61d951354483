#pragma once
// The rules of the load schemes that depend on nothing but their inputs:
// what the loads menu offers, the captions of a scheme, and how the loads
// panel's buttons look and whether they can be pressed. The window only
// applies what these return.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/number_format.h"
#include "jobfiles/codes.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"

namespace tarvo {

// A menu item that stands for a scheme, a group or a moving-load set: the
// number its handler takes and the caption shown.
struct NumberedItem {
  std::int32_t number = 0;
  std::string caption;
  bool operator==(const NumberedItem&) const = default;
};

// The visible items and the submenus of the loads menu "Obciążenia".
struct LoadsMenuContent {
  bool editOld = false;          // "Edycja starego"
  bool deleteSchemes = false;    // "Usuń schematy"
  bool showLoads = false;        // "Pokaż obciążenia"
  bool sumsList = false;         // "Lista sum sił"
  bool distribute = false;       // "Rozłoż obciążenie"
  bool sumDistributed = false;   // "Sumuj rozłożone"
  bool showDistributed = false;  // "Pokaż rozłożone"
  bool movingLoads = false;      // "Obc.ruchome"
  bool movingDescription = false;  // "Opis obc.ruchom.." of the road or rail set
  bool newTrack = false;           // "Nowy tor jazdy" of the road or rail set
  bool userDescriptions = false;   // "Opis obc.ruchom.." with one item per user set
  bool userTracks = false;         // "Nowy tor jazdy" with one item per user set
  bool showTracks = false;       // "Pokaz tory jazdy"
  bool deleteMoving = false;     // "Usuń ruchome"
  std::vector<NumberedItem> schemes;        // "Edycja starego" and "Pokaż obciążenia"
  std::vector<NumberedItem> distributable;  // "Rozłoż obciążenie"
  std::vector<NumberedItem> groups;         // "Sumuj rozłożone" and "Pokaż rozłożone"
  std::vector<NumberedItem> userSets;       // "Opis obc.ruchom.."
  // "Nowy tor jazdy": the user sets with a free track slot, then "Nowy
  // układ sił" (number 0) while fewer than 10 sets have exclusion groups.
  std::vector<NumberedItem> userTrackSets;
};

struct LoadsMenuFacts {
  std::vector<TLoadSchemeRec> schemes;  // the first scheme-count records of .WAR
  bool readOnly = false;
  ModelKind kind = ModelKind::PlaneFrame;
  std::uint8_t movingLoadState = 0;     // header byte 407: 0 none, 1 road or rail, 3 user sets
  bool fullMenus = false;               // the main button "M" is down
  std::vector<std::string> userSetNames;  // the sets of <job>.DRU when the state is 3
  std::vector<std::uint8_t> userSetTrackCounts;  // their tracks
  std::uint8_t vehicleSetTrackCount = 0;  // tracks of the road or rail set when the state is 1
};

LoadsMenuContent loadsMenuContent(const LoadsMenuFacts& facts);

// "n." then "g." for a grouped scheme, then the name.
std::string schemeItemText(std::int32_t scheme, const TLoadSchemeRec& record);

// The main window's caption while scheme `scheme` is open: `mainCaption`
// when it has no name.
std::string schemeCaption(std::int32_t scheme, const TLoadSchemeRec& record, std::string_view mainCaption,
                          const NumberFormat& format);

bool holdsGravity(const TLoadSchemeRec& r);
// A rotation speed or an angular acceleration.
bool holdsRotation(const TLoadSchemeRec& r);
// Gravity, a rotation or one of the flags 129 to 139: what makes "Nowy"
// worth pressing and the structure of the scheme worth changing.
bool holdsLoads(const TLoadSchemeRec& r);

// The buttons of the loads panel.
enum class LoadButton {
  Nowy, OpisObc, Obc, CW, SilyS, SilyL, Cis, Termika, Skurcz, Mont, Przem, Obroty, TakieS, KoniecObc,
};
inline constexpr std::size_t kLoadButtonCount = 14;

enum class ButtonColour { Blue, Purple, Green, Red };

struct ButtonLook {
  bool visible = false;
  std::string caption;  // empty: the caption stays
  std::string hint;     // empty: the hint stays
  ButtonColour colour = ButtonColour::Blue;
  bool operator==(const ButtonLook&) const = default;
};

struct KindButtonFacts {
  TLoadSchemeRec record;
  ModelKind kind = ModelKind::PlaneFrame;
  std::int32_t materialCount = 0;
  std::int32_t sectionCount = 0;
  bool supportsOrEgr = false;  // the job has supports or <job>.EGR exists
  std::int32_t schemeCount = 0;
  std::int32_t currentScheme = 0;
  bool browse = false;     // BrowseMode
  bool fullRange = false;  // the panel's "M" is down
};

struct KindButtons {
  std::array<ButtonLook, kLoadButtonCount> look{};  // Nowy, OpisObc and KoniecObc are left as they are
  bool fullRange = false;  // "M" after the rule: a kind that needs it presses it
  // The editing items of the concentrated-force menu ("Zadaj siły..",
  // "Usuń wszystkie", "Usuń wybrane", "Zamień siły..", "Edycja siły..",
  // "Skaluj..") may be shown: not while browsing.
  bool forceEditItems = false;
  const ButtonLook& operator[](LoadButton b) const { return look[static_cast<std::size_t>(b)]; }
  ButtonLook& operator[](LoadButton b) { return look[static_cast<std::size_t>(b)]; }
};

KindButtons loadKindButtons(const KindButtonFacts& facts);

// Which panel buttons can be pressed with the loads toolbar on or off.
struct ToolbarState {
  bool newEnabled = false;    // "Nowy"
  bool othersEnabled = false; // every other button of the panel, "Koniec obc." included
  bool calculateEnabled = false;  // "Obliczenia"
};
ToolbarState loadsToolbarState(const TLoadSchemeRec& record, bool on, bool panelShown);

}  // namespace tarvo
