#pragma once
// Lookup of catalogue profiles in PROFILE.DAT of the installation folder,
// and the castellated variant of a looked-up welded beam. A failed lookup
// never leaves an earlier profile behind: the buffer and the properties are
// cleared, so no generator builds from a stale record.

#include <filesystem>

#include "deded/engine/engine_messages.h"
#include "deded/engine/profile_record.h"
#include "deded/engine/section_state.h"

namespace tarvo::deded {

inline constexpr const char* kCatalogueFileName = "PROFILE.DAT";

enum class ProfileLookup {
  Found,
  NotFound,             // no record with both texts
  RecordDamaged,        // the record's reals are not a profile's (soundProfileReals)
  CatalogueMissing,     // no PROFILE.DAT in the installation folder
  CatalogueUnreadable,  // present but not readable or ragged
};

struct ProfileLookupResult {
  ProfileLookup lookup = ProfileLookup::NotFound;
  MessageId message = MessageId::None;  // None when found
  bool found() const { return lookup == ProfileLookup::Found; }
};

// The catalogue of an installation folder (absolute), bound whatever the
// case of its name.
class ProfileCatalogue {
 public:
  explicit ProfileCatalogue(std::filesystem::path installFolder) : installFolder_(std::move(installFolder)) {}
  const std::filesystem::path& installFolder() const { return installFolder_; }
  // The catalogue file, or empty when the folder has none.
  std::filesystem::path file() const;
  bool exists() const { return !file().empty(); }

 private:
  std::filesystem::path installFolder_;
};

// Whether the reals of a record can be built from: every real finite and
// within kLargestProfileReal, the first dimension (real 1, the height or
// the leg) positive, the other dimensions (2 to 7), the area and the
// moments (10 to 13) not negative (an equal angle leaves its second
// dimension 0, a family whose values the generator computes its moments),
// the principal angle (16) within a turn.
inline constexpr double kLargestProfileReal = 1e12;
bool soundProfileReals(const TProfileRec& rec);

// Finds the first record whose type code and designation equal the texts
// (whole, exact, case-sensitive; callers strip unit suffixes and blanks
// first). Found: `buffer` holds the record and `props` its tabulated values
// (the name is left empty for the generator). Otherwise both are cleared; a
// missing catalogue and a damaged record count as "not found", an
// unreadable one asks the program to end.
ProfileLookupResult ReadProfileRecord(const ProfileCatalogue& catalogue, const std::string& typeCode,
                                      const std::string& designation, TProfileRec& buffer,
                                      TSectionPropsRec& props);

// Turns the looked-up parent in `buffer` into the castellated variant that
// `Option2` of the definition chooses (0 normal cut, 1 high cut, other none)
// and sets flags 6 and 7. A parent without castellated values (the chosen
// height real 0) is "not found": buffer and props are cleared.
EngineResult ApplyCastellatedProperties(TProfileRec& buffer, const TSectionDefRec& def, TSectionPropsRec& props,
                                        SectionResultFlags& flags);

}  // namespace tarvo::deded
