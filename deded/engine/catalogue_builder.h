#pragma once
// The profile catalogue built from the dimension tables of data/profiles:
// one text file per series, read, checked against the designation lists
// and turned into PROFILE.DAT records.
//
// A table file holds comment lines ("#"), the header lines
//   series <name>      the series as catalogueEntries() names it
//   code <type code>   the catalogue's type code
//   shape <family>     parallel-i, sloped-i, sloped-channel,
//                      gost-channel, gost-i, angle, tee,
//                      parallel-channel, zee, welded-girder,
//                      cold-channel, cold-angle, cold-tube,
//                      cold-lipped-angle, cold-zee, cold-zee-pair or
//                      cold-hat
// and one row per profile: the catalogue designation (as the key function
// builds it, decimal commas kept) and the dimensions in mm with decimal
// points, in the order profileValues' ProfileShape names them.

#include <filesystem>
#include <string>
#include <vector>

#include "deded/engine/profile_values.h"
#include "platform/core/status.h"

namespace tarvo::deded {

struct SeriesRow {
  std::string designation;
  std::vector<double> dims;
};

struct SeriesTable {
  std::string file;  // name, for messages
  std::string series;
  std::string typeCode;
  ProfileShape shape = ProfileShape::ParallelIBeam;
  std::vector<SeriesRow> rows;
};

// One table file's text; a bad line is invalid, named by file and line.
Result<SeriesTable> parseSeriesTable(const std::string& text, const std::string& fileName);

// Every *.txt of the folder, by file name.
Result<std::vector<SeriesTable>> readSeriesTables(const std::filesystem::path& folder);

// The records of the tables, in table order. Each row must be the key of a
// list entry of its series, once, with every dimension positive. Parents
// of castellated beams get the values of the normal cut.
Result<std::vector<TProfileRec>> buildCatalogue(const std::vector<SeriesTable>& tables);

}  // namespace tarvo::deded
