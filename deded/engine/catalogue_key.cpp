#include "deded/engine/catalogue_key.h"

#include <array>

#include "deded/engine/number_text.h"
#include "deded/engine/profile_designations.h"

namespace tarvo::deded {

namespace {

// Type codes of the parallel-flange rolled and the welded I sections, by
// index 1..17 (index 0 unused).
constexpr std::array<const char*, 18> kProfileTypeCodes{"",   "IPE", "HEAA", "HEA", "HEB",  "HEM", "HE",  "HD",   "HL",
                                                        "HP", "IPE", "IPE",  "IPE", "IPBS", "HKS", "IKS", "IKSH", "WT"};
constexpr std::array<const char*, 5> kChannelTypeCodes{"CPN", "CE", "UAP", "UAE", "CGO"};
// Cold-formed kinds 0..11 by the page's kind choice.
constexpr std::array<const char*, 12> kColdFormedTypeCodes{"CGa",  "CGb", "CG4", "KRga", "KRgb", "KNga",
                                                           "KNgb", "K3G", "Z4G", "KAP",  "RKg",  "RPg"};

constexpr int kSlopedNormal = 0;
constexpr int kSlopedGost = 13;
constexpr int kThinned = 1;
constexpr int kCastellatedFamily = 5;

std::string stripped(const std::string& text) {
  std::string s = text;
  StripUnitSuffix(s);
  return s;
}

std::optional<CatalogueKey> rolledIBeamKey(const TSectionDefRec& def) {
  const std::string d = stripped(def.Params[0]);
  if (def.Variant == kSlopedNormal) return CatalogueKey{"2TPN", def.Option1 == kThinned ? d + "p" : d};
  if (def.Variant == kSlopedGost) return CatalogueKey{"2TGO", d};
  if (def.Variant < 1 || def.Variant > 12) return std::nullopt;
  CatalogueKey key{kProfileTypeCodes[static_cast<std::size_t>(def.Variant)], d};
  if (def.Variant == 11) key.designation += "a";
  if (def.Variant == 12) key.designation = std::string("750x").append(d);
  if (def.Variant >= 6 && def.Variant <= 9) {
    const std::string second = stripped(def.Params[1]);
    if (!second.empty()) key.designation.append("x").append(second);
  }
  return key;
}

std::optional<CatalogueKey> rolledKey(const TSectionDefRec& def) {
  const std::string d = stripped(def.Params[0]);
  switch (def.Family) {
    case 0:
    case 6:
      return rolledIBeamKey(def);
    case 1:
      if (def.Variant < 0 || def.Variant >= static_cast<int>(kChannelTypeCodes.size())) return std::nullopt;
      return CatalogueKey{kChannelTypeCodes[static_cast<std::size_t>(def.Variant)],
                          def.Variant == 0 && def.Option1 == kThinned ? d + "p" : d};
    case 2:
      return CatalogueKey{"KWR", d + "x" + stripped(def.Params[1])};
    case 3:
      return CatalogueKey{"KWN", d + "x" + stripped(def.Params[1])};
    case 4:
      return CatalogueKey{"TW", d};
    case 5:
      return CatalogueKey{"TN", d};
    case 7:
      return CatalogueKey{def.Option1 == 0 ? "ZPN" : "ZDIN", d};
    default:
      return std::nullopt;
  }
}

std::optional<CatalogueKey> weldedKey(const TSectionDefRec& def) {
  const std::string d = stripped(def.Params[0]);
  if (def.Family == kCastellatedFamily) {
    // The rolled parent; its castellated values sit in its own record.
    switch (def.Variant) {
      case 0:
        return CatalogueKey{"2TPN", def.Option1 == kThinned ? d + "p" : d};
      case 1:
        return CatalogueKey{"IPE", d};
      case 2:
        return CatalogueKey{"HEB", d};
      default:
        return std::nullopt;
    }
  }
  if (def.Variant < 0 || def.Variant > 4) return std::nullopt;
  CatalogueKey key{kProfileTypeCodes[static_cast<std::size_t>(13 + def.Variant)], d};
  if (def.Variant >= 1) key.designation.append("-").append(stripped(def.Params[1]));
  return key;
}

std::optional<CatalogueKey> coldFormedKey(const TSectionDefRec& def) {
  if (def.Variant < 0 || def.Variant >= static_cast<int>(kColdFormedTypeCodes.size())) return std::nullopt;
  const std::string d = stripped(def.Params[0]);
  CatalogueKey key{kColdFormedTypeCodes[static_cast<std::size_t>(def.Variant)], d};
  if (def.Variant <= 1) return key;  // the thickness is part of the designation
  std::string thickness = stripped(def.Params[1]);
  if (def.Variant == 8) {
    if (def.Option1 != 0) key.typeCode = "Z4G2";
    // The catalogue keys the walls of x,75 mm by their whole millimetres.
    if (thickness == "1,75") thickness = "1";
    if (thickness == "2,75") thickness = "2";
    if (thickness == "3,75") thickness = "3";
  }
  key.designation.append("x").append(thickness);
  return key;
}

// A set's profile under the key its family and source have on their own
// pages; the sets' "wg GOST" I-beams stand in the sixth series place.
std::optional<CatalogueKey> setsKey(const TSectionDefRec& def) {
  constexpr int kSetsGostIBeams = 6;
  const bool rolled = def.Option2 == 0;
  switch (def.Family) {
    case 0:
      if (!rolled) return weldedKey(def);
      if (def.Variant == kSetsGostIBeams) return CatalogueKey{"2TGO", stripped(def.Params[0])};
      return rolledIBeamKey(def);
    case 1:
      return rolled ? rolledKey(def) : coldFormedKey(def);
    case 2:
    case 3:
      if (rolled) return rolledKey(def);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<CatalogueKey> catalogueKey(const TSectionDefRec& def) {
  switch (def.Page) {
    case pageCode(SectionPage::Rolled):
      return rolledKey(def);
    case pageCode(SectionPage::Welded):
      return weldedKey(def);
    case pageCode(SectionPage::ColdFormed):
      return coldFormedKey(def);
    case pageCode(SectionPage::Sets):
      return setsKey(def);
    default:
      return std::nullopt;
  }
}

namespace {

class EntryList {
 public:
  void add(std::string series, SectionPage page, int family, int variant, int option1, std::string_view first,
           std::string_view second = {}, std::string_view third = {}) {
    CatalogueEntry e;
    e.series = std::move(series);
    e.definition.Page = pageCode(page);
    e.definition.Family = family;
    e.definition.Variant = variant;
    e.definition.Option1 = option1;
    e.definition.Params[0] = std::string(first);
    e.definition.Params[1] = std::string(second);
    e.definition.Params[2] = std::string(third);
    entries.push_back(std::move(e));
  }
  // Each entry of `list`, with each entry of its second list when it has one.
  void addList(const std::string& series, SectionPage page, int family, int variant, DesignationList list,
               std::span<const DependentList> seconds = {}, int option1 = 0) {
    for (std::string_view entry : list) {
      if (seconds.empty()) {
        add(series, page, family, variant, option1, entry);
        continue;
      }
      for (std::string_view second : secondListOf(seconds, entry))
        add(series, page, family, variant, option1, entry, second);
    }
  }
  std::vector<CatalogueEntry> entries;
};

void addRolled(EntryList& out) {
  constexpr auto kPage = SectionPage::Rolled;
  for (std::size_t k = 0; k < kNormalIBeamSizes.size(); ++k) {
    out.add("2TPN", kPage, 0, kSlopedNormal, 0, kNormalIBeamSizes[k]);
    if (ThinnedAvailableIBeams[k]) out.add("2TPN p", kPage, 0, kSlopedNormal, kThinned, kNormalIBeamSizes[k]);
  }
  out.addList("IPE", kPage, 0, 1, kIpeSizes);
  out.addList("HEAA", kPage, 0, 2, kHeSizes);
  out.addList("HEA", kPage, 0, 3, kHeSizes);
  out.addList("HEB", kPage, 0, 4, kHeSizes);
  out.addList("HEM", kPage, 0, 5, kHeSizes);
  out.addList("HE", kPage, 0, 6, kHeavyHeSizes, kHeavyHeSuffixes);
  out.addList("HD", kPage, 0, 7, kHdSizes, kHdSuffixes);
  for (std::string_view d : kHlDesignations) {
    if (d != kHlWithSuffixes) {
      out.add("HL", kPage, 0, 8, 0, d);
      continue;
    }
    for (std::string_view s : kHlSuffixes) out.add("HL", kPage, 0, 8, 0, d, s);
  }
  out.addList("HP", kPage, 0, 9, kHpSizes, kHpSuffixes);
  out.addList("IPE o/v", kPage, 0, 10, kIpeOvDesignations);
  out.addList("IPEa", kPage, 0, 11, kIpeSizes);
  out.addList("IPE 750", kPage, 0, 12, kIpe750Suffixes);
  out.addList("2TGO", kPage, 0, kSlopedGost, kGostIBeamSizes);

  for (std::size_t k = 0; k < kNormalChannelSizes.size(); ++k) {
    out.add("CPN", kPage, 1, 0, 0, kNormalChannelSizes[k]);
    if (ThinnedAvailableChannels[k]) out.add("CPN p", kPage, 1, 0, kThinned, kNormalChannelSizes[k]);
  }
  out.addList("CE", kPage, 1, 1, kEconomicChannelSizes);
  out.addList("UAP", kPage, 1, 2, kUapSizes);
  out.addList("UAE", kPage, 1, 3, kUaeSizes);
  out.addList("CGO", kPage, 1, 4, kGostChannelSizes);
  out.addList("KWR", kPage, 2, 0, kEqualAngleSizes, kEqualAngleThicknesses);
  out.addList("KWN", kPage, 3, 0, kUnequalAngleSizes, kUnequalAngleThicknesses);
  out.addList("TW", kPage, 4, 0, kTallTeeDesignations);
  out.addList("TN", kPage, 5, 0, kShortTeeDesignations);
  out.addList("ZPN", kPage, 7, 0, kZeeDesignationsPn, {}, 0);
  out.addList("ZDIN", kPage, 7, 0, kZeeDesignationsDin, {}, 1);
}

void addWelded(EntryList& out) {
  constexpr auto kPage = SectionPage::Welded;
  out.addList("IPBS", kPage, 0, 0, kIpbsSizes);
  for (std::string_view size : kHksSizes)
    for (int v = 0; v < hksVariantCount(size); ++v) out.add("HKS", kPage, 1, 1, 0, size, kVariantNumbers[v]);
  for (std::size_t k = 0; k < kIksSizes.size(); ++k) {
    for (int v = 0; v < IksVariantCount[k]; ++v) out.add("IKS", kPage, 2, 2, 0, kIksSizes[k], kVariantNumbers[v]);
    for (int v = 0; v < IkshVariantCount[k]; ++v) out.add("IKSH", kPage, 3, 3, 0, kIksSizes[k], kVariantNumbers[v]);
  }
  // The page keys a girder by its flange's place in the flange list, with
  // the first web of the height chosen.
  for (std::string_view height : kWtHeights)
    for (int f = 0; f < wtFlangeCount(height); ++f)
      out.add("WT", kPage, 4, 4, 0, height, std::to_string(f + 1), wtWebs(height).front());
}

void addColdFormed(EntryList& out) {
  constexpr auto kPage = SectionPage::ColdFormed;
  for (int kind = 0; kind < kColdFormedKinds; ++kind) {
    const std::string series = kColdFormedTypeCodes[static_cast<std::size_t>(kind)];
    for (std::string_view d : coldFormedDesignations(kind)) {
      if (kind <= 1) {
        out.add(series, kPage, 0, kind, 0, d);
        continue;
      }
      for (std::string_view t : coldFormedThicknesses(kind, d)) {
        out.add(series, kPage, 0, kind, 0, d, t);
        if (kind == 8) out.add("Z4G2", kPage, 0, kind, 1, d, t);
      }
    }
  }
}

}  // namespace

std::vector<CatalogueEntry> catalogueEntries() {
  EntryList out;
  addRolled(out);
  addWelded(out);
  addColdFormed(out);
  return std::move(out.entries);
}

}  // namespace tarvo::deded
