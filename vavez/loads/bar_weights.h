#pragma once
// What the self weight, the rotation masses and the model mass read of the
// materials and sections: unit weights, areas, masses per metre, and the
// mean area of tapered bars from their section files.

#include <optional>
#include <vector>

#include "common/core/user_interface.h"
#include "jobfiles/property_records.h"
#include "jobfiles/section_file.h"
#include "vavez/state/editor_state.h"

namespace tarvo {

class BarWeights {
 public:
  BarWeights(const EditorState& s, UserInterface& ui) : s_(s), ui_(ui) {}

  // False, with the message given, when the tables cannot be read.
  bool read();
  double unitWeight(int material) const {  // kN/m³
    return material >= 1 && static_cast<std::size_t>(material) <= materials_.size()
               ? materials_[static_cast<std::size_t>(material - 1)].unitWeight
               : 0.0;
  }
  const TSectionRec* section(int number) const {
    return number >= 1 && static_cast<std::size_t>(number) <= sections_.size()
               ? &sections_[static_cast<std::size_t>(number - 1)]
               : nullptr;
  }
  double area(int number) const {  // m²
    const TSectionRec* p = section(number);
    return p ? p->area / 1e4 : 0.0;
  }
  double massPerMetre(int number) const {  // kg/m, 0 when not given
    const TSectionRec* p = section(number);
    return p ? p->furtherConstant160 : 0.0;
  }
  double perimeter(int number) const {  // m
    const TSectionRec* p = section(number);
    return p ? p->perimeter / 100 : 0.0;
  }
  // The area of the bar's first section, m²: the mean over a tapered bar.
  // nullopt when the tapered section's file cannot be read (reported with
  // the file's name).
  std::optional<double> barArea(const TBarRec& b);

 private:
  const EditorState& s_;
  UserInterface& ui_;
  std::vector<TMaterialRec> materials_;
  std::vector<TSectionRec> sections_;
  int contourSection_ = 0;
  SectionFigure contour_;
};

}  // namespace tarvo
