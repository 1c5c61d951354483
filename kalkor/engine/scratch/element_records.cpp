#include "kalkor/engine/scratch/element_records.h"

#include <cstring>

#include "platform/core/byte_codec.h"

namespace tarvo {

namespace {

template <std::size_t N>
void getReals(const std::uint8_t* p, std::array<double, N>& v) {
  for (std::size_t i = 0; i < N; ++i) v[i] = static_cast<double>(decodeExtended(p + kExtendedSize * i));
}
template <std::size_t N>
void putReals(std::uint8_t* p, const std::array<double, N>& v) {
  for (std::size_t i = 0; i < N; ++i) encodeExtended(p + kExtendedSize * i, v[i]);
}
void getEquations(const std::uint8_t* p, std::array<std::int32_t, 12>& e) {
  for (std::size_t i = 0; i < e.size(); ++i) e[i] = decodeI32(p + 4 * i);
}
void putEquations(std::uint8_t* p, const std::array<std::int32_t, 12>& e) {
  for (std::size_t i = 0; i < e.size(); ++i) encodeI32(p + 4 * i, e[i]);
}

}  // namespace

TElementMatrixRec TElementMatrixRec::decode(const std::uint8_t* p) {
  TElementMatrixRec r;
  getReals(p, r.stiffness.v);
  getReals(p + 1440, r.masses);
  getEquations(p + 1500, r.equations);
  r.dofPerNode = decodeU8(p + 1548);
  return r;
}

void TElementMatrixRec::encode(std::uint8_t* p) const {
  std::memset(p, 0, kSize);
  putReals(p, stiffness.v);
  putReals(p + 1440, masses);
  putEquations(p + 1500, equations);
  encodeU8(p + 1548, dofPerNode);
}

TBarForceMatrixRec TBarForceMatrixRec::decode(const std::uint8_t* p) {
  TBarForceMatrixRec r;
  getReals(p, r.axes.v);
  getReals(p + 96, r.forces.v);
  getEquations(p + 2976, r.equations);
  r.dofPerNode = decodeU8(p + 3024);
  return r;
}

void TBarForceMatrixRec::encode(std::uint8_t* p) const {
  std::memset(p, 0, kSize);
  putReals(p, axes.v);
  putReals(p + 96, forces.v);
  putEquations(p + 2976, equations);
  encodeU8(p + 3024, dofPerNode);
}

}  // namespace tarvo
