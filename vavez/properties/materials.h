#pragma once
// The job's materials: the "Materiał" menu as it opens, the end every
// material dialog shares (the offer outcome), the records of <job>.MAT, their
// assignment to picked bars, replacement and deletion with the bars
// renumbered, and the materials database of the job's folder. Bars carry a
// material and a second material number (one byte each, 1-based, 0 none);
// while the job has materials every bar's material lies in 1..count.

#include <cstdint>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/status.h"
#include "vavez/properties/material_window.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

struct MaterialContext {
  EditorState& state;
  MaterialWindow& window;
  UserInterface& ui;
};

// One byte of the bar holds the number.
inline constexpr int kMaxMaterials = 255;

// The radio buttons of the report, "Inny" and concrete dialogs (which offer
// them only in a model with bars or plane elements), and of the timber
// dialog (which does not look at the elements).
OfferRadios offerRadios(const ModelStore& store);
OfferRadios timberOfferRadios(const ModelStore& store);

// Writes record `number` (1..count + 1; count + 1 appends and raises the
// count) by rewriting <job>.MAT whole, and marks the model changed. A number
// past 255 is refused; nothing is written then.
Status StoreMaterialRecord(ModelStore& store, int number, const TMaterialRec& record);

// The common end of the material dialogs: the first material goes to every
// bar; "Zamień stary" overwrites material 1; "Dodaj nowy" appends and starts
// its assignment.
void applyMaterialOffer(MaterialContext& c, const TMaterialRec& record, OfferChoice choice);

void BuildMaterialsMenu(MaterialContext& c);
// The menu entries: "Zadaj mat." item of material `number`, "Z bazy" item
// of database record `number`, the list's double click.
void PickMaterialFromMenu(MaterialContext& c, int number);
void TakeMaterialFromDatabase(MaterialContext& c, int number);
void SelectMaterialFromList(MaterialContext& c);
void StartMaterialAssignment(MaterialContext& c, const std::string& name);
void ApplyMaterialToPicked(MaterialContext& c);

void ChooseSteelMaterial(MaterialContext& c);
void ChooseConcreteMaterial(MaterialContext& c);
void ChooseTimberMaterial(MaterialContext& c);
void DefineOtherMaterial(MaterialContext& c);
void ListMaterials(MaterialContext& c);
void ReplaceMaterial(MaterialContext& c);
void DeleteAllMaterials(MaterialContext& c);
void DeleteUnusedMaterials(MaterialContext& c);
void EditMaterialsDatabase(MaterialContext& c);

// Without questions, for the commands above and their tests.
// No scheme of <job>.WAR holds a load that depends on the material (self
// weight, rotation, temperatures, shrinkage, tensioning, initial
// displacements); unreadable records count as none.
bool materialLoadsAbsent(const ModelStore& store);
// Every bar's material and second material `from` become `to`; false when
// nothing was to change (no bar of `from`, or the same number).
bool replaceMaterialOfBars(ModelStore& store, int from, int to);
// The numbers 1..count no bar uses are dropped from <job>.MAT and the bars'
// numbers close up.
Status removeUnusedMaterials(ModelStore& store);

// The database of the job's folder ("BazaMaterialow", whatever its case).
Result<std::vector<TMaterialRec>> readMaterialsDatabase(const ModelStore& store);
Status appendToMaterialsDatabase(const ModelStore& store, const TMaterialRec& record);
// Rewrites the database with the records; none left deletes it.
Status rewriteMaterialsDatabase(const ModelStore& store, const std::vector<TMaterialRec>& records);

}  // namespace tarvo
