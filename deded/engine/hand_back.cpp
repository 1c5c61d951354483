#include "deded/engine/hand_back.h"

#include "deded/engine/section_files.h"
#include "deded/engine/section_state.h"

namespace tarvo::deded {

namespace {
std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}
}  // namespace

StartParameters readStartParameters(const std::vector<std::string>& arguments,
                                    const std::filesystem::path& startFolder) {
  StartParameters p;
  p.all = arguments;
  p.startFolder = startFolder;
  p.doneFlag = startFolder / kDoneFlagName;
  if (!arguments.empty() && !arguments[0].empty()) {
    p.sectionFileText = arguments[0];
    p.sectionFile = (startFolder / arguments[0]).lexically_normal();
  }
  if (arguments.size() > 1) p.material = trimmed(arguments[1]);
  return p;
}

std::optional<int> pageForMaterial(const std::string& material) {
  if (material.empty()) return std::nullopt;
  if (material == "Beton") return pageCode(SectionPage::ReinforcedConcrete);
  if (material == "Obiekt") return pageCode(SectionPage::RibbedPlate);
  return pageCode(SectionPage::Timber);
}

Status DoneFlag::write(bool accepted) {
  if (written_) return Status::ok();
  written_ = true;
  return WriteDoneFlag(file_, accepted);
}

}  // namespace tarvo::deded
