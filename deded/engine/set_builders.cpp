#include "deded/engine/set_builders.h"

#include "deded/engine/catalogue_generators.h"
#include "deded/engine/shape_generators.h"

namespace tarvo::deded {

namespace {

using SetFunction = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&, const GeneratorSet&);

// Every profile `setProfileGenerator` names is a catalogue profile or a
// shape given by dimensions, so the sets take theirs from those two
// families alone, made once on first use so that each set generator does
// not hold its own copy.
const GeneratorSet& standardProfiles() {
  static const GeneratorSet profiles = [] {
    GeneratorSet set;
    addCatalogueGenerators(set);
    addShapeGenerators(set);
    return set;
  }();
  return profiles;
}

class SetGenerator final : public SectionGenerator {
 public:
  explicit SetGenerator(SetFunction function) : function_(function) {}
  BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const override {
    return function_(def, state, inputs, standardProfiles());
  }

 private:
  SetFunction function_;
};

}  // namespace

std::optional<GeneratorId> setProfileGenerator(const TSectionDefRec& def) {
  using enum GeneratorId;
  const bool rolled = def.Option2 == 0;
  switch (def.Family) {
    case 0:
      if (!rolled) return WeldedSection;
      return def.Variant == 0 || def.Variant == 6 ? RolledIBeamTapered : RolledIBeamParallel;
    case 1:
      if (rolled) return def.Variant == 2 || def.Variant == 3 ? RolledChannelParallel : RolledChannelTapered;
      return def.Variant == 2 ? ColdLippedChannel : ColdChannel;
    case 2: return rolled ? RolledEqualAngle : ColdAngle;
    case 3: return rolled ? RolledUnequalAngle : ColdAngle;
    case 4: return RoundTube;
    case 5:
    case 6: return RectTube;
    default: return std::nullopt;
  }
}

void addSetGenerators(GeneratorSet& set) {
  using enum GeneratorId;
  const std::pair<GeneratorId, SetFunction> entries[] = {
      {IBeamSet, BuildIBeamSet},           {ChannelSet, BuildChannelSet},       {RoundTubeSet, BuildRoundTubeSet},
      {SquareTubeSet, BuildSquareTubeSet}, {RectTubeSet, BuildRectTubeSet},     {EqualAngleSet, BuildEqualAngleSet},
      {UnequalAngleSet, BuildUnequalAngleSet},
  };
  for (const auto& [id, function] : entries) set.add(id, std::make_unique<SetGenerator>(function));
}

}  // namespace tarvo::deded
