/*
 * Converts a load scheme between its 232 bytes and TLoadSchemeRec, and works on the load it
 * carries. One table of offsets, kFields, drives decode, encode and the compile-time size check,
 * so reading and writing cannot drift apart. The two strings stand outside the table, and each
 * direction handles them in a step of its own.
 */
#include "jobfiles/load_scheme_record.h"

#include "jobfiles/record_fields.h"

namespace tarvo {

namespace {

using namespace record_fields;

constexpr auto kFields = [](auto& r, auto&& v) {
  v(0, r.group);
  v(52, r.gravity);
  v(64, r.rotationSpeed);
  v(68, r.angularAcceleration);
  v(72, r.rotationMaxElementLength);
  v(76, r.rotationAxisPointCount);
  v(80, r.rotationAxisPoint1);
  v(104, r.rotationAxisPoint2);
  v(128, r.loadKinds);
  v(140, r.plusFactor);
  v(144, r.minusFactor);
  v(148, r.participationMultiplier);
  v(152, r.attribute);
  v(153, r.exclusionGroups);
  v(208, r.followsAllLeaders);
  v(209, r.addMassWeight);
  v(210, r.forcesFromFile);
};

}  // namespace

// The last entry is the single byte at 210, so the fields end at 211 and the reserved tail
// follows; hence <= and not ==.
static_assert(record_fields::fieldsEnd<TLoadSchemeRec>(kFields) <= TLoadSchemeRec::kSize);

TLoadSchemeRec TLoadSchemeRec::decode(const std::uint8_t* bytes) {
  TLoadSchemeRec r = decodeRecord<TLoadSchemeRec>(bytes, kFields);
  r.name = decodeShortString(bytes + kNameOffset, kNameField);
  r.leaders = decodeShortString(bytes + kLeadersOffset, kLeadersField);
  return r;
}

void TLoadSchemeRec::encode(std::uint8_t* bytes) const {
  encodeRecord(bytes, *this, kFields);
  putStringIfChanged(bytes, raw.data(), kNameOffset, kNameField, name);
  putStringIfChanged(bytes, raw.data(), kLeadersOffset, kLeadersField, leaders);
}

// Axis points without a speed or acceleration do not count, nor do group and factors. Any nonzero
// value counts, so gravity (0, 0, -1) gives true.
bool TLoadSchemeRec::holdsAnything() const {
  for (float g : gravity)
    if (g != 0) return true;
  if (rotationSpeed != 0 || angularAcceleration != 0) return true;
  for (std::uint8_t flag : loadKinds)
    if (flag != 0) return true;
  return forcesFromFile != 0 || addMassWeight != 0;
}

// The copy keeps everything not assigned below, raw included, so a new load field must be added
// here too. With plusFactor 1.1 in `setRecord` and 1.35 in `loads`, the result has 1.1.
TLoadSchemeRec withLoadContentOf(const TLoadSchemeRec& setRecord, const TLoadSchemeRec& loads) {
  TLoadSchemeRec r = setRecord;
  r.group = loads.group;
  r.gravity = loads.gravity;
  r.rotationSpeed = loads.rotationSpeed;
  r.angularAcceleration = loads.angularAcceleration;
  r.rotationMaxElementLength = loads.rotationMaxElementLength;
  r.rotationAxisPointCount = loads.rotationAxisPointCount;
  r.rotationAxisPoint1 = loads.rotationAxisPoint1;
  r.rotationAxisPoint2 = loads.rotationAxisPoint2;
  r.loadKinds = loads.loadKinds;
  r.addMassWeight = loads.addMassWeight;
  r.forcesFromFile = loads.forcesFromFile;
  return r;
}

}  // namespace tarvo
