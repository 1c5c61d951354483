#include "deded/engine/timber_file_fields.h"

#include "deded/engine/number_text.h"
#include "deded/engine/section_state.h"
#include "deded/engine/timber_class_names.h"

namespace tarvo::deded {

namespace {

bool boardSet(int kind) { return kind >= 7 && kind <= 9; }

std::string fieldText(const PageControls& c, const char* name) {
  return firstCharacters(c.textOf(name), TSectionFileRec::kParamField - 1);
}

}  // namespace

void applyTimberFileFields(const PageControls& c, std::vector<TSectionFileRec>& records) {
  TSectionFileRec& head = records[0];
  const int kind = c.indexOf("RadioGroupDrewno");
  head.Family = kind;
  head.Variant = c.isChecked("CheckBoxGwozdzie") ? 1 : 0;
  if (kind >= 2 && kind <= 6) {
    head.Option1 = LookupTimberClass(c.textOf("SpeedButtonKlasa1"));
    head.Option2 = LookupTimberClass(c.textOf("SpeedButtonKlasaDr"));
    head.Option3 = LookupTimberClass(c.textOf("SpeedButtonKlasa3"));
  } else {
    // A single piece or loose boards: one class, the one the editor gave.
    head.Option1 = LookupTimberClass(c.textOf("StartParameter2"));
    head.Option2 = head.Option3 = 0;
  }
  if (c.isChecked("CheckBoxOtw1")) head.ListIndex2 = 1;
  head.ListIndex3 = c.isChecked("CheckBoxOtw3") ? 1 : 0;

  const char* texts[] = {"EditB1", "EditH1", "EditB2", "EditH2", "EditB3", "EditH3", "EditD1", "EditD3"};
  for (std::size_t k = 0; k < std::size(texts); ++k) head.Params[k] = fieldText(c, texts[k]);
  head.ThicknessG = ParseReal(c.textOf("EditS1"));
  head.ThicknessT = ParseReal(c.textOf("EditS3"));

  if ((kind == 5 || boardSet(kind)) && records.size() > 2) records[2].Params[2] = fieldText(c, "EditAdr");
  // The solver takes the clear spacing of the two webs of kind 5 from this
  // dimension of record 0; left at 0, it would stiffen the section as if the
  // webs touched.
  if (kind == 5 || boardSet(kind)) head.Props.Dim[7] = ParseReal(c.textOf("EditAdr"));
  if (boardSet(kind)) {
    head.Props.Dim[5] = c.indexOf("ComboBoxPrzew");
    head.Props.Dim[6] = c.isChecked("RadioButtonWew") ? 1.0 : 0.0;
    head.Props.Dim[4] = c.isChecked("CheckBoxPrzewDr") ? 1.0 : 0.0;
  }
  if (c.isAvailable("CheckBoxZmiennyDr") && c.isChecked("CheckBoxZmiennyDr")) {
    head.Props.HeightGradient = ParseReal(c.textOf("EditZmianaDr"));
    head.Props.Name = firstCharacters(head.Props.Name + "-Zmienny", TSectionPropsRec::kNameField - 1);
  }
}

}  // namespace tarvo::deded
