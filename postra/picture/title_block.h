#pragma once
// The texts around the results picture: the title block of a picture put
// out (variant or envelope, combination set, scale, date and job, product,
// caption), the axes triad in the corner, the title of the displacements
// and the note of a second-order analysis.

#include <string>

#include "postra/picture/results_draw_context.h"

namespace tarvo {

// The title block's texts; an empty text is not drawn.
struct TitleBlockTexts {
  std::string first;     // variant, mode shape or envelope, top right
  std::string set;       // the combination set, below it
  std::string scale;     // "Skala 1:" n, printer and projection only
  std::string job;       // date and job, bottom left
  std::string product;   // by model kind, bottom right
  std::string caption;   // the figure caption, centred at the bottom
};
TitleBlockTexts titleBlockTexts(const ResultsDrawContext& c);
// The bottom-left line that names the job: "(" date ") " unless the job
// prints no date, then "Zadanie: " and the job.
std::string titleBlockJobLine(const ResultsDrawContext& c);

// Off the screen only.
void DrawTitleBlock(ResultsDrawContext& c);
void DrawAxesTriad(ResultsDrawContext& c);
// The box the axes triad may take at the bottom right of the picture: its
// arrows in any direction with their letters.
ScreenRect axesTriadBox(const ResultsDrawContext& c);
void DrawDisplacementTitle(ResultsDrawContext& c);
// "Teoria II-go rzędu" at the top right, on the screen too, for the
// static results of a second-order analysis.
bool secondOrderNoteShown(const ResultsState& s);
void DrawSecondOrderNote(ResultsDrawContext& c);
// The left edge of the note; it leaves the note's font set.
int secondOrderNoteLeft(ResultsDrawContext& c);

}  // namespace tarvo
