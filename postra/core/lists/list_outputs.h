#pragma once
// What a result table leaves the program as: the text file with its header
// lines, the file with forces that another job reads as loads, and the
// clipboard text. Each is built here as text; the window asks for the name,
// writes the bytes and fills the clipboard. Labels pass through the
// translator of the job's description language.

#include <filesystem>
#include <string>
#include <vector>

#include "common/core/list_text.h"
#include "platform/core/status.h"
#include "postra/core/lists/result_tables.h"

namespace tarvo {

// The file a chosen name writes: the extension of its file name (from the
// last dot) replaced by ".TXT", or ".TXT" appended.
std::filesystem::path listOutputPath(const std::filesystem::path& chosen);

// "Tarvo Vodeza  wersja 6.10" by the model kind of the results program.
std::string resultsProductLine(ModelKind kind, const LabelTranslator& translate);

// The caption with the variant or the envelope it shows and its values
// ("charakterystyczne" or "obliczeniowe").
std::string listTitleLine(const ResultsState& state, const std::string& caption, const LabelTranslator& translate);
// The same line of a printed table, where a load variant is named too:
// "wariant: 1 (Stałe-charakterystyczne)".
std::string printedListTitleLine(const ResultsState& state, const std::string& caption,
                                 const LabelTranslator& translate);

// Heads 1..10, each non-empty one right-aligned to its width.
std::string listHeadsLine(const BuiltList& table);

// The lines of the text file: product, rule, date line, rule, "Opis: ",
// the title line, the heads and the rows, then "  Minimum" with the heads
// and the rows of the lower list when it is shown.
std::vector<std::string> resultListFileLines(const ResultsState& state, const ResultTable& table,
                                             const std::string& caption, const std::string& dateLine,
                                             const LabelTranslator& translate);

// The lines of the file with forces: the description, then per picked node
// its coordinates and the six reactions with the opposite sign (0 outside
// the component mask): the forces the structure passes to its supports.
std::vector<std::string> forceFileLines(const ResultsState& state, const std::string& description);

// UTF-8 lines as cp1250 text, each ended by CR LF.
std::string textFileBytes(const std::vector<std::string>& lines);

// Writes the lines as a text file through a temporary name, so a failed
// write leaves an old file as it was. An error names the file.
Status writeListTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// The clipboard text: the caption, the heads joined by TAB, the rows with
// their words joined by TAB, then "Minimum" and the lower list when shown.
std::string resultListClipboardText(const ResultTable& table, const std::string& caption,
                                    const LabelTranslator& translate);

}  // namespace tarvo
