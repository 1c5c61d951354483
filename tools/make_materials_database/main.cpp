// make_materials_database <materials.csv> <database file>: writes the rows
// of the sample materials table (data/materials) as the records of a
// materials database "BazaMaterialow", each as "Inny mat.." adds an entry
// (kind 0, isotropic, alfa X = alfa Y). A row that cannot be read stops the
// program with its line number; nothing is written then.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/core/number_text.h"
#include "jobfiles/property_records.h"
#include "platform/core/record_file.h"

namespace {

using tarvo::TMaterialRec;

std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, ';')) out.push_back(field);
  return out;
}

bool isNumber(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789.-+eE") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "make_materials_database <materials.csv> <database file>\n");
    return 2;
  }
  std::ifstream csv(argv[1]);
  if (!csv) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  std::vector<TMaterialRec> records;
  std::string line;
  for (int number = 1; std::getline(csv, line); ++number) {
    if (number == 1 || line.empty()) continue;  // the header line
    const std::vector<std::string> f = fields(line);
    const bool numbers = f.size() >= 6 && isNumber(f[2]) && isNumber(f[3]) && isNumber(f[4]) && isNumber(f[5]);
    if (!numbers || f[0].empty() || f[0].size() > 80 || f[1].size() > 40) {
      std::fprintf(stderr, "%s:%d: expected name;code;E;nu;unit weight;alpha;source\n", argv[1], number);
      return 1;
    }
    TMaterialRec m;
    m.name = f[0];
    m.standard = f[1];
    m.elasticModulus = static_cast<float>(tarvo::ParseReal(f[2]));
    m.poissonOrShearModulus = static_cast<float>(tarvo::ParseReal(f[3]));
    m.unitWeight = static_cast<float>(tarvo::ParseReal(f[4]));
    m.thermalExpansion = m.thermalExpansion2 = static_cast<float>(tarvo::ParseReal(f[5]));
    records.push_back(m);
  }
  if (const tarvo::Status written = tarvo::TypedFile<TMaterialRec>(argv[2]).rewrite(records); !written) {
    std::fprintf(stderr, "%s\n", written.message().c_str());
    return 1;
  }
  return 0;
}
