// picture_benchmark <job> [width height]: opens a computed building
// headless through the results core as the program does and times a full
// redraw of the results picture onto a picture of the screen's size for
// the deformed shape, the moment diagram and the colour map of the
// moments, each for variant 1 and for the envelope of all schemes, and the
// change of variant or mode before each (the loading of its blocks and
// tables included).

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/headless_results.h"
#include "platform/widgets/canvas.h"
#include "postra/core/combination/variant_choice.h"
#include "postra/core/state/result_modes.h"
#include "postra/picture/picture_services.h"

namespace {

using namespace tarvo;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4) {
    std::fprintf(stderr, "użycie: picture_benchmark <zadanie> [szerokość wysokość]\n");
    return 2;
  }
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  const int width = argc == 4 ? std::atoi(argv[2]) : 1600, height = argc == 4 ? std::atoi(argv[3]) : 900;
  std::string job = argv[1];
  if (!job.ends_with(".PRS")) job += ".PRS";

  HeadlessResults results;
  ResultsState& state = results.state;
  ResultsContext& context = results.context;
  auto start = Clock::now();
  if (!results.open(job, {width + 320, height + 180}, {width, height})) return 1;
  std::printf("job:                  %s\n", job.c_str());
  std::printf("nodes, bars, points:  %zu, %zu, %d\n", state.model.calcNodeCount(), state.model.CalcBars.size(),
              state.model.IntermediatePointTotal);
  std::printf("variants:             %d\n", state.variantCount());
  std::printf("start:                %8.3f s\n", secondsSince(start));
  state.options.maxPlaces = true;

  QImage image(width, height, QImage::Format_RGB32);
  auto redraw = [&] {
    // The best of five: a redraw repeats on every repaint of the window.
    double best = 1e9;
    for (int k = 0; k < 5; ++k) {
      const auto t = Clock::now();
      ImageCanvas canvas(image);
      canvas.setFontPixelSize(13);
      DrawResultsPicture(state, canvas, width, height);
      best = std::min(best, secondsSince(t));
    }
    return best;
  };
  auto click = [&](ResultMenu menu, ModeItem item) {
    if (!resultItemClick(state, context, menu, item)) std::fprintf(stderr, "pozycja menu odrzucona\n");
  };
  struct Picture {
    const char* name;
    std::function<void()> choose;
  };
  const ModeItem moment = state.JobHeader.kind() == ModelKind::SpaceFrame ? ModeItem::My : ModeItem::Mg;
  const Picture pictures[] = {
      {"deformed shape",
       [&] {
         ShowDeflectionsMenu(state, context);
         click(ResultMenu::Deflections, ModeItem::Widok);
       }},
      {"moment diagram",
       [&] {
         ShowForcesMenu(state, context);
         click(ResultMenu::Forces, moment);
         if (state.modes.forceColourDistribution) click(ResultMenu::Forces, ModeItem::WykresyRzednych);
       }},
      {"moment colour map",
       [&] {
         ShowForcesMenu(state, context);
         click(ResultMenu::Forces, moment);
         if (!state.modes.forceColourDistribution) click(ResultMenu::Forces, ModeItem::RozkladKolorowy);
       }},
  };
  for (const bool envelope : {false, true}) {
    start = Clock::now();
    const VariantLoad load = envelope ? SwitchToEnvelope(state, context) : SelectVariantItem(state, context, 1);
    if (load != VariantLoad::Loaded) return 1;
    std::printf("%s:\n  change of variant:  %8.3f s\n", envelope ? "envelope of all schemes" : "variant 1",
                secondsSince(start));
    for (const Picture& p : pictures) {
      start = Clock::now();
      p.choose();
      const double change = secondsSince(start);
      std::printf("  %-19s change %8.3f s, redraw %8.3f s\n", (std::string(p.name) + ":").c_str(), change, redraw());
    }
  }
  return 0;
}
