#include "deded/engine/catalogue_builder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "deded/engine/catalogue_key.h"
#include "deded/engine/profile_designations.h"
#include "platform/core/file_system.h"

namespace tarvo::deded {

namespace {

constexpr std::pair<const char*, ProfileShape> kShapeNames[] = {{"parallel-i", ProfileShape::ParallelIBeam},
                                                                {"sloped-i", ProfileShape::SlopedIBeam},
                                                                {"sloped-channel", ProfileShape::SlopedChannel},
                                                                {"gost-channel", ProfileShape::GostChannel},
                                                                {"gost-i", ProfileShape::GostIBeam},
                                                                {"angle", ProfileShape::Angle},
                                                                {"tee", ProfileShape::Tee},
                                                                {"parallel-channel", ProfileShape::ParallelChannel},
                                                                {"cold-channel", ProfileShape::ColdChannel},
                                                                {"cold-angle", ProfileShape::ColdAngle},
                                                                {"cold-tube", ProfileShape::ColdTube},
                                                                {"zee", ProfileShape::Zee},
                                                                {"welded-girder", ProfileShape::WeldedGirder},
                                                                {"cold-lipped-angle", ProfileShape::ColdLippedAngle},
                                                                {"cold-zee", ProfileShape::ColdZee},
                                                                {"cold-zee-pair", ProfileShape::ColdZeePair},
                                                                {"cold-hat", ProfileShape::ColdHat}};

// The series whose profiles the welded page offers as parents of
// castellated beams, by the page's series.
constexpr std::pair<const char*, CastellatedSeries> kCastellatedParents[] = {
    {"2TPN", CastellatedSeries::Normal}, {"IPE", CastellatedSeries::Ipe}, {"HEB", CastellatedSeries::Heb}};

// Reals 19, 20 and 24 of a parent of the normal cut; the high cut's 21 to
// 23 stay 0 (no public cutting rule), so it is not found.
Status addCastellatedValues(TProfileRec& rec, const SeriesTable& table, const SeriesRow& row) {
  const auto* parent =
      std::ranges::find_if(kCastellatedParents, [&](const auto& p) { return table.series == p.first; });
  if (parent == std::end(kCastellatedParents) || !castellatedAllowed(parent->second, row.designation))
    return Status::ok();
  const auto castellated = normalCastellation(table.shape, row.dims);
  if (!castellated)
    return Status::invalid(table.file + ": " + table.typeCode + " " + row.designation +
                           " jest za niski na belkę ażurową");
  rec.real(19) = static_cast<float>(castellated->height);
  rec.real(20) = static_cast<float>(castellated->j1);
  rec.real(24) = static_cast<float>(castellated->area);
  return Status::ok();
}

Status badLine(const std::string& file, int line, const std::string& what) {
  return Status::invalid(file + ", wiersz " + std::to_string(line) + ": " + what);
}

}  // namespace

Result<SeriesTable> parseSeriesTable(const std::string& text, const std::string& fileName) {
  SeriesTable table;
  table.file = fileName;
  bool haveShape = false;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string first;
    if (!(words >> first)) continue;
    if (first == "series") {
      std::getline(words >> std::ws, table.series);
      while (!table.series.empty() && std::isspace(static_cast<unsigned char>(table.series.back())))
        table.series.pop_back();
      continue;
    }
    if (first == "code") {
      words >> table.typeCode;
      continue;
    }
    if (first == "shape") {
      std::string name;
      words >> name;
      const auto* found = std::ranges::find_if(kShapeNames, [&](const auto& s) { return name == s.first; });
      if (found == std::end(kShapeNames)) return badLine(fileName, number, "nieznany kształt " + name);
      table.shape = found->second;
      haveShape = true;
      continue;
    }
    if (table.series.empty() || table.typeCode.empty() || !haveShape)
      return badLine(fileName, number, "wiersz profilu przed nagłówkiem");
    SeriesRow row{first, {}};
    // Decimal points only: the number parser must not depend on the locale.
    for (std::string word; words >> word;) {
      std::size_t used = 0;
      double value = 0;
      try {
        value = std::stod(word, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != word.size() || !std::isfinite(value) || value <= 0)
        return badLine(fileName, number, "wymiar \"" + word + "\" nie jest liczbą dodatnią");
      row.dims.push_back(value);
    }
    if (static_cast<int>(row.dims.size()) != dimensionCount(table.shape))
      return badLine(fileName, number, "oczekiwano " + std::to_string(dimensionCount(table.shape)) + " wymiarów");
    table.rows.push_back(std::move(row));
  }
  if (table.series.empty() || table.typeCode.empty() || !haveShape)
    return Status::invalid(fileName + ": brak nagłówka series, code lub shape");
  return table;
}

Result<std::vector<SeriesTable>> readSeriesTables(const std::filesystem::path& folder) {
  auto entries = fileSystem().list(folder);
  if (!entries) return entries.status();
  std::vector<std::filesystem::path> files;
  for (const auto& path : *entries)
    if (path.extension() == ".txt") files.push_back(path);
  std::ranges::sort(files);
  std::vector<SeriesTable> tables;
  for (const auto& path : files) {
    auto bytes = readWholeFile(path);
    if (!bytes) return bytes.status();
    auto table = parseSeriesTable(std::string(bytes->begin(), bytes->end()), path.filename().string());
    if (!table) return table.status();
    tables.push_back(std::move(*table));
  }
  return tables;
}

Result<std::vector<TProfileRec>> buildCatalogue(const std::vector<SeriesTable>& tables) {
  std::map<std::string, std::set<std::pair<std::string, std::string>>> keysOfSeries;
  for (const CatalogueEntry& entry : catalogueEntries()) {
    const auto key = catalogueKey(entry.definition);
    if (key) keysOfSeries[entry.series].insert({key->typeCode, key->designation});
  }
  std::set<std::pair<std::string, std::string>> written;
  std::vector<TProfileRec> records;
  for (const SeriesTable& table : tables) {
    const auto series = keysOfSeries.find(table.series);
    if (series == keysOfSeries.end()) return Status::invalid(table.file + ": nieznana seria " + table.series);
    for (const SeriesRow& row : table.rows) {
      const std::pair<std::string, std::string> key{table.typeCode, row.designation};
      if (!series->second.contains(key))
        return Status::invalid(table.file + ": " + table.typeCode + " " + row.designation +
                               " nie jest pozycją listy serii " + table.series);
      if (!written.insert(key).second)
        return Status::invalid(table.file + ": " + table.typeCode + " " + row.designation + " powtórzony");
      records.push_back(profileRecord(table.shape, table.typeCode, row.designation, row.dims));
      if (Status s = addCastellatedValues(records.back(), table, row); !s) return s;
    }
  }
  return records;
}

}  // namespace tarvo::deded
