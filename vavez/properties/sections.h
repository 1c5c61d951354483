#pragma once
// The job's cross-sections: the records of <job>.PRZ with the section files
// <job>.NNN of those that have an outline, the "Przekrój" menu as it opens,
// the parameter dialog's outcome, the assignment to bars, replacement,
// compaction with the section files renamed, deletion, and the sections
// computed by the section program or read from the section library. Bars
// carry a section and a second section number (one byte each, 1-based, 0
// none). The section being assigned or edited is CommandData::CurrentSection
// (its number) with its record in CommandData::CurrentSectionRecord.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/core/status.h"
#include "vavez/properties/section_window.h"
#include "vavez/state/bars_on_screen.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct SectionContext {
  EditorState& state;
  SectionWindow& window;
  UserInterface& ui;
  Settings& settings;
};

// One byte of the bar holds the number.
inline constexpr int kMaxSections = 255;
inline constexpr char kUserSectionName[] = "Opis użytkownika";

// The records of <job>.PRZ the header counts.
Result<std::vector<TSectionRec>> readSections(const ModelStore& store);

// Replaces record `number` or, when the file holds fewer, appends the record
// and sets `number` and the count to the new length. <job>.PRZ and the header
// are written together and the model is marked changed. A 256th section is
// refused ("Najwyżej 255 przekrojów") and nothing is written.
Status StoreSectionRecord(ModelStore& store, std::int32_t& number, const TSectionRec& record);

// The only section goes to every bar; in kinds above 2 a bar without a taper
// point or an axis code gets +X when it is vertical (both ends within 0.01 m
// in X and Y), +Z otherwise. Writes the bar file and the header.
Status assignFirstSection(ModelStore& store);
// The bars (1-based) get section `number`; a variable section's bars share
// one new taper point at `taperPoint`. Writes the bar file and the header.
Status assignSectionToBars(ModelStore& store, int number, const std::vector<std::int32_t>& bars,
                           const std::optional<Vec3>& taperPoint);
// Every bar's section and second section `from` become `to` (a replaced
// section also drops its taper point); writes the bar file and the header.
Status replaceSectionOfBars(ModelStore& store, int from, int to);
// Drops the sections no bar uses, renumbers the bars, moves the section files
// of the renumbered sections to their new names in ascending order and
// deletes those of the dropped ones. Either all of it happens or, when a file
// operation fails, the records, the bars and the section files stay as they
// were.
Status compactSections(ModelStore& store);
// Every section goes: the bars' section fields, the section files and
// <job>.PRZ; in kinds below 6 also the direction points and <job>.KIE.
Status deleteAllSections(ModelStore& store);
// The name (cut to 20 characters) of record 0 of a section file.
Status WriteSectionFileName(const std::filesystem::path& file, const std::string& name);

// A record loaded as the current section keeps its taper only when it is
// variable and noticeable.
TSectionRec asCurrentSection(TSectionRec record);
// Section `number` becomes the current one with its record and, for a
// section with outline, its contours turned by `quarterTurns`; false (and
// nothing changed) for a number the job does not hold or an unreadable
// <job>.PRZ, which is reported.
bool makeSectionCurrent(SectionContext& c, int number, int quarterTurns);

// The menu and the commands.
void BuildSectionsMenu(SectionContext& c);
void EditSectionParameters(SectionContext& c, bool isNew);
void StartSectionAssignment(SectionContext& c);
// The picked bars as PickedItems holds them; the selection tool is the
// caller's. False when the files could not be written (reported; the
// tables as they were).
bool AssignSectionToPickedBars(SectionContext& c);
void CollectSectionBars(EditorState& s);
void ChooseSectionFromMenu(SectionContext& c, int number);
void SelectSectionFromList(SectionContext& c);
void DeleteSections(SectionContext& c, int kind);  // 0 all, 1 those no bar uses
void CompactSections(SectionContext& c);
void ReplaceSection(SectionContext& c);

// The section program and the library.
// The number before the first "." of a menu caption, an accelerator mark
// removed; 0 when there is none.
int sectionNumberOfCaption(std::string caption);
void ComputeNumberedSection(SectionContext& c, const std::string& caption);
// False when the program could not be run or gave nothing readable.
bool RunSectionProgram(SectionContext& c, bool isNew);
void ReadSectionFromProfileBase(SectionContext& c);
// The word after the section file's name: from the material of the first
// bar on screen, or material 1; empty without materials.
std::string sectionProgramMaterialWord(const EditorState& s);

}  // namespace tarvo
