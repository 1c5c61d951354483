// job_list_benchmark <folder> [<jobs>]: the launcher's job list on a large
// work folder. An empty folder is first filled with <jobs> jobs (default
// 1 000: a 150 x 150 thumbnail, a header and ten more files of a few KB)
// and 100 pictures of other sizes. Then it times the status panel's count of
// pictures, the building of the job entries, the list window shown
// offscreen with its first page, and "Koniec listy".

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "common/core/user_interface.h"
#include "hubra/core/computer_status.h"
#include "hubra/core/job_list.h"
#include "hubra/window/t_form_lista.h"
#include "hubra/window/t_form_tarvo.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/file_system.h"
#include "platform/core/settings.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr const char* kOtherFiles[] = {"WEZ", "PRE", "MAT", "PRZ", "POD", "TYP", "WAR", "SKU", "PRS", "SWB"};

bool savePicture(const std::filesystem::path& file, int width, int height, int shade) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(QColor(shade % 256, 128, 255 - shade % 256));
  return image.save(QString::fromStdString(file.string()), "BMP");
}

bool fill(const std::filesystem::path& folder, int jobs) {
  std::mt19937 generator(7);
  for (int i = 1; i <= jobs; ++i) {
    const std::string name = "Zadanie" + std::to_string(i);
    const JobFiles job(folder, name);
    if (Status s = createJob(job, ModelKind::PlaneFrame); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return false;
    }
    if (!savePicture(folder / (name + ".BMP"), hubra::kThumbnailSize, hubra::kThumbnailSize, i)) return false;
    for (const char* extension : kOtherFiles) {
      std::vector<std::uint8_t> bytes(2048 + generator() % 4096);
      for (auto& b : bytes) b = static_cast<std::uint8_t>(generator());
      if (Status s = writeFreshFile(job.path(extension), bytes); !s) {
        std::fprintf(stderr, "%s\n", s.message().c_str());
        return false;
      }
    }
  }
  for (int i = 1; i <= 100; ++i)
    if (!savePicture(folder / ("Obraz" + std::to_string(i) + ".BMP"), 150 + i, 150, i)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: job_list_benchmark <katalog> [zadania]\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  const int jobs = argc == 3 ? std::atoi(argv[2]) : 1000;
  (void)fileSystem().createFolders(folder);
  auto entries = fileSystem().list(folder);
  if (!entries) {
    std::fprintf(stderr, "%s\n", entries.status().message().c_str());
    return 1;
  }
  if (entries->empty() && !fill(folder, jobs)) return 1;
  std::printf("pliki w katalogu: %zu\n", fileSystem().list(folder)->size());

  auto start = Clock::now();
  const int pictures = hubra::countPictures(folder);
  std::printf("\"Zadań : \" %d: %.1f ms\n", pictures, millisecondsSince(start));

  start = Clock::now();
  const std::size_t found = hubra::JobEntries(folder).size();
  std::printf("zadania znalezione: %zu, JobEntries: %.1f ms\n", found, millisecondsSince(start));

  hubra::LauncherState state;
  state.WorkFolder = folder;
  state.startFolder = folder;
  MemorySettings settings;
  ScriptedUserInterface ui;
  hubra::TarvoServices services;
  services.ui = &ui;
  hubra::TFormTarvo window(state, settings, services);
  hubra::TFormLista list(window);
  start = Clock::now();
  list.show();
  QApplication::processEvents();
  std::printf("okno listy z pierwszą stroną: %.1f ms\n", millisecondsSince(start));

  start = Clock::now();
  list.SpeedButtonKonListyClick();
  QApplication::processEvents();
  std::printf("\"Koniec listy\": %.1f ms (zadania %d do %d)\n", millisecondsSince(start), list.page().FirstShown,
              list.page().LastShown);
  return 0;
}
