// settings_reads [values]: times the settings store on a large file, as a
// user's file grows when every program remembers its recent jobs and
// windows: one group of `values` entries (10 000 by default, about 350 KB)
// beside the few values a program reads at its start. Prints the file size,
// the time to parse it once and the time of the reads a solver start makes,
// first after a fresh write and then on a settled file.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/file_system.h"
#include "platform/core/settings.h"
#include "platform/core/settings_values.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What a solver start reads: its run switches, the decimal sign, the
// installation folder and the shared values every program takes.
void startReads(const tarvo::Settings& settings) {
  using namespace tarvo;
  bool flag = false;
  std::string text;
  (void)settings.RegReadBool(setup_key::kZure, "SolBegin", flag);
  (void)settings.RegReadBool(setup_key::kZure, "SolEnd", flag);
  (void)settings.RegReadBool(setup_key::kClose, "Kropka", flag);
  (void)settings.RegReadString(setup_key::kZure, "Miejsce", text);
  (void)readSharedSettings(settings);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tarvo;
  const int values = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvo-settings-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "setup.ini";

  std::string text = "[ZURE]\nSolBegin=0\nMiejsce=\"/opt/tarvo\"\n[CLOSE]\nKropka=1\n[ZURE\\Ostatnie]\n";
  for (int i = 0; i < values; ++i)
    text += "Zadanie" + std::to_string(i) + "=\"/home/uzytkownik/prace/most_" + std::to_string(i) + "\"\n";
  if (!writeFileAtomically(file, Bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }

  auto start = Clock::now();
  const SettingsContent content = parseSettings(text);
  const double parse = millisecondsSince(start);

  SettingsFile settings(file);
  start = Clock::now();
  startReads(settings);
  const double fresh = millisecondsSince(start);

  // The stamp of a file changed within the last two seconds is not trusted.
  ::sleep(3);
  SettingsFile settled(file);
  start = Clock::now();
  startReads(settled);
  const double first = millisecondsSince(start);
  start = Clock::now();
  constexpr int kRepeats = 100;
  for (int i = 0; i < kRepeats; ++i) startReads(settled);
  const double repeated = millisecondsSince(start) / kRepeats;

  std::printf("file: %zu B, %d values in one group (%zu groups)\n", text.size(), values, content.groups().size());
  std::printf("parse once:                          %8.2f ms\n", parse);
  std::printf("start reads, file just written:      %8.2f ms\n", fresh);
  std::printf("start reads, settled file, first:    %8.2f ms\n", first);
  std::printf("start reads, settled file, again:    %8.3f ms\n", repeated);
  std::filesystem::remove_all(folder);
  return 0;
}
