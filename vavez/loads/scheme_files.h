#pragma once
// The files of the load schemes as the scheme commands use them, without
// windows: the loading of the open scheme's kind lists, its saving, the
// copy of another scheme's loads, the deletion of schemes and the merging
// of a distributed group. Every kind file is read whole before anything is
// written, so a damaged file stops a command with nothing changed.

#include <cstdint>
#include <string>
#include <vector>

#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/scheme_savers.h"
#include "platform/core/status.h"
#include "vavez/state/scheme_state.h"

namespace tarvo {

// Fills every kind list of `scheme` (its record is s.CurrentSchemeRecord,
// read by the caller) from the kind files, in file order, one entry per
// key. A missing file, or .LIB/.LIP without .TYL, clears the kind's flag;
// a file that cannot be read is an error naming it, and then nothing is
// written and the lists stay empty. Byte 210 without .SPR is cleared and
// the record rewritten at once; model kind 10 turns .TEW into .TEO when
// the scheme has node temperatures; dropped duplicates set SchemeChanged,
// mark the model changed and write the scheme back at once.
Status loadSchemeLists(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme, SchemeState& s);

// The lists to save: only those that hold entries, node temperatures in
// .TEO for model kind 10 and in .TEW otherwise.
SchemeLoadLists listsToSave(const SchemeState& s, ModelKind kind);

// Writes the open scheme: every non-empty list and then the scheme record
// with the header. Byte 210 follows the field forces when they are saved.
// On success the lists are emptied and SchemeChanged cleared; on failure
// both stay, so the save can be tried again.
Status saveOpenScheme(const JobFiles& job, TJobHeaderRec& header, std::int32_t scheme, SchemeState& s);

// The open scheme written as saveOpenScheme would write it, but into `copy`
// (the timed copy of the job, whose files it changes as a save changes the
// job's) with `header` as memory holds it. The scheme, its lists and the
// header in memory stay as they are, so the editing goes on.
Status writeOpenSchemeTo(const JobFiles& copy, TJobHeaderRec header, std::int32_t scheme, const SchemeState& s);

// Empties every kind list.
void clearSchemeLists(SchemeState& s);

// "Takie samo": the record of scheme `from` becomes the open scheme's
// record (its group words cleared) and its entries of every flagged kind
// are appended to the lists under scheme `current`. Moving and field
// forces are not copied; their flags stay as read. Nothing changes when a
// file cannot be read.
Status copySchemeLoads(const JobFiles& job, ModelKind kind, std::int32_t from, std::int32_t current,
                       SchemeState& s);

// "Wszystkie": no scheme is left. The header gets scheme count 0 and no
// displacement types and is written; .WAR and every kind and structure file
// go, .SRU and .SPR too, since their records are read by scheme number.
Status deleteAllSchemes(const JobFiles& job, TJobHeaderRec& header);

// The schemes among `schemes` (scheme n is entry n - 1) with attribute `a`.
std::vector<std::int32_t> schemesWithAttribute(const std::vector<TLoadSchemeRec>& schemes, std::uint8_t a);

enum class MergeOutcome { Merged, Refused };

// "Sumuj rozłożone" of group `group` of model kind `kind`: the members'
// bar line loads go to scheme `group`, the other members leave .WAR and the
// later schemes move down. Refused, with nothing written, when a member holds
// a load that cannot be summed, when the members are not the consecutive
// schemes group..group+m-1, or when a member other than `group` holds
// records in a file other than .LIB.
Result<MergeOutcome> sumDistributedSchemes(const JobFiles& job, TJobHeaderRec& header, std::int32_t group);

// Drops the added variants (.DOD) and, or, the combination sets (.ATR,
// .ZES) that name schemes by number: .WAR keeps its blocks and records
// without them and the header (300, 387, 388) is written.
struct DroppedResults {
  bool variants = false;
  bool sets = false;
};
Status dropAddedResults(const JobFiles& job, TJobHeaderRec& header, DroppedResults drop);

// The switched-off bars, plane elements and subsoil of `scheme`, one byte per
// item (1 = off); a list whose file is missing is empty.
struct SchemeStructure {
  std::vector<std::uint8_t> barsOff;
  std::vector<std::uint8_t> elementsOff;
  std::vector<std::uint8_t> subsoilOff;
  bool hasSwitchedOff = false;  // .ZMB or .ZME exists
};
Result<SchemeStructure> readSchemeStructure(const JobFiles& job, const TJobHeaderRec& header, std::int32_t scheme);

}  // namespace tarvo
