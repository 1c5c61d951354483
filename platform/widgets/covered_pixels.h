#pragma once
// The pixels a shape or a text covers, found by drawing it on a transparent
// picture aside.

#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>

namespace tarvo {

// The pixels drawn on `aside`, relative to `origin`. Nothing when a pixel is
// only partly covered or one touches the picture's border (the margin was
// too small to hold everything): such shapes are left to the painter.
std::optional<std::vector<QPoint>> opaquePixelsAside(const QImage& aside, QPoint origin);

}  // namespace tarvo
