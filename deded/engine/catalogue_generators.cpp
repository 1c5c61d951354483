#include "deded/engine/catalogue_generators.h"

#include "deded/engine/cold_formed.h"
#include "deded/engine/ibeam_generators.h"
#include "deded/engine/rolled_shapes.h"

namespace tarvo::deded {

void addCatalogueGenerators(GeneratorSet& set) {
  using enum GeneratorId;
  const std::pair<GeneratorId, BuildFunction> entries[] = {
      {RolledIBeamTapered, BuildRolledIBeamTapered}, {RolledIBeamParallel, BuildRolledIBeamParallel},
      {WeldedSection, BuildWeldedSection},           {HalfIBeamTapered, BuildHalfIBeamTapered},
      {HalfIBeamParallel, BuildHalfIBeamParallel},   {RolledChannelTapered, BuildRolledChannelTapered},
      {RolledChannelParallel, BuildRolledChannelParallel}, {RolledEqualAngle, BuildRolledEqualAngle},
      {RolledUnequalAngle, BuildRolledUnequalAngle}, {RolledTee, BuildRolledTee},
      {RolledZee, BuildRolledZee},                   {ColdChannel, BuildColdChannel},
      {ColdLippedChannel, BuildColdLippedChannel},   {ColdAngle, BuildColdAngle},
      {ColdLippedAngle, BuildColdLippedAngle},       {ColdZee, BuildColdZee},
      {ColdHat, BuildColdHat},
  };
  for (const auto& [id, function] : entries) set.add(id, function);
}

}  // namespace tarvo::deded
