// make_profile_catalogue <table folder> <catalogue file>: builds the profile
// catalogue PROFILE.DAT from the dimension tables of data/profiles. The
// build runs it, so the programs' folder always holds a catalogue that
// matches the designation lists. Exit status 0 when written, 1 when a table
// or the file failed, 2 for wrong use.

#include <cstdio>
#include <filesystem>

#include "deded/engine/catalogue_builder.h"
#include "platform/core/record_file.h"

int main(int argc, char** argv) {
  using namespace tarvo;
  using namespace tarvo::deded;
  if (argc != 3) {
    std::fprintf(stderr, "użycie: make_profile_catalogue <folder tabel> <plik katalogu>\n");
    return 2;
  }
  auto tables = readSeriesTables(argv[1]);
  if (!tables) {
    std::fprintf(stderr, "%s\n", tables.message().c_str());
    return 1;
  }
  auto records = buildCatalogue(*tables);
  if (!records) {
    std::fprintf(stderr, "%s\n", records.message().c_str());
    return 1;
  }
  if (const Status written = TypedFile<TProfileRec>(std::filesystem::path(argv[2])).rewrite(*records); !written) {
    std::fprintf(stderr, "%s\n", written.message().c_str());
    return 1;
  }
  return 0;
}
