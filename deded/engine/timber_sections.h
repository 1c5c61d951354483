#pragma once
// Timber sections of two to five boards: tees, I and box sections joined by
// fasteners or glue, and sets of two to four loose boards. Texts are cm as
// typed on the timber page; coordinates mm with the origin at the centre of
// the web or of the set. The boards are figures 1..n of the section.

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

// Kinds 2..6: texts 1 h1, 2 b1, 3 h2, 4 b2, 6 b3, 8 h3 (kind 4: b1 and b3
// the total of two boards; kinds 5 and 6: b2 the total of two webs; kind
// 5: text 9 the clear spacing of the webs).
BuildResult BuildTimberTee(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberIBeam3(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberIBeam5(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberBox(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberBox2(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
// Kinds 7..9: 2, 3 or 4 equal boards h (text 1) by b (text 2) with the
// clear gap s (text 9) between neighbours.
BuildResult BuildTimberDouble(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberTriple(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);
BuildResult BuildTimberQuadruple(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs);

// The whole-section values of the jointed kinds 2..6 (record 0's Family)
// from the boards in figures 1..n, by the effective-stiffness (gamma)
// method of the timber standard, in the material of the web. Classes and
// fasteners come from the inputs; a class number that is no class counts
// as 1 (C14), as the file stores an unknown name.
void ComputeJointedTimberSection(const SectionState& state, const BuildInputs& inputs, TSectionPropsRec& props);

}  // namespace tarvo::deded
