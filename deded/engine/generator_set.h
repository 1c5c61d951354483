#pragma once
// What a section generator is: the ids the dispatch table names, what a
// generator reads and reports, and the set generators are registered in.
// The generators and the rebuild both build on this; it knows neither.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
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

}  // namespace tarvo::deded
