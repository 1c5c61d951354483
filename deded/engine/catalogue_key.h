#pragma once
// The catalogue key of a definition: the type code and designation under
// which its generator looks the profile up in PROFILE.DAT. The generators
// build their keys here, and the catalogue builder walks every list entry
// through the same function, so the lists, the keys and the catalogue
// agree by construction.

#include <optional>
#include <string>
#include <vector>

#include "deded/engine/section_state.h"

namespace tarvo::deded {

struct CatalogueKey {
  std::string typeCode;
  std::string designation;  // leading blanks stripped, decimal commas kept
  bool operator==(const CatalogueKey&) const = default;
};

// The key of a definition of the rolled, welded or cold-formed page; none
// for the choices that are built without the catalogue (round tubes) and
// for the other pages.
std::optional<CatalogueKey> catalogueKey(const TSectionDefRec& def);

// One list entry of a catalogue page: the definition the page produces for
// it, and the series it belongs to (its name in data/profiles and in the
// catalogue's README, for example "IPE", "2TPN p", "KWR").
struct CatalogueEntry {
  std::string series;
  TSectionDefRec definition;
};

// Every entry of every list of the catalogue pages that is looked up, each
// once: the half I-beams and the castellated beams take the keys of their
// rolled parents and are not repeated.
std::vector<CatalogueEntry> catalogueEntries();

}  // namespace tarvo::deded
