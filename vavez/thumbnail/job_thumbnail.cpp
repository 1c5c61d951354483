#include "vavez/thumbnail/job_thumbnail.h"
#include "jobfiles/bound_files.h"

#include <algorithm>
#include <cmath>

#include <QImage>
#include <QString>

#include "common/picture/view_math.h"
#include "platform/widgets/bmp_writer.h"

namespace tarvo {

namespace {

constexpr int kFittedSpan = 130;
constexpr int kTitleTop = 136;
constexpr int kTitlePixelSize = 11;

// Nearest integer, halves to even, as the drawing routines round.
int roundPixel(double value) { return static_cast<int>(std::nearbyint(value)); }

// The title cut from its end, a whole character at a time, until it fits.
std::string fittedTitle(const Canvas& canvas, std::string title) {
  while (!title.empty() && canvas.textWidth(title) > kThumbnailSize) {
    std::size_t cut = title.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(title[cut]) & 0xC0) == 0x80) --cut;
    title.erase(cut);
  }
  return title;
}

}  // namespace

Mat3 thumbnailViewMatrix(const TJobHeaderRec& header, ThumbnailView view) {
  if (view == ThumbnailView::Current) return viewMatrixOf(header);
  switch (header.kind()) {
    case ModelKind::PlaneTruss:
    case ModelKind::PlaneFrame:
      return Mat3::fromRows({1, 0, 0}, {0, 0, 1}, {0, -1, 0});  // onto XZ: u = X, v = Z
    case ModelKind::SpaceTruss:
    case ModelKind::SpaceFrame:
    case ModelKind::Solid:
      // The third preset axonometric view: the model turned by -60 degrees
      // about X, then by -40 degrees about Z.
      return axisRotation(1, -60) * axisRotation(3, -40);
    default:
      return Mat3::identity();
  }
}

std::vector<ThumbnailPixel> thumbnailNodePixels(const Mat3& m, const std::vector<TNodeRec>& nodes) {
  std::vector<double> u(nodes.size()), v(nodes.size());
  double umin = 1e20, umax = -1e20, vmin = 1e20, vmax = -1e20;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const Vec3 n{nodes[i].x, nodes[i].y, nodes[i].z};
    u[i] = dot(m.row(0), n);
    v[i] = dot(m.row(1), n);
    umin = std::min(umin, u[i]);
    umax = std::max(umax, u[i]);
    vmin = std::min(vmin, v[i]);
    vmax = std::max(vmax, v[i]);
  }
  // A span of zero (all nodes on one line across it) leaves the scale to the
  // other direction; with both zero the differences are all zero anyway.
  const double su = umax - umin > 0 ? kFittedSpan / (umax - umin) : 1e20;
  const double sv = vmax - vmin > 0 ? kFittedSpan / (vmax - vmin) : 1e20;
  const double s = std::min(su, sv);
  const int ox = (kThumbnailSize - roundPixel((umax - umin) * s)) / 2;
  const int oy = (kThumbnailSize - roundPixel((vmax - vmin) * s)) / 2 + 6;
  std::vector<ThumbnailPixel> pixels(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i)
    pixels[i] = {roundPixel(s * (u[i] - umin)) + ox, kThumbnailSize - roundPixel(s * (v[i] - vmin)) - oy};
  return pixels;
}

void DrawJobThumbnail(Canvas& canvas, const TJobHeaderRec& header, const std::vector<TNodeRec>& nodes,
                      const std::vector<TBarRec>& bars, const std::vector<TSupportRec>& supports, ThumbnailView view) {
  const std::vector<ThumbnailPixel> pixels = thumbnailNodePixels(thumbnailViewMatrix(header, view), nodes);
  const auto pixelOf = [&](std::int32_t node) -> const ThumbnailPixel* {
    return node >= 1 && static_cast<std::size_t>(node) <= pixels.size() ? &pixels[static_cast<std::size_t>(node) - 1]
                                                                         : nullptr;
  };
  canvas.setPen(Qt::black, 1);
  for (const TBarRec& bar : bars) {
    if (!bar.isActive()) continue;
    const ThumbnailPixel* a = pixelOf(bar.firstNode);
    const ThumbnailPixel* b = pixelOf(bar.secondNode);
    if (a && b) canvas.line(a->x, a->y, b->x, b->y);
  }
  if (!supports.empty()) {
    const int h = header.kind() > ModelKind::SpaceFrame ? 1 : 2;
    canvas.setPen(Qt::red, 1);
    canvas.setBrush(Qt::red);
    for (const TSupportRec& support : supports)
      if (const ThumbnailPixel* p = pixelOf(support.node)) canvas.rectangle(p->x - h, p->y - h, p->x + h, p->y + h);
    canvas.setBrush(Qt::white);
  }
  const std::string title = fittedTitle(canvas, header.title);
  canvas.setFontColour(Qt::black);
  canvas.text(kThumbnailSize / 2 - canvas.textWidth(title) / 2, kTitleTop, title);
}

Status WriteJobThumbnail(const JobFiles& job, const TJobHeaderRec& header, const std::vector<TNodeRec>& nodeTable,
                         const std::vector<TBarRec>& barTable, ThumbnailView view) {
  const std::size_t count =
      std::min(nodeTable.size(), static_cast<std::size_t>(std::max<std::int32_t>(header.nodeCount, 0)));
  if (count == 0) return Status::ok();
  const std::vector<TNodeRec> nodes(nodeTable.begin(), nodeTable.begin() + static_cast<std::ptrdiff_t>(count));
  std::vector<TSupportRec> supports;
  if (header.supportCount > 0) {
    auto read = job.typed(files::kPOD).readAll();
    if (!read) return read.status();
    supports = std::move(*read);
  }
  QImage image(kThumbnailSize, kThumbnailSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    ImageCanvas canvas(image);
    canvas.setFontPixelSize(kTitlePixelSize);
    DrawJobThumbnail(canvas, header, nodes, barTable, supports, view);
  }
  return writeBmp(job.path("BMP"), image);
}

}  // namespace tarvo
