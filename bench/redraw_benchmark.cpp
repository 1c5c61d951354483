// redraw_benchmark <job> [repeats]: loads a job as the model editor opens it,
// projects it into a 1600 x 1000 drawing area and times the projection and a
// redraw of the model into a picture of that size: the bars alone, every
// layer of the redraw that exists but the numbers on the bars, every layer,
// and the layers without the numbers with the loads of the first scheme
// shown; then the same with the sections on the bars, the moving-load tracks
// and forces, the supports of one type and the section axes over them,
// naming each of these layers the job has no data for; each time is the
// average of the repeats.

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "bench/editor_job.h"
#include "common/core/user_interface.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/job_header.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "platform/widgets/canvas.h"
#include "vavez/core/job_loading.h"
#include "vavez/state/editor_state.h"
#include "vavez/window/drawing/redraw_model.h"

namespace {

using namespace tarvo;
using Timer = std::chrono::steady_clock;

constexpr int kWidth = 1600, kHeight = 1000;

double secondsSince(Timer::time_point start) { return std::chrono::duration<double>(Timer::now() - start).count(); }

// Every option and flag the redraw's layers read.
void everyLayerOn(EditorState& s) {
  DisplayOptions& d = s.display;
  d.Skurczone = d.NumeryWezlowPok = d.NumeryBelekPok = d.SiatkaWybor = d.Gabaryty = true;
  s.pick.CurrentPrompt = "Wybierz węzeł początkowy";
  s.BarsWithoutSystemFound = s.TooShortBarsFound = true;
  s.pending.HingeNodesPending = true;
  const auto bars = static_cast<std::int32_t>(s.store.BarTable().size());
  s.pick.WorkingNodes.resize(static_cast<std::size_t>(bars));
  std::iota(s.pick.WorkingNodes.begin(), s.pick.WorkingNodes.end(), 1);
  s.data.SectionNumbersShown = true;
  s.pick.PickedItems.assign(std::max(s.store.NodeTable().size(), s.store.BarTable().size()), 1);
  s.data.AxesLevelsPreview = true;
  s.data.ChosenGroups = {0};
  d.PokazMasy = d.UkladyBelek = d.PokazBT = d.PokazCieg = d.PokazWiezy = d.WezZalpokaz = true;
  d.PodlozePokaz = d.PokazKonce = d.PokazImp = d.PokazNielinP = true;
  s.overlays.BarAxesShown = {true, true, true};
}

// The layers of sections on bars and of moving loads; the job's data is
// taken as it is, so a layer without data draws nothing and is named in
// `missing`.
void sectionAndMovingLoadLayersOn(EditorState& s, std::vector<std::string>& missing) {
  const JobFiles& job = s.store.job;
  s.display.PokazPrz = true;
  s.data.SectionBars.clear();
  const auto& bars = s.store.BarTable();
  for (std::size_t b = 0; b < bars.size(); ++b)
    if (bars[b].section > 0) s.data.SectionBars.push_back(static_cast<std::int32_t>(b + 1));
  s.data.ShownSection =
      s.data.SectionBars.empty() ? 0 : bars[static_cast<std::size_t>(s.data.SectionBars[0] - 1)].section;
  int sectionFiles = 0, sections = 0;
  if (auto table = job.readAll(files::kPRZ)) {
    sections = static_cast<int>(table->size());
    for (int i = 1; i <= sections; ++i) sectionFiles += fileSystem().isFile(MakeSectionFileName(job.base(), i)) ? 1 : 0;
  }
  if (sectionFiles < sections)
    missing.push_back("pliki przekrojów: " + std::to_string(sections - sectionFiles) + " z " +
                      std::to_string(sections) + " brak (ich pręty grubymi liniami)");
  s.display.PokazTory = true;
  if (!job.exists(files::kDRU.extension())) missing.push_back("tory jazdy (DRU)");
  if (!job.exists(files::kSRU.extension()) && !job.exists(files::kSPR.extension()))
    missing.push_back("siły ruchome i z pliku (SRU, SPR)");
}

// The supports of the first support type and the section axes of every bar
// with a section.
void supportOverlaysOn(EditorState& s, std::vector<std::string>& missing) {
  const JobFiles& job = s.store.job;
  s.flags.SupportTypeReadPending = true;
  if (auto supports = job.readAll(files::kPOD))
    for (const TSupportRec& r : *supports)
      if (r.supportType > 0) {
        s.scheme.ChosenTypeNumber = r.supportType;
        break;
      }
  if (s.scheme.ChosenTypeNumber == 0) missing.push_back("typy podpór");
  s.overlays.SectionOrientationShown = true;
  s.overlays.SectionAxesBars = s.data.SectionBars;
}

// Layers switched on with every layer whose files the job may lack.
void noteMissingOverlayFiles(const JobFiles& job, std::vector<std::string>& missing) {
  if (!job.exists(files::kNPD.extension())) missing.push_back("podpory nieliniowe (NPD)");
  if (!job.exists(files::kKON.extension())) missing.push_back("końce prętów (KON)");
  if (!job.exists(files::kIMP.extension())) missing.push_back("imperfekcje (IMP)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "użycie: redraw_benchmark <zadanie> [powtórzenia]\n");
    return 2;
  }
  const int repeats = argc == 3 ? std::max(1, std::atoi(argv[2])) : 10;
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);

  const std::string base = bench::editorJobBase(argv[1]);
  EditorState state{JobFiles(std::filesystem::path(base))};
  if (!bench::loadEditorJob(state, kWidth, kHeight)) return 1;

  const Timer::time_point projectionStart = Timer::now();
  for (int i = 0; i < repeats; ++i) bench::projectEditorJob(state);
  const double projection = secondsSince(projectionStart) / repeats;

  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  auto timeRedraw = [&] {
    auto redraw = [&] {
      ImageCanvas canvas(picture);
      DrawContext c = makeDrawContext(canvas, state, nullptr, kWidth, kHeight);
      RedrawModel(c);
    };
    redraw();  // fonts and caches warm
    const Timer::time_point start = Timer::now();
    for (int i = 0; i < repeats; ++i) redraw();
    return secondsSince(start) / repeats;
  };
  const double plain = timeRedraw();
  everyLayerOn(state);
  const double full = timeRedraw();
  // Numbers written on every bar are the text-heavy layer; timed apart.
  state.data.SectionNumbersShown = false;
  const double withoutNumbers = timeRedraw();
  // The loads of the first scheme (self weight and floor loads) over them.
  if (auto schemes = state.store.job.readFirst(files::kWAR, 1); schemes && !schemes->empty()) {
    state.data.CurrentScheme = 1;
    state.scheme.CurrentSchemeRecord = schemes->front();
  }
  const double withLoads = timeRedraw();
  std::vector<std::string> missing;
  sectionAndMovingLoadLayersOn(state, missing);
  const double withSections = timeRedraw();
  supportOverlaysOn(state, missing);
  const double withSupports = timeRedraw();
  noteMissingOverlayFiles(state.store.job, missing);

  std::printf("węzły %zu, pręty %zu, obszar %d x %d, powtórzenia %d\n", state.store.NodeTable().size(),
              state.store.BarTable().size(), kWidth, kHeight, repeats);
  std::printf("rzutowanie: %.4f s\n", projection);
  std::printf("przerysowanie prętów: %.4f s\n", plain);
  std::printf("wszystkie warstwy bez numerów prętów: %.4f s\n", withoutNumbers);
  std::printf("pełne przerysowanie (wszystkie warstwy): %.4f s\n", full);
  std::printf("warstwy bez numerów prętów z obciążeniami schematu 1: %.4f s\n", withLoads);
  std::printf("to samo z przekrojami na prętach i obciążeniami ruchomymi: %.4f s\n", withSections);
  std::printf("to samo z podporami typu i osiami przekrojów: %.4f s\n", withSupports);
  for (const std::string& m : missing) std::printf("  bez danych w zadaniu: %s\n", m.c_str());
  return 0;
}
