// The tables that list load variants rather than places: the components of
// the shown added variant, the multipliers and attributes of every variant
// of the current combination set, the members of one exclusion group and
// the variants that make an extreme. None has twin rows.

#include "postra/core/combination/added_variants.h"
#include "postra/core/lists/result_tables.h"
#include "postra/core/lists/table_columns.h"
#include "postra/core/results/reader_support.h"
#include "postra/core/state/variant_status.h"

namespace tarvo {

namespace {

constexpr std::size_t kShortName = 14;

// The first `count` characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t n = 0; at < text.size() && n < count; ++n) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// The table's own blank goes before every left-aligned cell.
std::string attributeCell(std::uint8_t attribute) {
  std::string_view word = attributeWord(attribute);
  if (!word.empty() && word.front() == ' ') word.remove_prefix(1);
  return std::string(word);
}

template <class T>
T entry(const std::vector<T>& table, std::int32_t v) {
  return v >= 1 && static_cast<std::size_t>(v) <= table.size() ? table[static_cast<std::size_t>(v - 1)] : T{};
}

// What the variant tables read of one variant: the current set's record
// when the caller read the set, else the combination inputs.
struct VariantLine {
  std::string name;
  double plus = 0, minus = 0, multiplier = 0;
  std::uint8_t attribute = 0;
  std::array<std::uint8_t, 4> groups{};
  std::string leaders;
};

VariantLine variantLine(const ResultsState& s, std::int32_t v) {
  const auto& records = s.dialogs.EditedSetRecords;
  if (v >= 1 && static_cast<std::size_t>(v) <= records.size()) {
    const TLoadSchemeRec& r = records[static_cast<std::size_t>(v - 1)];
    return {r.name, r.plusFactor, r.minusFactor, r.participationMultiplier, r.attribute, r.exclusionGroups, r.leaders};
  }
  const VariantInputs& in = s.variants;
  VariantLine line{entry(in.VariantNames, v), entry(in.PlusFactors, v), entry(in.MinusFactors, v),
                   entry(in.LoadMultipliers, v), entry(in.VariantAttributes, v), {}, {}};
  std::size_t slot = 0;
  for (int g = 0; g < kExclusionGroupCount && slot < line.groups.size(); ++g)
    for (std::int32_t member : in.ExclusionGroups[static_cast<std::size_t>(g)])
      if (member == v && slot < line.groups.size()) line.groups[slot++] = static_cast<std::uint8_t>(g + 1);
  return line;
}

}  // namespace

std::string variantNumberText(const ResultsState& state, std::int32_t variant) {
  const std::int32_t base = state.schemeCount();
  std::string text = std::to_string(variant);
  if (variant > base) text += "/" + std::to_string(variant - base);
  return text;
}

ResultTable ListVariantComponentsTable(const ResultsState& s, const TextMeasurer& measurer) {
  TableColumns table({"Nr", "Mnoż.", "Opis"});
  table.setLeftAligned(2);
  const ListNumberText text(s);
  for (const TAddedVariantRec& r : componentsOf(s, s.variants.CurrentVariant[0]))
    table.add({std::to_string(r.component), text(r.factor), entry(s.variants.VariantNames, r.component)});
  return table.finish(measurer);
}

ResultTable ListMultipliersTable(const ResultsState& s, const TextMeasurer& measurer) {
  std::vector<VariantLine> lines;
  bool linked = false;
  for (std::int32_t v = 1; v <= s.variantCount(); ++v) {
    lines.push_back(variantLine(s, v));
    linked = linked || lines.back().attribute > static_cast<std::uint8_t>(SchemeAttribute::Variable);
  }
  std::vector<std::string> heads{"Nr", "Opis", "Obc(+)", "Obc(-)", "Udz.", "Atrybut"};
  if (linked) heads.push_back("Grupy/Zależności");
  TableColumns table(heads);
  for (std::size_t k : {1u, 5u, 6u}) table.setLeftAligned(k);
  const ListNumberText text(s);
  for (std::int32_t v = 1; v <= s.variantCount(); ++v) {
    const VariantLine& line = lines[static_cast<std::size_t>(v - 1)];
    std::vector<std::string> cells{variantNumberText(s, v), firstCharacters(line.name, kShortName), text(line.plus),
                                   text(line.minus), text(line.multiplier), attributeCell(line.attribute)};
    if (line.attribute == static_cast<std::uint8_t>(SchemeAttribute::Conditional)) {
      // The separators follow the first byte whether it names a group or not.
      std::string groups = "Grupy:";
      if (line.groups[0] != 0) groups += std::to_string(line.groups[0]);
      for (std::size_t g = 1; g < line.groups.size(); ++g)
        if (line.groups[g] != 0) groups += "," + std::to_string(line.groups[g]);
      cells.push_back(groups);
    } else if (line.attribute == static_cast<std::uint8_t>(SchemeAttribute::Dependent)) {
      cells.push_back(line.leaders);
    }
    table.add(std::move(cells));
  }
  return table.finish(measurer);
}

ResultTable ListExclusionGroupTable(const ResultsState& s, const TextMeasurer& measurer) {
  TableColumns table({"Nr", "Opis", "Obc(+)", "Obc(-)", "Udz."});
  table.setLeftAligned(1);
  const ListNumberText text(s);
  for (std::int32_t v : s.variants.ParsedNumbers) {
    const VariantLine line = variantLine(s, v);
    table.add({variantNumberText(s, v), firstCharacters(line.name, kShortName), text(line.plus), text(line.minus),
               text(line.multiplier)});
  }
  return table.finish(measurer);
}

ResultTable ListGoverningVariantsTable(const ResultsState& s, const TextMeasurer& measurer) {
  TableColumns table({"Nr", "Obc(+)", "Obc(-)", "Udz.", "Atrybut"});
  table.setLeftAligned(4);
  const ListNumberText text(s);
  const bool design = s.options.envelopeMode == EnvelopeMode::Design;
  const VariantInputs& in = s.variants;
  for (std::int32_t v : s.pick.PickedItems) {
    // Characteristic values carry no factor: the cells say so in the
    // program's own words, whatever the decimal point.
    table.add({std::to_string(v), design ? text(entry(in.PlusFactors, v)) : "1,0",
               design ? text(entry(in.MinusFactors, v)) : "1,0", text(entry(in.LoadMultipliers, v)),
               attributeCell(entry(in.VariantAttributes, v))});
  }
  return table.finish(measurer);
}

}  // namespace tarvo
