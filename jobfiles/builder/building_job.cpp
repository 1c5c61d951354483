#include "jobfiles/builder/building_job.h"

#include <string>
#include <vector>

namespace tarvo {

JobBuilder buildingJob(const std::filesystem::path& folder, std::string_view name, const BuildingSize& size,
                       const BuildingSections& sections, std::string_view title) {
  JobBuilder b(folder, name, ModelKind::SpaceFrame);
  b.header().title = std::string(title);
  b.material();
  b.section(sections.column);
  b.section(sections.beam);
  const int nx = size.nx, ny = size.ny, nz = size.nz;
  auto node = [nx, ny](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
  for (int k = 0; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) b.node(6.0 * i, 5.0 * j, 3.5 * k);
  auto bar = [&b](int first, int second, int section) { return b.bar(first, second, 1, section); };
  std::vector<int> beams;
  for (int k = 1; k <= nz; ++k)
    for (int j = 0; j <= ny; ++j)
      for (int i = 0; i <= nx; ++i) {
        bar(node(i, j, k - 1), node(i, j, k), 1);
        if (i > 0) beams.push_back(bar(node(i - 1, j, k), node(i, j, k), 2));
        if (j > 0) beams.push_back(bar(node(i, j - 1, k), node(i, j, k), 2));
      }
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) b.rigidSupport(node(i, j, 0), {1, 1, 1, 1, 1, 1});

  const int dead = b.scheme("Ciężar i stropy");
  b.gravity(dead, 0, 0, -1);
  const int floor = b.lineLoadType("Strop", 0, 0, -20.0f);
  for (int beam : beams) b.barLineLoad(dead, beam, floor);
  const int windX = b.scheme("Wiatr X");
  const int windY = b.scheme("Wiatr Y");
  for (int k = 1; k <= nz; ++k) {
    for (int j = 0; j <= ny; ++j) b.nodalForce(windX, node(0, j, k), 8, 0, 0);
    for (int i = 0; i <= nx; ++i) b.nodalForce(windY, node(i, 0, k), 0, 8, 0);
  }
  return b;
}

}  // namespace tarvo
