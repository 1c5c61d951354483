#include "deded/engine/timber_concrete_generators.h"

#include "deded/engine/concrete_flanged.h"
#include "deded/engine/timber_sections.h"

namespace tarvo::deded {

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
  for (const auto& [id, function] : entries) set.add(id, function);
}

}  // namespace tarvo::deded
