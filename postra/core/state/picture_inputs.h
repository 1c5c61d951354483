#pragma once
// What the results picture reads besides the model, the view and the shown
// results: the checks of the show and state menus (one value per item), the
// picture modes and the picked path. The commands set these values; the
// layers of the picture only read them (the kept read-outs and dimensions
// are in LaterSubsystemValues).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo {

// The show-menu checks the layers of the picture are drawn by; the checks
// of the result-mode menus and of "Różne" are ResultsState::resultMenus.
struct PictureChecks {
  bool nodeNumbers = false;        // "Węzłów" of "Numeracje"
  bool barNumbers = false;         // "Belek"
  bool barSystems = false;         // "Układy wsp.belek"
  bool nodalSystems = false;       // "Układy węzłowe"
  bool nodeIcons = false;          // "Ikony węzłów"
  bool hinges = false;             // "Przeguby"
  bool overallDimensions = false;  // "Gabaryty"
  bool userDimensions = false;     // "Pokaż wymiary"
  bool coordinates = false;        // "Pokaż wsp."
  bool markersOnly = false;        // "Tylko Markery"
  bool masses = false;             // "Masy skupione"
  bool operator==(const PictureChecks&) const = default;
};

// How much of the picture is drawn.
struct PictureModes {
  bool OutlineOnly = false;      // only the outline, while the view is dragged or turned
  bool wheelZoomOutline = false; // the repaint of a wheel zoom with Ctrl alone
  bool SketchOnly = false;       // a printed list's model sketch
  bool CourseOnPicture = false;
  bool PathShown = false;
  bool criticalForces = false;   // the buckling command's picture
  bool oneBarCourse = false;     // the course along one bar is shown
  bool axesPreview = false;      // axes or levels are being chosen for a fragment
  bool groupsPreview = false;    // element groups are being chosen for a fragment
};

// The circular frequency (rad/s) and the accuracy (%) of the shown mode
// shape, read from <job>.ITD when the variant was chosen.
struct ModeShapeFigures {
  double omega = 0;
  double accuracy = 0;
};

struct PictureInputs {
  PictureChecks checks;
  PictureModes modes;
  std::vector<std::int32_t> PickedPath;         // 1-based calculation bars
  std::vector<std::int32_t> PickedPathNodes;    // first and last picked nodes
  // While the fragment dialog is open: per calculation node, 1 on a checked
  // axis or level; per group number 0..255, 1 when the group is checked.
  std::vector<std::uint8_t> PreviewNodes;
  std::vector<std::uint8_t> PreviewGroups;
  // Per calculation node, per support direction X .. about Z: 1 when the
  // direction works in the shown variant; empty: every direction works.
  std::vector<std::array<std::uint8_t, 6>> SupportDirectionActive;
  // The 1-based calculation node a buckling question is asked about, framed
  // over the picture while the question is open; 0: none.
  std::int32_t questionedNode = 0;
  // Empty when the line is missing or unreadable: the title then leaves the
  // figures out.
  std::optional<ModeShapeFigures> modeShape;
  // The last iteration's error of the shown variant from <job>.ITE (the
  // text after its number), read when the variant was chosen; empty when
  // the analysis does not iterate or the file or its line is missing.
  std::string iterationError;
};

}  // namespace tarvo
