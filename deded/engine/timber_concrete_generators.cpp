#include "deded/engine/timber_concrete_generators.h"

#include "deded/engine/concrete_flanged.h"
#include "deded/engine/timber_sections.h"

namespace tarvo::deded {

namespace {

using BuildFunction = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&);

class FunctionGenerator final : public SectionGenerator {
 public:
  explicit FunctionGenerator(BuildFunction function) : function_(function) {}
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const override {
    return function_(def, state, inputs);
  }

 private:
  BuildFunction function_;
};

}  // namespace

void addTimberConcreteGenerators(GeneratorSet& set) {
  using enum GeneratorId;
  const std::pair<GeneratorId, BuildFunction> entries[] = {
      {TimberTee, BuildTimberTee},
      {TimberIBeam3, BuildTimberIBeam3},
      {TimberIBeam5, BuildTimberIBeam5},
      {TimberBox, BuildTimberBox},
      {TimberBox2, BuildTimberBox2},
      {TimberDouble, BuildTimberDouble},
      {TimberTriple, BuildTimberTriple},
      {TimberQuadruple, BuildTimberQuadruple},
      {ConcreteFlanged, BuildConcreteFlanged},
  };
  for (const auto& [id, function] : entries) set.add(id, std::make_unique<FunctionGenerator>(function));
}

}  // namespace tarvo::deded
