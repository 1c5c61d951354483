/*
 * Commands run here without a dialog: the overrides store what they were asked in public fields
 * and hand back what the test put into others beforehand. Requests pile up in vectors in call
 * order, while the multiplier, the menu maps and the tool name keep the latest value alone. A test
 * therefore sets its answers before the command and reads the records after it.
 */
#pragma once
// The dialogs of the displacement, mass and rotation commands answered by
// the test, and the menu items they set, recorded.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vavez/loads/displacement_mass_window.h"

namespace tarvo::test {

class RecordingDisplacementMassWindow : public DisplacementMassWindow {
 public:
  std::optional<GroundDeformationAnswer> editGroundDeformation(const GroundDeformationRequest& r) override {
    deformationRequests.push_back(r);
    // A read-only request gets nullopt even when an answer is set. The answer is not used up, so
    // it serves later requests too.
    return r.readOnly ? std::nullopt : deformationAnswer;
  }
  std::optional<std::string> askMass(std::string_view text) override {
    massTexts.emplace_back(text);
    // Answers leave from the front, one per question; once they run out the question returns
    // nullopt.
    if (massAnswers.empty()) return std::nullopt;
    auto answer = massAnswers.front();
    massAnswers.erase(massAnswers.begin());
    return answer;
  }
  void replaceMasses(const MassReplacement& r) override {
    // Taken before the replacements run, so the test sees the values as first offered.
    offeredMasses = r.values();
    for (const auto& [from, to] : replacements) r.replace(from, to);
  }
  void showMassSummary(const MassSummary& s) override { summaries.push_back(s); }
  std::optional<double> editSelfMassMultiplier(double multiplier, double modelMass) override {
    shownMultiplier = multiplier;
    shownModelMass = modelMass;
    return multiplierAnswer;
  }
  RotationAnswer editRotation(const RotationRequest& r) override {
    rotationRequests.push_back(r);
    return rotationAnswer;
  }
  void setMenuItemVisible(std::string_view name, bool visible) override { items[std::string(name)] = visible; }
  void setMenuItemCaption(std::string_view name, std::string_view caption) override {
    captions[std::string(name)] = std::string(caption);
  }
  void offerOnlyTool(std::string_view item) override { onlyTool = item; }
  bool wholeModelShown() const override { return whole; }
  void markDataButtons() override { ++dataButtonMarks; }

  // The items shown, by name.
  std::vector<std::string> shownItems() const {
    // The map sorts by name, so the result is alphabetical and not in the order the items were
    // set.
    std::vector<std::string> out;
    for (const auto& [name, visible] : items)
      if (visible) out.push_back(name);
    return out;
  }

  std::vector<GroundDeformationRequest> deformationRequests;
  std::optional<GroundDeformationAnswer> deformationAnswer;
  std::vector<std::string> massTexts;
  std::vector<std::optional<std::string>> massAnswers;
  std::vector<float> offeredMasses;
  std::vector<std::pair<float, float>> replacements;
  std::vector<MassSummary> summaries;
  // Both starting values stay until editSelfMassMultiplier is called, which tells a test whether
  // it was.
  double shownMultiplier = -99, shownModelMass = -1;
  std::optional<double> multiplierAnswer;
  std::vector<RotationRequest> rotationRequests;
  RotationAnswer rotationAnswer;
  std::map<std::string, bool> items;
  std::map<std::string, std::string> captions;
  std::string onlyTool;
  bool whole = true;
  int dataButtonMarks = 0;
};

}  // namespace tarvo::test
