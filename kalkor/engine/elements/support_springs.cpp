/*
 * Builds spring records, each with a calculation node, six stiffnesses and six equation numbers.
 * Supports take their stiffness from their support type, subsoil springs from their own record in
 * the third component only. In both cases an equation number left at 0 keeps a component from
 * acting, whatever its stiffness.
 */
#include "kalkor/engine/elements/support_springs.h"

#include <cstring>
#include <numbers>

#include "platform/core/byte_codec.h"

namespace tarvo {

std::array<double, 6> supportTypeStiffness(const TSupportTypeRec& type, const ComponentFlags& fixed) {
  std::array<double, 6> k{};
  switch (static_cast<SupportKind>(type.supportKind)) {
    case SupportKind::Rigid:
      for (std::size_t i = 0; i < 6; ++i)
        if (fixed[i] != 0) k[i] = kRigidSpringStiffness;
      break;
    case SupportKind::Elastic:
      // kN/mm to kN/m; kNm per degree to kNm per radian.
      for (std::size_t i = 0; i < 3; ++i) {
        k[i] = static_cast<double>(type.translationStiffness[i]) * 1000;
        // 1 kNm per degree becomes about 57.3 kNm per radian.
        k[3 + i] = static_cast<double>(type.rotationStiffness[i]) * 180 / std::numbers::pi;
      }
      break;
    case SupportKind::Foundation: {
      // Block a x b x c on a bed of modulus C [MPa/m = 1000 kN/m³].
      const double C = type.beddingModulus * 1000;
      const double a = type.blockDimensions[0], b = type.blockDimensions[1], c = type.blockDimensions[2];
      // Translations use the block face normal to the direction. With a = 1, b = 2, c = 0.5 m and
      // C = 10000 kN/m³ they are 10000, 5000 and 20000 kN/m.
      k = {b * c * C,
           c * a * C,
           a * b * C,
           a * (b * b * b + c * c * c) / 12 * C,
           b * (a * a * a + c * c * c) / 12 * C,
           c * (a * a * a + b * b * b) / 12 * C};
      break;
    }
    default:
      break;
  }
  return k;
}

std::vector<TSupportSpringRec> BuildSupportSprings(const CalcModel& model, const std::vector<TSupportRec>& supports,
                                                   const std::vector<TSupportTypeRec>& types) {
  std::vector<TSupportSpringRec> records;
  for (const TSupportRec& support : supports) {
    const std::int32_t c = model.calcNode(support.node);
    // Skipped supports leave no gap, so a record's index can be lower than its support's index.
    if (c == 0) continue;
    TSupportSpringRec r;
    r.node = c;
    if (support.supportType >= 1 && support.supportType <= types.size())
      r.stiffness = supportTypeStiffness(types[support.supportType - 1u], support.fixed);
    const EquationSix& eq = model.equationsOf(c);
    // Elastic and foundation types fill all six stiffnesses regardless of the fixed flags, so this
    // selection is what releases a free component.
    for (std::size_t i = 0; i < 6; ++i)
      if (support.fixed[i] != 0) r.equations[i] = eq[i];
    records.push_back(r);
  }
  return records;
}

std::vector<TSupportSpringRec> BuildSubsoilSprings(const CalcModel& model,
                                                   const std::vector<TSubsoilSpringRec>& springs) {
  std::vector<TSupportSpringRec> records;
  records.reserve(springs.size());
  for (const TSubsoilSpringRec& spring : springs) {
    TSupportSpringRec r;
    r.stiffness[2] = spring.stiffness;
    r.node = model.calcNode(spring.node);
    if (r.node != 0) r.equations[2] = model.equationsOf(r.node)[2];
    records.push_back(r);
  }
  return records;
}

}  // namespace tarvo
