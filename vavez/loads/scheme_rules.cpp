/*
 * Turns plain facts about the job and the open scheme into the content of the loads menu, the
 * captions, the looks of the panel buttons and the state of the toolbar. Each function fills a
 * fresh result from its arguments and shares no state with the others, so they can be called in
 * any order. The small predicates on the scheme record feed the button and toolbar rules. Inside
 * the menu and button rules later assignments override earlier ones, so the order of the
 * statements is part of the rule.
 */
#include "vavez/loads/scheme_rules.h"

#include <algorithm>

namespace tarvo {

namespace {

bool flag(const TLoadSchemeRec& r, LoadKind k) { return r.hasLoadKind(k); }

// The scan starts at NodalForces, so a kind with a lower index does not count here.
bool anyKindFlag(const TLoadSchemeRec& r) {
  for (std::size_t k = static_cast<std::size_t>(LoadKind::NodalForces); k < kLoadKindCount; ++k)
    if (r.loadKinds[k] != 0) return true;
  return false;
}

}  // namespace

bool holdsGravity(const TLoadSchemeRec& r) { return r.gravity[0] != 0 || r.gravity[1] != 0 || r.gravity[2] != 0; }

// The speed has to be positive, while an acceleration of either sign counts.
bool holdsRotation(const TLoadSchemeRec& r) { return r.rotationSpeed > 0 || r.angularAcceleration != 0; }

bool holdsLoads(const TLoadSchemeRec& r) { return holdsGravity(r) || holdsRotation(r) || anyKindFlag(r); }

// Scheme 4 of group 2 named "Wiatr" gives "4.2.Wiatr"; with group 0 it gives "4.Wiatr".
std::string schemeItemText(std::int32_t scheme, const TLoadSchemeRec& record) {
  std::string text = std::to_string(scheme) + ".";
  if (record.group > 0) text += std::to_string(record.group) + ".";
  return text + record.name;
}

LoadsMenuContent loadsMenuContent(const LoadsMenuFacts& facts) {
  LoadsMenuContent m;
  const bool any = !facts.schemes.empty();
  m.editOld = m.deleteSchemes = m.showLoads = any;
  // Reads showLoads, so it has to follow the line that sets it.
  m.sumsList = m.showLoads && !facts.readOnly;
  std::vector<std::int32_t> groupsMet;
  for (std::size_t i = 0; i < facts.schemes.size(); ++i) {
    const TLoadSchemeRec& r = facts.schemes[i];
    const auto n = static_cast<std::int32_t>(i + 1);
    m.schemes.push_back({n, schemeItemText(n, r)});
    // Only bar line loads can be split by groups of bars: the other
    // kinds have no per-bar group to reach the job files.
    const bool barModel = static_cast<int>(facts.kind) <= 6 || facts.kind == ModelKind::Solid;
    // A scheme that already belongs to a group is not offered for distribution again.
    if (r.group == 0 && barModel && flag(r, LoadKind::BarLineLoads)) {
      m.distributable.push_back({n, schemeItemText(n, r)});
      // The submenu is filled in either menu mode; only the visibility of its item depends on the
      // full menus.
      m.distribute = m.distribute || facts.fullMenus;
    }
    // The first member met gives the group its single item and its name: schemes of groups 3, 3
    // and 5 produce two items, in the order of first appearance.
    if (r.group > 0 && std::find(groupsMet.begin(), groupsMet.end(), r.group) == groupsMet.end()) {
      groupsMet.push_back(r.group);
      m.sumDistributed = m.showDistributed = true;
      m.groups.push_back({r.group, std::to_string(r.group) + "." + r.name});
    }
  }
  // A set whose every track was taken back (no force of it lay on the
  // model) is no set in use: the menu offers a new one.
  std::uint8_t moving = facts.movingLoadState;
  const auto tracked = [](std::uint8_t tracks) { return tracks > 0; };
  // none_of is true for an empty list, so state 3 without any set also falls back to 0. This has
  // to come before the assignments below, which all read the adjusted state.
  if ((moving == 1 && facts.vehicleSetTrackCount == 0) ||
      (moving == 3 && std::none_of(facts.userSetTrackCounts.begin(), facts.userSetTrackCounts.end(), tracked)))
    moving = 0;
  m.movingLoads = moving == 0 && facts.fullMenus;
  m.movingDescription = moving == 1;
  // A set's record holds 20 tracks.
  m.newTrack = moving == 1 && facts.vehicleSetTrackCount < TMovingLoadRec::kMaxTracks;
  m.userDescriptions = m.userTracks = moving == 3;
  m.showTracks = m.deleteMoving = moving != 0;
  if (moving == 3) {
    for (std::size_t i = 0; i < facts.userSetNames.size(); ++i) {
      const auto n = static_cast<std::int32_t>(i + 1);
      m.userSets.push_back({n, std::to_string(n) + "." + facts.userSetNames[i]});
      // A set without a track count is treated as having room.
      const bool full = i < facts.userSetTrackCounts.size() && facts.userSetTrackCounts[i] >= TMovingLoadRec::kMaxTracks;
      if (!full) m.userTrackSets.push_back(m.userSets.back());
    }
    // A set's number is the exclusion group of its positions, and there are 10.
    if (facts.userSetNames.size() < 10) m.userTrackSets.push_back({0, "Nowy układ sił"});
  }
  return m;
}

std::string schemeCaption(std::int32_t scheme, const TLoadSchemeRec& record, std::string_view mainCaption,
                          const NumberFormat& format) {
  // An unnamed scheme leaves the main caption untouched, multipliers and attribute included.
  if (record.name.empty()) return std::string(mainCaption);
  const auto real = [&](float v) { return FormatReal(RealMode::Variable, 0, v, kVariableDecimals, format); };
  std::string caption = "Obciążenie nr: " + std::to_string(scheme) + " / " + record.name +
                        " (Mnożniki: " + real(record.plusFactor) + "/" + real(record.minusFactor) + "/" +
                        real(record.participationMultiplier);
  // Indexed by the attribute byte, 0 to 4; each text also closes the bracket opened before the
  // multipliers.
  static constexpr const char* kAttributes[] = {" ; Atrybut: Wyłączony)", " ; Atrybut: Stały)",
                                                " ; Atrybut: Zmienny)", " ; Atrybut: Warunkowy)",
                                                " ; Atrybut: Zależny)"};
  if (record.attribute < std::size(kAttributes)) caption += kAttributes[record.attribute];
  return caption;
}

// Works in three stages: the record alone decides the looks first, then editing replaces most
// visibilities by what the model allows, and last the exclusion between rotation and the other
// loads hides buttons whatever the mode.
KindButtons loadKindButtons(const KindButtonFacts& f) {
  const TLoadSchemeRec& r = f.record;
  KindButtons b;
  b.fullRange = f.fullRange;
  // Shows and colours a button by whether its load is held. pressesFullRange also switches "M" on,
  // since such a button belongs to the extended range.
  const auto present = [&](LoadButton button, bool holds, bool pressesFullRange = false) {
    b[button].visible = holds;
    b[button].colour = holds ? ButtonColour::Purple : ButtonColour::Blue;
    if (holds && pressesFullRange) b.fullRange = true;
  };
  b[LoadButton::Obc].visible = !f.browse;
  b.forceEditItems = !f.browse;
  b[LoadButton::Obc].colour = ButtonColour::Red;
  // While browsing, the weight button follows the record; while editing, it is set further down
  // from the materials and sections.
  if (f.browse) present(LoadButton::CW, holdsGravity(r));

  present(LoadButton::SilyS, flag(r, LoadKind::NodalForces));
  present(LoadButton::SilyL, flag(r, LoadKind::BarLineLoads) || flag(r, LoadKind::PlateLineLoads));
  present(LoadButton::Cis, flag(r, LoadKind::PressureLoads));
  const bool thermal = flag(r, LoadKind::NodeTemperatures) || flag(r, LoadKind::BarTemperatureIncrements) ||
                       flag(r, LoadKind::PlateTemperatureIncrements);
  const bool shrinkage = flag(r, LoadKind::BarShrinkage) || flag(r, LoadKind::PlateShrinkage);
  present(LoadButton::Termika, thermal, true);
  present(LoadButton::Skurcz, shrinkage, true);
  present(LoadButton::Mont, flag(r, LoadKind::Tensioning), true);
  present(LoadButton::Przem, flag(r, LoadKind::InitialDisplacements), true);
  ButtonLook& obroty = b[LoadButton::Obroty];
  // One button serves three loads, so the order gives the priority: rotation, then moving forces,
  // then field forces.
  if (r.rotationSpeed > 0 || r.angularAcceleration > 0) {
    obroty = {true, "Obroty", "Obciążenie siłami masowymi ruchu obrotowego", ButtonColour::Purple};
    b.fullRange = true;
  } else if (flag(r, LoadKind::MovingForces)) {
    obroty = {true, "Ruchome", "Edycja sił ruchomych", ButtonColour::Purple};
  } else if (r.forcesFromFile != 0) {
    obroty = {true, "Siły polowe", "Edycja sił polowych", ButtonColour::Purple};
  } else {
    obroty.visible = false;
  }

  ButtonLook& same = b[LoadButton::TakieS];
  if (f.browse) {
    same = {true, "Zmień obc.", "Zmiana aktualnego schematu", ButtonColour::Green};
  } else {
    // Taken after the stage above, so a held temperature, shrinkage, tensioning or displacement
    // load opens the extended range even if "M" was up.
    const bool full = b.fullRange;
    const int kind = static_cast<int>(f.kind);
    // Self-weight needs a material and, for kinds below 7, a section as well.
    const bool weight = f.materialCount > 0 && (kind >= 7 || f.sectionCount > 0);
    const auto colour = [](bool holds) { return holds ? ButtonColour::Purple : ButtonColour::Blue; };
    b[LoadButton::CW].visible = weight;
    same.visible = false;
    // Offered only for a scheme numbered past the stored ones: with 3 schemes, number 4 gets the
    // button and number 3 does not. With no schemes there is nothing to copy from.
    if (f.schemeCount > 0 && f.schemeCount < f.currentScheme) {
      same = {full, "Takie samo", "Wstępne przyjęcie obciążenia", ButtonColour::Green};
    }
    b[LoadButton::SilyS].visible = true;
    b[LoadButton::SilyL].visible = f.kind != ModelKind::Axisymmetric;
    b[LoadButton::Cis].visible = true;
    const bool extra = weight && full;
    // Editing shows the remaining kinds by what can be entered, not by what is held, so this
    // overrides the visibility set from the record.
    obroty.visible = extra;
    b[LoadButton::Termika].visible = extra;
    b[LoadButton::Skurcz].visible = extra && f.kind != ModelKind::Grillage && f.kind != ModelKind::Plate;
    b[LoadButton::Mont].visible = extra && (kind <= 4 || f.kind == ModelKind::SpaceFrame);
    b[LoadButton::Przem].visible = extra && f.supportsOrEgr;
    // The three model rules from here on correct the general visibilities above and must stay
    // after them.
    if (f.kind == ModelKind::SpaceFrame) b[LoadButton::Cis].visible = full;
    else if (kind < 7) b[LoadButton::Cis].visible = false;
    if (f.kind == ModelKind::Disc) b[LoadButton::Cis].visible = b[LoadButton::Mont].visible = false;
    if (f.kind == ModelKind::Plate) b[LoadButton::Skurcz].visible = b[LoadButton::Mont].visible = false;
    // Colours still follow the record, so an offered button turns purple once its load is held.
    b[LoadButton::CW].colour = colour(holdsGravity(r));
    b[LoadButton::SilyS].colour = colour(flag(r, LoadKind::NodalForces));
    b[LoadButton::SilyL].colour = colour(flag(r, LoadKind::BarLineLoads) || flag(r, LoadKind::PlateLineLoads));
    b[LoadButton::Cis].colour = colour(flag(r, LoadKind::PressureLoads));
    obroty.colour = colour(holdsRotation(r));
    b[LoadButton::Termika].colour = colour(thermal);
    b[LoadButton::Skurcz].colour = colour(shrinkage);
    b[LoadButton::Mont].colour = colour(flag(r, LoadKind::Tensioning));
    b[LoadButton::Przem].colour = colour(flag(r, LoadKind::InitialDisplacements));
  }

  // Rotation and the other loads exclude each other: gravity or a flagged kind hides the rotation
  // button, and a rotation hides all the others that enter loads.
  if (holdsGravity(r) || anyKindFlag(r)) obroty.visible = false;
  if (holdsRotation(r))
    for (LoadButton hidden : {LoadButton::CW, LoadButton::SilyS, LoadButton::SilyL, LoadButton::Cis,
                              LoadButton::Termika, LoadButton::Skurcz, LoadButton::Mont, LoadButton::Przem})
      b[hidden].visible = false;
  // Reuses the "Takie samo" button and overrides what was chosen for it above, as a scheme that
  // already holds loads can have its structure changed instead. b.fullRange is read again here,
  // after every rule that may press "M".
  if (!f.browse && f.supportsOrEgr && holdsLoads(r))
    same = {b.fullRange, "Struktura", "Zmiana struktury modelu", ButtonColour::Red};
  return b;
}

// "Obliczenia" needs both the toolbar off and the panel hidden, so it is never enabled together
// with the editing buttons.
ToolbarState loadsToolbarState(const TLoadSchemeRec& record, bool on, bool panelShown) {
  ToolbarState t;
  t.newEnabled = on && holdsLoads(record);
  t.othersEnabled = on;
  t.calculateEnabled = !on && !panelShown;
  return t;
}

}  // namespace tarvo
