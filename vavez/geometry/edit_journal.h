#pragma once
// What the geometry edits of a command did, newest last, so the command can
// take its last steps back exactly (model_edit.h makes and reverts the
// entries). A bar-drawing run keeps its journal in the editor's state, with
// the places where each bar and each pick began; "Zakończ" empties it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "jobfiles/geometry_records.h"

namespace tarvo {

struct EditJournal {
  enum class Kind {
    NodeAppended,    // number: the node; it is hidden on revert
    NodeFlags,       // number: the node; visible and pickable as they were
    NodeMoved,       // number: the node; oldNode its coordinates
    BarAppended,     // number: the bar, always the last one when reverted
    BarOverwritten,  // number: the bar; oldBar its record (a split's first part too)
    FileReplaced,    // file: its content before (absent: the file did not exist)
  };
  struct Entry {
    Kind kind = Kind::NodeAppended;
    std::int32_t number = 0;
    TNodeRec oldNode;
    TBarRec oldBar;
    std::uint8_t oldVisible = 0, oldPickable = 0;
    std::filesystem::path file;
    std::optional<std::vector<std::uint8_t>> oldContent;
  };
  std::vector<Entry> entries;

  std::size_t size() const { return entries.size(); }
};

// The journal of the bar-drawing run and where in it each bar and each pick
// began.
struct BarDrawingRun {
  EditJournal journal;
  std::vector<std::size_t> barMarks;
  std::vector<std::size_t> stepMarks;
  // Where the pick under way began when a click made a node for it; the
  // node belongs to the pick's first bar.
  std::optional<std::size_t> pickMark;
};

}  // namespace tarvo
