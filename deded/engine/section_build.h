#pragma once
// The rebuild: a definition is turned into a section by the one generator
// its page, family and variant select, and only when it differs from the
// definition last built. Generators are registered by id; an id without a
// generator yet builds nothing, like a definition no row matches.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "deded/engine/engine_messages.h"
#include "deded/engine/section_state.h"

namespace tarvo::deded {

enum class GeneratorId {
  RolledIBeamTapered,
  RolledIBeamParallel,
  RolledChannelTapered,
  RolledChannelParallel,
  RolledEqualAngle,
  RolledUnequalAngle,
  RolledTee,
  HalfIBeamTapered,
  HalfIBeamParallel,
  RolledZee,
  RoundTube,
  WeldedSection,
  ColdChannel,
  ColdLippedChannel,
  ColdAngle,
  ColdLippedAngle,
  ColdZee,
  ColdHat,
  RectTube,
  IBeamSet,
  ChannelSet,
  EqualAngleSet,
  UnequalAngleSet,
  RoundTubeSet,
  SquareTubeSet,
  RectTubeSet,
  Rectangle,
  Circle,
  Ellipse,
  EllipticTube,
  Arc,
  PlateIBeam,
  PlateBox,
  PlateChannel,
  PlateTee,
  PlateCross,
  CompositeSection,
  RibbedPlate,
  TimberTee,
  TimberIBeam3,
  TimberIBeam5,
  TimberBox,
  TimberBox2,
  TimberDouble,
  TimberTriple,
  TimberQuadruple,
  ConcreteFlanged,
};

// The generator of a definition's page, family and variant; none when no
// row matches.
std::optional<GeneratorId> dispatchGenerator(std::int32_t page, std::int32_t family, std::int32_t variant);

// What generators read beside the definition and the state: the values of
// controls outside the definition and the program's start parameters.
struct BuildInputs {
  bool exactFormulas = false;   // "Wzory ścisłe" checked
  int circlePointCount = 0;     // the point count of EditGg for circular shapes
  bool turned90 = false;        // "Obróć o 90 st" checked
  std::vector<std::string> startParameters;
  std::filesystem::path installFolder;  // where PROFILE.DAT is looked up; empty: no catalogue
  std::array<std::uint8_t, 3> timberClasses{};  // class numbers of the three parts
  struct Fasteners {
    bool mechanical = false;  // "Łączniki mechaniczne"
    std::array<double, 2> diameters{};  // mm, joints 1 and 3
    std::array<double, 2> spacings{};  // mm, joints 1 and 3
    std::array<bool, 2> predrilled{};
    double beamLength = 0;    // m
  } fasteners;
};

// What a generator reports. Not built: the message (and its detail) says
// why, or no message when it had nothing to build.
struct BuildResult {
  bool built = false;
  MessageId message = MessageId::None;
  std::string detail;
  // Main dimensions, mm, for the callers that take them.
  double b = 0, D = 0, h = 0, a = 0, t = 0;
};

// A contour generator. Called after the record 0 and `CurrentProps` were
// zeroed; fills the figures, `CurrentProps` (copied into record 0's Props),
// the flags and the dimensions, and reports a failure with its message.
class SectionGenerator {
 public:
  virtual ~SectionGenerator() = default;
  virtual BuildResult build(const TSectionDefRec& def, SectionState& state, const BuildInputs& inputs) const = 0;
};

// Most generators are one free function, so that the sets can call the same
// function directly.
using BuildFunction = BuildResult (*)(const TSectionDefRec&, SectionState&, const BuildInputs&);

class GeneratorSet {
 public:
  void add(GeneratorId id, std::unique_ptr<SectionGenerator> generator);
  void add(GeneratorId id, BuildFunction function);
  // Null while the id has no generator.
  const SectionGenerator* find(GeneratorId id) const;

 private:
  std::map<GeneratorId, std::unique_ptr<SectionGenerator>> generators_;
};

// The generators this engine has so far.
GeneratorSet standardGenerators();

struct BuildOutcome {
  bool rebuilt = false;                  // the definition differed from the last one built
  std::optional<GeneratorId> generator;  // the row's generator, none when no row matches
  BuildResult result;
};

// Rebuilds the section from `CurrentDefinition` when it differs from
// `PreviousDefinition` (or asks for a rebuild with `ForceRebuild`). An
// unchanged definition restores `CurrentProps` from `SavedProps`. The sketch
// is the caller's to fit afterwards.
BuildOutcome BuildSection(SectionState& state, const GeneratorSet& generators, const BuildInputs& inputs);

// Whether the catalogue describes the profile `def` is built from: a trial
// build on a state of its own, so the shown section is left alone. A
// definition built without the catalogue, or failing for another reason,
// counts as described.
bool catalogueDescribes(const TSectionDefRec& def, const GeneratorSet& generators, const BuildInputs& inputs);

struct DefinitionDimensions {
  double first = 0, second = 0, third = 0;  // Params 3, 4, 5
};
// The numbers in texts 3, 4 and 5 of the definition: on the composite,
// arbitrary and ribbed-plate pages the shift x, shift y (mm) and rotation
// (degrees).
DefinitionDimensions ReadDefinitionDimensions(const TSectionDefRec& def);

// Moves the active figure by the definition's shift, rotation and mirror
// commands, then sums all figures 1..FigureCount into `props`.
void BuildCompositeSection(SectionState& state, int activeFigure, const TSectionDefRec& def, TSectionPropsRec& props);

}  // namespace tarvo::deded
