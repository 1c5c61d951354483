#pragma once
// A prepared job for solver tests: the model files through the job builder
// and the calculation-model files the model editor would write for a model
// without hinges or end zones: every node used by a bar is a calculation node
// in node order, every bar is active, and the freedoms the model kind uses
// are numbered node by node.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "jobfiles/calc_model_records.h"
#include "jobfiles/support_records.h"
#include "jobfiles/builder/job_builder.h"

namespace tarvo::test {

// Freedoms UX..RZ a model kind uses.
inline std::array<bool, 6> preparedFreedoms(ModelKind kind) {
  switch (kind) {
    case ModelKind::PlaneTruss: return {true, false, true, false, false, false};
    case ModelKind::SpaceTruss: return {true, true, true, false, false, false};
    case ModelKind::StraightBeam: return {true, true, false, false, false, true};
    case ModelKind::PlaneFrame: return {true, false, true, false, true, false};
    case ModelKind::Grillage: return {false, false, true, true, true, false};
    default: return {true, true, true, true, true, true};
  }
}

class PreparedJob {
 public:
  PreparedJob(const std::filesystem::path& folder, std::string_view name, ModelKind kind)
      : builder_(folder, name, kind), kind_(kind) {}

  JobBuilder& builder() { return builder_; }
  TJobHeaderRec& header() { return builder_.header(); }
  const JobFiles& job() const { return builder_.job(); }

  int node(double x, double y, double z) {
    nodes_.push_back({x, y, z});
    return builder_.node(x, y, z);
  }
  int bar(int first, int second) {
    TBarRec b;
    b.firstNode = first;
    b.secondNode = second;
    b.material = 1;
    b.section = 1;
    return bar(b);
  }
  // A bar of its own material, section or kind.
  int bar(const TBarRec& b) {
    bars_.push_back(b);
    return builder_.bar(b);
  }

  // Writes the job with its calculation model; gives the equation count.
  Status write() {
    std::vector<std::int32_t> map(nodes_.size(), 0);
    for (const TBarRec& b : bars_) map[b.firstNode - 1] = map[b.secondNode - 1] = 1;
    std::int32_t calc = 0;
    for (std::size_t n = 0; n < map.size(); ++n)
      if (map[n]) {
        map[n] = ++calc;
        TEquationNodeRec wes;
        wes.node = static_cast<std::int32_t>(n + 1);
        wes.x = nodes_[n][0];
        wes.y = nodes_[n][1];
        wes.z = nodes_[n][2];
        builder_.append("WES", wes);
      }
    const auto used = preparedFreedoms(kind_);
    std::int32_t equations = 0;
    for (std::int32_t k = 0; k < calc; ++k) {
      TEquationNumbersRec nur;
      for (int j = 0; j < 6; ++j) nur.equations[j] = used[j] ? ++equations : 0;
      builder_.append("NUR", nur);
    }
    for (std::size_t i = 0; i < bars_.size(); ++i) {
      TEquationBarRec bes;
      bes.barNumber = static_cast<std::int32_t>(i + 1);
      bes.lengthRatio = 1.0f;
      bes.bar = bars_[i];
      bes.bar.firstNode = map[bars_[i].firstNode - 1];
      bes.bar.secondNode = map[bars_[i].secondNode - 1];
      builder_.append("BES", bes);
    }
    header().calcNodeCount = calc;
    header().activeBarCount = static_cast<std::int32_t>(bars_.size());
    header().equationCount = equations;
    return builder_.write();
  }

 private:
  JobBuilder builder_;
  ModelKind kind_;
  std::vector<std::array<double, 3>> nodes_;
  std::vector<TBarRec> bars_;
};

}  // namespace tarvo::test
