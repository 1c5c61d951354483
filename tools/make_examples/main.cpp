// make_examples <examples folder>: writes the bundled example jobs, each
// into a folder of its own: a plane portal frame (examples/portal/PORTAL),
// a plane truss (examples/truss/KRATA) and a small space-frame building
// (examples/building/BUDYNEK), with their materials, sections, supports and
// load schemes. The jobs are models as the editor saves them: the header of
// a new job with the view the editor starts the model in, and sections with
// every value, built from the profile catalogue beside this program as the
// section program builds them, and the thumbnail <job>.BMP the editor draws
// when it saves a job, so the launcher's job list shows them before they
// were ever opened. The demo prepares and computes copies.

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/picture/view_math.h"
#include "deded/engine/job_section.h"
#include "jobfiles/builder/building_job.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/job_header.h"
#include "platform/core/file_system.h"
#include "platform/core/program_start.h"
#include "vavez/thumbnail/job_thumbnail.h"

namespace {

using tarvo::ComponentFlags;
using tarvo::JobBuilder;
using tarvo::ModelKind;
using tarvo::Result;
using tarvo::Status;
using tarvo::TSectionRec;

constexpr ComponentFlags kClamped{1, 1, 1, 1, 1, 1};

// The catalogue PROFILE.DAT lies beside the programs.
Result<TSectionRec> rolled(std::string_view series, std::string_view size) {
  return tarvo::deded::rolledJobSection(series, size, tarvo::executableFolder());
}

// The header of a new job as the editor starts it: its number formats,
// margins and tolerances, and the view of a new frame of the kind. The
// space frame is shown in the axonometric view with Z vertical, where its
// storeys do not hide one another.
void asNewJob(JobBuilder& b) {
  tarvo::applyEditorOpenDefaults(b.header(), {});
  if (b.header().kind() == ModelKind::SpaceFrame)
    tarvo::SetViewDirection(b.header(), tarvo::ViewDirectionKind::Axonometric, 3);
  else
    tarvo::SetNewFrameView(b.header());
}

// Columns 5 m, span 8 m with its ridge 1.5 m higher; HEB 240 columns, IPE
// 360 rafters; permanent load on the rafters, wind on the left column top.
Status portal(const std::filesystem::path& folder) {
  const auto column = rolled("HEB", "240");
  const auto rafter = rolled("IPE", "360");
  if (!column) return column.status();
  if (!rafter) return rafter.status();
  JobBuilder b(folder, "PORTAL", ModelKind::PlaneFrame);
  asNewJob(b);
  b.header().title = "Rama portalowa";
  b.material();
  b.section(*column);
  b.section(*rafter);
  const tarvo::TNodeRec nodes[] = {{0, 0, 0}, {0, 0, 5}, {4, 0, 6.5}, {8, 0, 5}, {8, 0, 0}};
  for (const tarvo::TNodeRec& n : nodes) b.node(n.x, n.y, n.z);
  // Each bar with the axis code the editor gives a new bar of a plane frame:
  // without it the editor would set the code on opening and so mark the
  // untouched example changed.
  const auto bar = [&](int first, int second, int section) {
    tarvo::TBarRec r;
    r.firstNode = first;
    r.secondNode = second;
    r.material = 1;
    r.section = static_cast<std::uint8_t>(section);
    r.axisCode = *tarvo::defaultPlaneAxisCode(ModelKind::PlaneFrame, nodes[first - 1], nodes[second - 1]);
    b.bar(r);
  };
  bar(1, 2, 1);
  bar(2, 3, 2);
  bar(3, 4, 2);
  bar(5, 4, 1);
  b.rigidSupport(1, kClamped);
  b.rigidSupport(5, kClamped);
  const int permanent = b.scheme("Stałe");
  b.gravity(permanent, 0, 0, -1);
  const int roof = b.lineLoadType("Pokrycie", 0, 0, -6.0f);
  b.barLineLoad(permanent, 2, roof);
  b.barLineLoad(permanent, 3, roof);
  const int wind = b.scheme("Wiatr");
  b.nodalForce(wind, 2, 12, 0, 0);
  b.nodalForce(wind, 3, 4, 0, 0);
  return b.write();
}

// A Warren truss of six 3 m panels, 2.5 m deep, pinned at one end and on a
// roller at the other; node loads on the top chord.
Status truss(const std::filesystem::path& folder) {
  // Two angles L 80x8 back to back, 10 mm apart for the gusset plates.
  tarvo::deded::TSectionDefRec pair;
  pair.Page = tarvo::deded::pageCode(tarvo::deded::SectionPage::Sets);
  pair.Family = 2;
  pair.Option3 = 3;
  pair.Params = {std::string("80"), std::string("8"), std::string("10 mm")};
  const auto chords = tarvo::deded::buildJobSection(pair, "2L 80x8", tarvo::executableFolder());
  if (!chords) return chords.status();
  JobBuilder b(folder, "KRATA", ModelKind::PlaneTruss);
  asNewJob(b);
  b.header().title = "Kratownica Warrena";
  b.material();
  b.section(*chords);
  constexpr int kPanels = 6;
  for (int i = 0; i <= kPanels; ++i) b.node(3.0 * i, 0, 0);     // bottom 1..7
  for (int i = 0; i < kPanels; ++i) b.node(3.0 * i + 1.5, 0, 2.5);  // top 8..13
  for (int i = 0; i < kPanels; ++i) b.bar(i + 1, i + 2);
  for (int i = 0; i + 1 < kPanels; ++i) b.bar(kPanels + 2 + i, kPanels + 3 + i);
  for (int i = 0; i < kPanels; ++i) {
    b.bar(i + 1, kPanels + 2 + i);
    b.bar(kPanels + 2 + i, i + 2);
  }
  b.rigidSupport(1, {1, 0, 1, 0, 0, 0});
  b.rigidSupport(kPanels + 1, {0, 0, 1, 0, 0, 0});
  const int roof = b.scheme("Dach");
  for (int i = 0; i < kPanels; ++i) b.nodalForce(roof, kPanels + 2 + i, 0, 0, -15);
  const int snow = b.scheme("Śnieg z lewej");
  for (int i = 0; i < kPanels / 2; ++i) b.nodalForce(snow, kPanels + 2 + i, 0, 0, -9);
  return b.write();
}

// The benchmark building at its smallest useful size: two by two bays of
// 6 m by 5 m, three storeys of 3.5 m.
Status building(const std::filesystem::path& folder) {
  const auto column = rolled("HEB", "300");
  const auto beam = rolled("IPE", "400");
  if (!column) return column.status();
  if (!beam) return beam.status();
  JobBuilder b = tarvo::buildingJob(folder, "BUDYNEK", {2, 2, 3}, {*column, *beam}, "Budynek szkieletowy");
  asNewJob(b);
  return b.write();
}

// The thumbnail of a written job, from its files as the editor reads them.
Status writeThumbnail(const std::filesystem::path& folder, const char* name) {
  const tarvo::JobFiles job(folder, name);
  const auto header = tarvo::readJobHeader(job.path("OGL"));
  if (!header) return header.status();
  const auto nodes = job.readAll(tarvo::files::kWEZ);
  if (!nodes) return nodes.status();
  const auto bars = job.readAll(tarvo::files::kBEL);
  if (!bars) return bars.status();
  return tarvo::WriteJobThumbnail(job, *header, *nodes, *bars, tarvo::ThumbnailView::Standard);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "użycie: make_examples <folder przykładów>\n");
    return 2;
  }
  // The thumbnails' captions need the fonts of a GUI application.
  QGuiApplication application(argc, argv);
  const std::filesystem::path root = argv[1];
  const struct {
    const char* folder;
    Status (*make)(const std::filesystem::path&);
    const char* job;
  } examples[] = {{"portal", portal, "PORTAL"}, {"truss", truss, "KRATA"}, {"building", building, "BUDYNEK"}};
  for (const auto& e : examples) {
    const std::filesystem::path folder = root / e.folder;
    if (Status s = tarvo::fileSystem().createFolders(folder); !s) {
      std::fprintf(stderr, "%s\n", s.message().c_str());
      return 1;
    }
    Status s = e.make(folder);
    if (s) s = writeThumbnail(folder, e.job);
    if (!s) {
      std::fprintf(stderr, "%s: %s\n", folder.c_str(), s.message().c_str());
      return 1;
    }
    std::printf("%s\n", folder.c_str());
  }
  return 0;
}
