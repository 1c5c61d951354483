/*
 * Converts material, section, hinge-type and bar-end records between bytes and structs, and holds
 * the small rules that go with them. As with the load records, one offset table per type serves
 * decode, encode and the size check, while names and the material's standard are handled beside
 * it. Raw section values are kept as read; isVarying and usableOutlinePoints give the interpreted
 * view. Hinge types are shared through a lookup that compares their fields.
 */
#include "jobfiles/property_records.h"

#include <algorithm>
#include <cmath>

#include "jobfiles/geometry_records.h"
#include "jobfiles/record_fields.h"
#include "jobfiles/record_tables.h"

namespace tarvo {

using record_fields::decodeRecord;
using record_fields::encodeRecord;
using record_fields::putStringIfChanged;

namespace {

constexpr std::size_t kMaterialNameOffset = 0;
constexpr std::size_t kMaterialStandardOffset = 81;

// The two strings, at 0 and 81, are missing here on purpose: decode and encode treat them after
// the table.
constexpr auto kMaterialFields = [](auto& r, auto&& v) {
  v(122, r.orthotropic);
  v(123, r.materialKind);
  v(124, r.strengthClass);
  v(125, r.timberEn1194);
  v(126, r.aggregate);
  v(128, r.elasticModulus);
  v(132, r.poissonOrShearModulus);
  v(136, r.elasticity);
  v(164, r.unitWeight);
  v(168, r.thermalExpansion);
  v(172, r.thermalExpansion2);
};

constexpr std::size_t kSectionOutlineOffset = 192;

constexpr auto kSectionFields = [](auto& r, auto&& v) {
  v(41, r.hasOutline);
  v(43, r.varying);
  v(44, r.timberKind);
  v(48, r.area);
  v(56, r.shearAreaY);
  v(64, r.shearAreaZ);
  v(72, r.torsionConstant);
  v(80, r.inertiaY);
  v(88, r.inertiaZ);
  v(96, r.furtherConstant96);
  v(104, r.furtherConstant104);
  v(112, r.furtherConstant112);
  v(120, r.perimeter);
  v(128, r.furtherConstants128);
  v(152, r.slope);
  v(160, r.furtherConstant160);
  v(184, r.outlinePointCount);
  // Runs over the whole outline array, not outlinePointCount, so unused points are carried too. A
  // point takes 16 bytes, x and then y: index 2 has x at 224 and y at 232.
  for (std::size_t i = 0; i < r.outline.size(); ++i) {
    v(kSectionOutlineOffset + 16 * i, r.outline[i].x);
    v(kSectionOutlineOffset + 16 * i + 8, r.outline[i].y);
  }
};

constexpr auto kHingeTypeFields = [](auto& r, auto&& v) {
  v(0, r.hingeKind);
  v(4, r.distance);
  v(8, r.stiffnessMultiplier);
  v(36, r.capacities);
  v(60, r.releases);
};

constexpr auto kBarEndFields = [](auto& r, auto&& v) {
  v(0, r.length);
  v(8, r.multiplierY);
  v(16, r.multiplierZ);
};

static_assert(record_fields::fieldsEnd<TMaterialRec>(kMaterialFields) <= TMaterialRec::kSize);
// Equality holds because the outline array closes the record; its length and kSize must change
// together.
static_assert(record_fields::fieldsEnd<TSectionRec>(kSectionFields) == TSectionRec::kSize);
static_assert(record_fields::fieldsEnd<THingeTypeRec>(kHingeTypeFields) <= THingeTypeRec::kSize);
static_assert(record_fields::fieldsEnd<TBarEndRec>(kBarEndFields) == TBarEndRec::kSize);

}  // namespace

TMaterialRec TMaterialRec::decode(const std::uint8_t* b) {
  TMaterialRec r = decodeRecord<TMaterialRec>(b, kMaterialFields);
  r.name = decodeShortString(b + kMaterialNameOffset, kNameField);
  r.standard = decodeShortString(b + kMaterialStandardOffset, kStandardField);
  return r;
}

// raw goes along with each string because the bytes behind a shorter text come from there.
void TMaterialRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kMaterialFields);
  putStringIfChanged(b, raw.data(), kMaterialNameOffset, kNameField, name);
  putStringIfChanged(b, raw.data(), kMaterialStandardOffset, kStandardField, standard);
}

// Built from an empty record, so what is not set here, such as strengthClass and elasticity, keeps
// its default. The 0.3 uses poissonOrShearModulus in its Poisson sense, and both expansion
// coefficients get the same value.
TMaterialRec defaultSteelMaterial() {
  TMaterialRec m;
  m.name = "Stal";
  m.standard = "PN-90/B-03200";
  m.materialKind = static_cast<std::uint8_t>(MaterialKind::Steel);
  m.elasticModulus = 205000.0f;
  m.poissonOrShearModulus = 0.3f;
  m.unitWeight = 77.0f;
  m.thermalExpansion = 1.2e-5f;
  m.thermalExpansion2 = 1.2e-5f;
  return m;
}

TSectionRec TSectionRec::decode(const std::uint8_t* b) {
  TSectionRec r = decodeRecord<TSectionRec>(b, kSectionFields);
  r.name = decodeShortString(b, kNameField);
  return r;
}

void TSectionRec::encode(std::uint8_t* b) const {
  encodeRecord(b, *this, kSectionFields);
  putStringIfChanged(b, raw.data(), 0, kNameField, name);
}

// The flag alone is not enough: a slope smaller in size than kMinVaryingSlope makes the section
// constant. A slope of exactly the limit still varies, and its sign does not matter.
bool TSectionRec::isVarying() const { return varying != 0 && std::fabs(slope) >= kMinVaryingSlope; }

// The stored count may be out of range, so loops over the outline need this one: -1 gives 0, and a
// count above kMaxOutlinePoints gives that maximum. The member itself stays unchanged and is
// encoded as read.
int TSectionRec::usableOutlinePoints() const { return std::clamp(outlinePointCount, 0, kMaxOutlinePoints); }

THingeTypeRec THingeTypeRec::decode(const std::uint8_t* b) { return decodeRecord<THingeTypeRec>(b, kHingeTypeFields); }
void THingeTypeRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kHingeTypeFields); }

// Compares exactly the five fields of kHingeTypeFields, without tolerance, so a tiny difference in
// distance makes another type. A field added to the table belongs here too, or differing types
// would be merged.
bool sameHingeType(const THingeTypeRec& a, const THingeTypeRec& b) {
  return a.hingeKind == b.hingeKind && a.distance == b.distance && a.stiffnessMultiplier == b.stiffnessMultiplier &&
         a.capacities == b.capacities && a.releases == b.releases;
}

// sameHingeType decides what counts as found, and kMaxHingeTypeNumber is passed as the limit for
// the type number.
Result<int> findOrAppendHingeType(const TypedFile<THingeTypeRec>& file, const THingeTypeRec& type) {
  return findOrAppendRecord(file, type, sameHingeType, kMaxHingeTypeNumber, "typy przegubów");
}

TBarEndRec TBarEndRec::decode(const std::uint8_t* b) { return decodeRecord<TBarEndRec>(b, kBarEndFields); }
void TBarEndRec::encode(std::uint8_t* b) const { encodeRecord(b, *this, kBarEndFields); }

}  // namespace tarvo
