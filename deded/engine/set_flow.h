#pragma once
// The flow every set builder shares: the profile, its copies, the spacing
// correction, the placement of the copies and the summing of the set.

#include <string>
#include <string_view>

#include "deded/engine/generator_set.h"

namespace tarvo::deded {

class SetFlow {
 public:
  SetFlow(const TSectionDefRec& def, SectionState& state) : def_(def), state_(state) {}

  // Builds the single profile with the generator `setProfileGenerator`
  // names. On failure everything the build wrote is taken back (record 0 as
  // `BuildSection` prepared it, no copies, no dimensions, no spacing texts)
  // and the result carries the profile's message.
  BuildResult buildProfile(const BuildInputs& inputs, const GeneratorSet& profiles);

  // Records 1..n as copies of record 0; the distances of texts 3 and 4;
  // both spacing texts emptied, so untested distances show no old text.
  void copyProfile(int n);

  // Raises a distance below its minimum to it and reports it in its text,
  // or empties the text. True when the distance used equals the minimum.
  bool correctFirst(double minimum) { return correct(s1, minimum, state_.SetSpacingH); }
  bool correctSecond(double minimum) { return correct(s2, minimum, state_.SetSpacingV); }

  enum class Mirror { None, NegateX };
  // Turns figure k counter-clockwise by `angleDeg` about the profile's
  // origin (after negating x when asked), then shifts it.
  void place(int k, double angleDeg, double dx, double dy, Mirror mirror = Mirror::None);

  // The word of text 3 or 4 before its first blank; empty without a blank.
  std::string word3() const { return wordOf(def_.Params[2]); }
  std::string word4() const { return wordOf(def_.Params[3]); }
  // The prefix, the profile's name and then "/" and the words of the first
  // `words` distance texts (0, 1 or 2).
  std::string setName(std::string_view prefix, int words) const;

  // Names the set (cut to the name field), sums figures 1..n and finds
  // their plastic axes; the torsion refinements and shear centre go to 0.
  void sum(const std::string& name);

  // The single profile's values as its generator left them.
  const TSectionPropsRec& profile() const { return profile_; }
  const TSectionFileRec& profileRecord() const { return state_.SectionFigures[0]; }
  TSectionPropsRec& props() { return state_.CurrentProps; }
  SectionState& state() { return state_; }
  double real(int k) const { return state_.ProfileBuffer.real(k); }
  int arrangement() const { return def_.Option3; }
  bool coldFormed() const { return def_.Option2 != 0; }

  double s1 = 0, s2 = 0;  // mm, after correction

 private:
  static std::string wordOf(const std::string& text);
  static bool correct(double& distance, double minimum, std::string& text);

  const TSectionDefRec& def_;
  SectionState& state_;
  TSectionPropsRec profile_;
  int count_ = 0;
};

// A dimension entry from point p to point q (the partner anchors 0).
TSectionDimRec dimensionEntry(bool horizontal, int p, int q, int offset, double value);

}  // namespace tarvo::deded
