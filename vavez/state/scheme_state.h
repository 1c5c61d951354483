#pragma once
// The plain data of the current load scheme and of the boundary conditions
// that the drawing reads: the loads' owners fill it as they edit, and the
// drawing fills an empty scheme list from its file. Kept apart from the rest
// of the editor state so each owner adds its fields here.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "jobfiles/bound_files.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/load_records.h"
#include "jobfiles/load_scheme_record.h"
#include "jobfiles/load_type_records.h"
#include "jobfiles/structure_flush.h"
#include "jobfiles/support_records.h"

namespace tarvo {

// One entry of the group whose scheme numbers the read-out shows.
struct DistributionSchemeEntry {
  std::int32_t scheme = 0;
  std::int32_t group = 0;
  std::string name;  // at most 40 characters
};

// Where a bar's load stands in DistributionSchemeList (place 0: none).
struct BarSchemeNumber {
  std::int32_t place = 0;
  std::int32_t group = 0;
};

// What the scheme-number labels say, as the dialog "Obciążenia zmienne" set it.
struct SchemeLabelChoice {
  bool ordinalNumber = false;  // "Numer kolejny" rather than the scheme number
  bool withoutValues = false;  // "Wartość obciążenia" unchecked
  bool withoutName = false;    // "Nazwa schematu" unchecked
};

// Which of the two read-outs "Odczyt temperatur" and "Odczyt przyrostów"
// started the temperature read-out: it decides whether nodes or elements are read.
enum class TemperatureReadoutKind : std::uint8_t { NodeTemperatures, Increments };

// The current scheme number is CommandData::CurrentScheme and the bars it
// switches off CommandData::BarSwitchedOffInScheme.
struct SchemeState {
  TLoadSchemeRec CurrentSchemeRecord;
  // The current scheme's records of each kind; empty lists are filled from
  // their files by fillSchemeList.
  std::vector<TNodalForceRec> SchemeNodalForces;
  std::vector<TLineLoadRec> SchemeBeamLineLoads;
  std::vector<TLineLoadRec> SchemePlateLineLoads;
  std::vector<TNodeTemperatureRec> SchemeNodeTemperatures;  // .TEW
  // Model kind 10 keeps two temperatures per node (.TEO).
  std::vector<TNodeTemperaturePairRec> SchemeNodeTemperaturePairs;
  std::vector<TTemperatureIncrementRec> SchemeBeamIncrements;
  std::vector<TTemperatureIncrementRec> SchemePlateIncrements;
  std::vector<TShrinkageRec> SchemeBeamShrinkage;
  std::vector<TShrinkageRec> SchemePlateShrinkage;
  std::vector<TTensioningRec> SchemeTensioning;
  std::vector<TInitialDisplacementRec> SchemeInitialDisplacements;
  // Six signed bytes per node; negative: that support component is switched
  // off in the scheme. Empty when no scheme switches supports.
  std::vector<std::array<std::int8_t, 6>> SchemeSupportFlags;
  // One byte per plane element, 1 = switched off in the scheme (.ZME), and
  // its subsoil switched off (.ZMG); empty when the file is missing.
  std::vector<std::uint8_t> SchemeElementsOff;
  std::vector<std::uint8_t> SubsoilSwitchStates;
  // The scheme switches bars or plane elements off (.ZMB or .ZME exists).
  bool SchemeHasSwitchedOff = false;
  // The current scheme differs from its files: set by every change, cleared
  // when the scheme is written.
  bool SchemeChanged = false;
  // The open scheme is shown for viewing only (the scheme arrows are shown).
  bool BrowseMode = false;
  // The scheme last summed holds no load.
  bool ShownSchemeEmpty = false;
  // The last summation stopped on a section file it could not read: its
  // totals are incomplete and are not shown.
  bool LoadSumsStopped = false;
  std::vector<TMassRec> ConcentratedMasses;
  std::int32_t ChosenTypeNumber = 0;   // the line-load type of "Pokaż typ"
  std::int32_t ShownTypeBarCount = 0;  // bars the last redraw marked for it
  std::vector<DistributionSchemeEntry> DistributionSchemeList;
  SchemeLabelChoice SchemeLabelOptions;
  std::vector<BarSchemeNumber> BarSchemeNumbers;
  TemperatureReadoutKind temperatureReadout = TemperatureReadoutKind::NodeTemperatures;
  // Forces of the scheme from moving sets (.SRU) and placed from a file
  // (.SPR); a deleted force keeps its place with scheme number 0.
  std::vector<TMovingForceRec> SchemeMovingForces;
  std::vector<TMovingForceRec> SchemeFieldForces;
  // "Model oddziaływania siły": 0 one force, else spread over a square of
  // side ForceAreaSide (m).
  std::uint8_t ForceSpreadMode = 0;
  double ForceAreaSide = 0.1;
};

// The boundary-condition lists of the properties subsystem the read-outs show.
struct BoundaryState {
  // The two constraint tables: not loaded until a command or the drawing
  // loads them; a loaded table is written back and released by the flush.
  LoadedList<TRemovedDofRec> RemovedDofs;
  LoadedList<TDependentNodesRec> DependentNodePairs;
  // Absent until loaded: a loaded list without entries means the job has
  // none, and "Zakończ" writes it back (an empty one deletes .EGR).
  LoadedList<TSubsoilElementRec> SubsoilElements;
  std::vector<double> NodeSpringStiffness;         // per node, MPa/m
};

// The records of a list, none while it is not loaded.
template <typename T>
const std::vector<T>& recordsOf(const LoadedList<T>& list) {
  static const std::vector<T> none;
  return list ? *list : none;
}

// Fills an empty list with the records of `scheme` in file order; a list
// that holds records keeps them (they are the unsaved edits) and a missing
// file leaves it empty. A damaged file leaves the list empty and says why.
template <typename T>
Status fillSchemeList(const JobFiles& job, const JobFile<T>& file, std::int32_t scheme, std::vector<T>& list) {
  if (!list.empty() || !job.exists(file.extension())) return Status::ok();
  auto records = job.readAll(file);
  if (!records) return records.status();
  for (const T& r : *records)
    if (r.scheme == scheme) list.push_back(r);
  return Status::ok();
}

}  // namespace tarvo
