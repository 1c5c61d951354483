#pragma once
// The job thumbnail <job>.BMP: a 150 x 150 picture of the model (bars as
// black lines, supported nodes as red squares, the job title at the bottom)
// from which the launcher builds its job list.

#include <vector>

#include "common/geometry/mat3.h"
#include "jobfiles/geometry_records.h"
#include "jobfiles/job_file_set.h"
#include "jobfiles/job_header.h"
#include "jobfiles/support_records.h"
#include "platform/core/status.h"
#include "platform/widgets/canvas.h"

namespace tarvo {

inline constexpr int kThumbnailSize = 150;

enum class ThumbnailView {
  Standard,  // the model kind's own view: XY, XZ for plane trusses and frames, axonometric for 3D kinds
  Current,   // the header's view matrix
};

// Rows of the matrix that maps (X, Y, Z) to the picture's u, v and depth.
Mat3 thumbnailViewMatrix(const TJobHeaderRec& header, ThumbnailView view);

struct ThumbnailPixel {
  int x = 0, y = 0;
  bool operator==(const ThumbnailPixel&) const = default;
};

// The pixel of every node: the model scaled to fit 130 pixels in its wider
// direction, centred, and lifted 6 pixels to leave room for the title.
std::vector<ThumbnailPixel> thumbnailNodePixels(const Mat3& matrix, const std::vector<TNodeRec>& nodes);

// Draws the thumbnail on a white 150 x 150 canvas. Bars or supports that
// name a node outside `nodes` are not drawn.
void DrawJobThumbnail(Canvas& canvas, const TJobHeaderRec& header, const std::vector<TNodeRec>& nodes,
                      const std::vector<TBarRec>& bars, const std::vector<TSupportRec>& supports,
                      ThumbnailView view);

// Draws the thumbnail of the model (the first header-count nodes, the bars,
// and the supports of <job>.POD when the header counts supports) and writes
// it as <job>.BMP, replacing the old picture. Nothing happens when the model
// has no nodes.
Status WriteJobThumbnail(const JobFiles& job, const TJobHeaderRec& header, const std::vector<TNodeRec>& nodeTable,
                         const std::vector<TBarRec>& barTable, ThumbnailView view);

}  // namespace tarvo
