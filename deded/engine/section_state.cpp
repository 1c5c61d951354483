#include "deded/engine/section_state.h"

#include <algorithm>

#include "platform/core/cp1250.h"

namespace tarvo::deded {

std::string firstCharacters(const std::string& utf8, std::size_t count) {
  const std::string narrow = utf8ToCp1250(utf8);
  return narrow.size() <= count ? utf8 : cp1250ToUtf8(narrow.substr(0, count));
}

bool CompareDefinitions(const TSectionDefRec& a, const TSectionDefRec& b) {
  return a.Page == b.Page && a.Family == b.Family && a.Variant == b.Variant && a.Option1 == b.Option1 &&
         a.Option2 == b.Option2 && a.Option3 == b.Option3 && a.MirrorX == b.MirrorX && a.MirrorY == b.MirrorY &&
         a.ForceRebuild == b.ForceRebuild && a.Params == b.Params;
}

void copyDefinitionToRecord(const TSectionDefRec& def, TSectionFileRec& rec) {
  rec.Page = def.Page;
  rec.Family = def.Family;
  rec.Variant = def.Variant;
  rec.Option1 = def.Option1;
  rec.Option2 = def.Option2;
  rec.Option3 = def.Option3;
  rec.ListIndex1 = def.ListIndex1;
  rec.ListIndex2 = def.ListIndex2;
  // A designation that fills the field gives up the blank it is listed
  // with before any character of its own (" 100x100x11").
  std::string first = def.Params[0];
  constexpr std::size_t kField = TSectionFileRec::kParamField - 1;
  if (firstCharacters(first, kField) != first) first.erase(0, first.find_first_not_of(' '));
  rec.Params[0] = firstCharacters(first, kField);
  std::copy(def.Params.begin() + 1, def.Params.begin() + kSectionParamsInFile, rec.Params.begin() + 1);
}

}  // namespace tarvo::deded
