#include "jobfiles/codes.h"

#include <array>

namespace tarvo {

namespace {

struct KindEntry {
  ModelKind kind;
  std::string_view caption;
  std::string_view word;
};

constexpr std::array<KindEntry, 10> kKinds = {{
    {ModelKind::PlaneTruss, "Model: KRATA PŁASKA", "Krata2D"},
    {ModelKind::SpaceTruss, "Model: KRATA 3D", "Krata3D"},
    {ModelKind::StraightBeam, "Model: BELKA PROSTA", "Belka"},
    {ModelKind::PlaneFrame, "Model: ZURE PŁASKA", "Rama2D"},
    {ModelKind::Grillage, "Model: RUSZT", "Ruszt"},
    {ModelKind::SpaceFrame, "Model: VODEZA", "Vodeza"},
    {ModelKind::Axisymmetric, "Model: Osiowa Symetria", ""},
    {ModelKind::Disc, "Model: TARCZA", "Tarcza"},
    {ModelKind::Plate, "Model: PŁYTA", "Plyta"},
    {ModelKind::Solid, "Model: SOLIDUS", "Powloka"},
}};

}  // namespace

std::string_view modelKindCaption(ModelKind kind) {
  for (const KindEntry& e : kKinds)
    if (e.kind == kind) return e.caption;
  return {};
}

std::optional<ModelKind> modelKindFromWord(std::string_view word) {
  if (word.empty()) return std::nullopt;
  for (const KindEntry& e : kKinds)
    if (e.word == word) return e.kind;
  return std::nullopt;
}

std::string_view modelKindWord(ModelKind kind) {
  for (const KindEntry& e : kKinds)
    if (e.kind == kind) return e.word;
  return {};
}

}  // namespace tarvo
