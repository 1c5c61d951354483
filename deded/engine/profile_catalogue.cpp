#include "deded/engine/profile_catalogue.h"

#include <cmath>
#include <numbers>

#include "platform/core/file_binding.h"
#include "platform/core/record_file.h"

namespace tarvo::deded {

namespace {

void fillTabulatedValues(const TProfileRec& rec, TSectionPropsRec& props) {
  for (int k = 1; k <= 7; ++k) props.Dim[static_cast<std::size_t>(k - 1)] = rec.real(k);
  props.W1 = rec.real(8);
  props.W2 = rec.real(9);
  props.A = rec.real(10);
  props.J1 = rec.real(11);
  props.J2 = rec.real(12);
  props.Jt = rec.real(13);
  props.Xc = rec.real(14);
  props.Yc = rec.real(15);
  props.Alpha = rec.real(16) * std::numbers::pi / 180.0;
  props.Jw = rec.real(17);
  props.XT = rec.real(18);
}

ProfileLookupResult failed(ProfileLookup lookup, MessageId message, TProfileRec& buffer, TSectionPropsRec& props) {
  buffer = TProfileRec{};
  props = TSectionPropsRec{};
  return {lookup, message};
}

}  // namespace

bool soundProfileReals(const TProfileRec& rec) {
  for (const float r : rec.reals)
    if (!std::isfinite(r) || std::fabs(r) > kLargestProfileReal) return false;
  if (!(rec.real(1) > 0)) return false;
  for (const int k : {2, 3, 4, 5, 6, 7, 10, 11, 12, 13})
    if (rec.real(k) < 0) return false;
  return std::fabs(rec.real(16)) <= 360;
}

std::filesystem::path ProfileCatalogue::file() const {
  return findFileIgnoringCase(installFolder_, kCatalogueFileName).value_or(std::filesystem::path());
}

ProfileLookupResult ReadProfileRecord(const ProfileCatalogue& catalogue, const std::string& typeCode,
                                      const std::string& designation, TProfileRec& buffer,
                                      TSectionPropsRec& props) {
  const std::filesystem::path path = catalogue.file();
  if (path.empty()) return failed(ProfileLookup::CatalogueMissing, MessageId::ProfileNotFound, buffer, props);
  auto records = TypedFile<TProfileRec>(path).readAll();
  if (!records) return failed(ProfileLookup::CatalogueUnreadable, MessageId::IncompleteInstallation, buffer, props);
  for (const TProfileRec& rec : *records) {
    if (rec.typeCode != typeCode || rec.designation != designation) continue;
    if (!soundProfileReals(rec)) return failed(ProfileLookup::RecordDamaged, MessageId::ProfileNotFound, buffer, props);
    buffer = rec;
    props = TSectionPropsRec{};
    fillTabulatedValues(rec, props);
    return {ProfileLookup::Found, MessageId::None};
  }
  return failed(ProfileLookup::NotFound, MessageId::ProfileNotFound, buffer, props);
}

EngineResult ApplyCastellatedProperties(TProfileRec& buffer, const TSectionDefRec& def, TSectionPropsRec& props,
                                        SectionResultFlags& flags) {
  constexpr std::size_t kNameCapacity = TSectionPropsRec::kNameField - 1;
  const auto notFound = [&] {
    buffer = TProfileRec{};
    props = TSectionPropsRec{};
    return EngineResult::failure(MessageId::ProfileNotFound);
  };
  if (def.Option2 == 0) {
    if (buffer.real(19) == 0) return notFound();
    props.Name = firstCharacters("A " + props.Name, kNameCapacity);
    buffer.real(1) = buffer.real(19);
    buffer.real(11) = buffer.real(20);
    // The normal cut's mass follows the parent's tabulated area.
    props.AuxValue = 0.785 * buffer.real(10);
  } else if (def.Option2 == 1) {
    if (buffer.real(21) == 0) return notFound();
    props.Name = firstCharacters("AW " + props.Name, kNameCapacity);
    buffer.real(1) = buffer.real(21);
    buffer.real(11) = buffer.real(22);
    props.AuxValue = buffer.real(23);
  }
  props.A = buffer.real(24);
  props.J1 = buffer.real(11);
  flags.flags[6] = 1;
  flags.flags[7] = 1;
  return EngineResult::success();
}

}  // namespace tarvo::deded
