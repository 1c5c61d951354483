#pragma once
// A job written record by record for the tests of the results program, with
// its calculation model made by hand: calculation nodes and bars numbered
// as a test needs (hosts, hidden bars, segment bars), switches of a
// variable structure, and zero result files of the right size.

#include <string>

#include "jobfiles/bound_files.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/calc_model_records.h"
#include "jobfiles/result_records.h"
#include "jobfiles/switched_records.h"
#include "postra/core/model/model_loading.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {

class HandJob {
 public:
  explicit HandJob(ModelKind kind = ModelKind::SpaceFrame) : builder_(dir_.path(), "MALA", kind) {
    builder_.material();
    builder_.section("A", 10, 100);
    header().addedVariantsRecomputed = 1;  // results of an earlier start
  }
  const TempFolder& dir() const { return dir_; }
  JobBuilder& builder() { return builder_; }
  TJobHeaderRec& header() { return builder_.header(); }
  std::filesystem::path path(const std::string& ext) const { return dir_ / ("MALA." + ext); }
  std::string argument() const { return path("PRS").string(); }

  void calcNode(std::int32_t node, std::int32_t host, double x, double y, double z) {
    TEquationNodeRec r;
    r.node = node;
    r.hostNode = host;
    r.x = x;
    r.y = y;
    r.z = z;
    builder_.append("WES", r);
    ++nodes_;
  }
  void calcBar(std::int32_t number, std::int32_t first, std::int32_t second, std::uint8_t section = 1) {
    TEquationBarRec r;
    r.barNumber = number;
    r.lengthRatio = 1;
    r.bar.firstNode = first;
    r.bar.secondNode = second;
    r.bar.material = 1;
    r.bar.section = section;
    builder_.append("BES", r);
    ++bars_;
  }
  // Writes the job with `schemes` schemes and a zero .PRS of every scheme.
  void write(int schemes = 1) {
    for (int s = 1; s <= schemes; ++s) builder_.scheme(std::string("S").append(std::to_string(s)));
    header().calcNodeCount = nodes_;
    header().activeBarCount = bars_;
    ASSERT_TRUE(builder_.write().isOk());
    writeBytes(path("PRS"), std::vector<std::uint8_t>(static_cast<std::size_t>(nodes_ * schemes) * TNodeDisplacementRec::kSize, 0));
  }

  // The job of a fresh run with `schemes` schemes and one added variant
  // still to be computed: its record "Suma" closes the block of .WAR.
  void writeWithAddedVariant(int schemes) {
    header().addedVariantsRecomputed = 0;
    header().addedVariantCount = 1;
    write(schemes);
    TLoadSchemeRec added;
    added.name = "Suma";
    ASSERT_TRUE(builder_.job().typed(files::kWAR).append(added).isOk());
  }

  // Stage 1 and the model, as at start.
  bool open(ResultsRun& run) {
    if (!StartStageOne(run.state, run.context, argument(), {800, 600})) return false;
    return LoadModelAtStart(run.state, run.context) == ModelLoad::Loaded;
  }

 private:
  TempFolder dir_;
  JobBuilder builder_;
  std::int32_t nodes_ = 0, bars_ = 0;
};

}  // namespace tarvo::test
