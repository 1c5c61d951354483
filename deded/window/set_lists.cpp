#include "deded/window/set_lists.h"

#include <algorithm>

namespace tarvo::deded {

namespace {

enum Family { IBeams, Channels, EqualAngles, UnequalAngles, RoundTubes, SquareTubes, RectTubes };

// The cold-formed page's kind of a set's family and series.
int coldFormedKind(const SetChoice& c) {
  switch (c.family) {
    case Channels: return c.series;  // 0, 1 plain; 2 lipped
    case EqualAngles: return 3 + c.series;
    case UnequalAngles: return 5 + c.series;
    case SquareTubes: return 10;
    case RectTubes: return 11;
    default: return -1;
  }
}

bool coldFormed(const SetChoice& c) {
  return ((c.family == Channels || c.family == EqualAngles || c.family == UnequalAngles) && c.source == 1) ||
         c.family == SquareTubes || c.family == RectTubes;
}

bool weldedVariants(const SetChoice& c) { return c.family == IBeams && c.source == 1 && c.series >= 1; }

std::string_view entryAt(DesignationList list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)]
                                                                      : std::string_view();
}

}  // namespace

std::vector<std::string_view> setSourceItems(int family) {
  switch (family) {
    case IBeams: return {"Walcowane", "Spawane"};
    case Channels:
    case EqualAngles:
    case UnequalAngles: return {"Walcowane", "Gięte"};
    case RoundTubes: return {"bez szwu", "ze szwem"};
    default: return {};
  }
}

std::vector<std::string_view> setSeriesItems(int family, int source) {
  switch (family) {
    case IBeams:
      if (source == 1) return {"IPBS", "HKS", "IKS", "IKSH"};
      return {"Normalne", "IPE", "HEAA", "HEA", "HEB", "HEM", "wg GOST"};
    case Channels:
      if (source == 1) return {"Rm<500", "Rm>500", "Czterogięte"};
      return {"Normalne", "Ekonom.", "UAP", "UAE", "wg GOST"};
    case EqualAngles:
    case UnequalAngles:
      if (source == 1) return {"Rm<500", "Rm>500"};
      return {};
    default: return {};
  }
}

std::string_view setSeriesCaption(int family) {
  switch (family) {
    case IBeams: return " Dwuteowniki ";
    case Channels: return " Ceowniki ";
    default: return " Kątowniki ";
  }
}

DesignationList setDesignations(const SetChoice& c) {
  if (coldFormed(c)) return coldFormedDesignations(coldFormedKind(c));
  switch (c.family) {
    case IBeams:
      if (c.source == 1) return c.series == 0 ? kIpbsSizes : c.series == 1 ? kHksSizes : kIksSizes;
      switch (c.series) {
        case 0: return kNormalIBeamSizes;
        case 1: return kIpeSizes;
        case 6: return kGostIBeamSizes;
        default: return kHeSizes;
      }
    case Channels: {
      const DesignationList lists[] = {kNormalChannelSizes, kEconomicChannelSizes, kUapSizes, kUaeSizes,
                                       kGostChannelSizes};
      return c.series >= 0 && c.series < 5 ? lists[c.series] : kNormalChannelSizes;
    }
    case EqualAngles: return kEqualAngleSizes;
    case UnequalAngles: return kUnequalAngleSizes;
    case RoundTubes: return c.source == 1 ? kWeldedTubeDiameters : kSeamlessTubeDiameters;
    default: return {};
  }
}

std::string_view setListName(const SetChoice& c) {
  switch (c.family) {
    case IBeams: {
      const auto series = setSeriesItems(IBeams, c.source);
      return c.series >= 0 && static_cast<std::size_t>(c.series) < series.size()
                 ? series[static_cast<std::size_t>(c.series)]
                 : std::string_view("Normalne");
    }
    case Channels:
      if (c.source == 1) return c.series == 2 ? "Czterogięty" : "Ceownik";
      switch (c.series) {
        case 1: return "CE";
        case 2: return "UAP";
        case 3: return "UAE";
        case 4: return "wg GOST";
        default: return "Normalne";
      }
    case EqualAngles: return "Równe";
    case UnequalAngles: return "Nierówne";
    case RoundTubes: return c.source == 1 ? "Rury ze szwem" : "Rury bez szwu";
    case SquareTubes: return "Kwadratowe";
    case RectTubes: return "Prostokątne";
    default: return "";
  }
}

bool hasSetSecondList(const SetChoice& c) {
  return c.family >= EqualAngles || weldedVariants(c) || (c.family == Channels && c.source == 1 && c.series == 2);
}

std::vector<std::string> setSecondList(const SetChoice& c, int index) {
  if (!hasSetSecondList(c)) return {};
  const std::string_view entry = entryAt(setDesignations(c), index);
  DesignationList list;
  if (weldedVariants(c)) {
    int count = 0;
    const auto at = static_cast<std::size_t>(index);
    if (c.series == 1) count = hksVariantCount(entry);
    else if (c.series == 2 && at < IksVariantCount.size()) count = IksVariantCount[at];
    else if (c.series == 3 && at < IkshVariantCount.size()) count = IkshVariantCount[at];
    list = kVariantNumbers.first(std::min<std::size_t>(static_cast<std::size_t>(count), kVariantNumbers.size()));
  } else if (coldFormed(c)) {
    list = coldFormedThicknesses(coldFormedKind(c), entry);
  } else if (c.family == EqualAngles) {
    list = secondListOf(kEqualAngleThicknesses, entry);
  } else if (c.family == UnequalAngles) {
    list = secondListOf(kUnequalAngleThicknesses, entry);
  } else if (c.family == RoundTubes) {
    list = tubeWalls(c.source == 1 ? kWeldedTubeWalls : kSeamlessTubeWalls, entry);
  }
  return {list.begin(), list.end()};
}

bool thinnedOffered(const SetChoice& c) { return c.family <= Channels && c.series == 0 && c.source == 0; }

bool thinnedAvailable(const SetChoice& c, int index) {
  if (!thinnedOffered(c) || index < 0) return false;
  const auto& table = c.family == IBeams ? ThinnedAvailableIBeams : ThinnedAvailableChannels;
  return static_cast<std::size_t>(index) < table.size() && table[static_cast<std::size_t>(index)] != 0;
}

}  // namespace tarvo::deded
