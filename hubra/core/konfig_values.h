#pragma once
// The rules behind the configuration dialog that need no window: reading a
// number out of an edit, the key filter of its numeric edits, the range and
// default of every numeric value it stores, and what the choice of an
// archiver program presets.

#include <string>
#include <string_view>

#include "hubra/core/archiver_settings.h"

namespace tarvo::hubra {

// The leading run of digits, "+", ",", "-" and "." read as a real, the first
// "," taken as "."; 0 when nothing of it converts ("10 min" gives 10).
double CzytajLiczbe(std::string_view text);

enum class KeyNumbers { Whole, Real };
enum class KeyMinus { Refused, Allowed };
// Passes Backspace (8), Enter (13), digits, "," and "." for reals and "-"
// when allowed; any other key becomes 0. True when the key was refused, so
// the caller beeps.
bool FilterKey(KeyNumbers numbers, KeyMinus minus, char& key);

// A numeric value of the configuration: what an empty edit stores and the
// range a typed value is kept to.
struct KonfigNumber {
  int fallback;
  int minimum;
  int maximum;
};

inline constexpr int kKonfigNumberMax = 32767;
inline constexpr KonfigNumber kMarginNumber{7, 0, kKonfigNumberMax};
inline constexpr KonfigNumber kPaperWidthNumber{210, 0, kKonfigNumberMax};
inline constexpr KonfigNumber kPaperHeightNumber{297, 0, kKonfigNumberMax};
inline constexpr KonfigNumber kBackupNumber{10, 0, kKonfigNumberMax};
inline constexpr KonfigNumber kUndoStepsNumber{10, 10, kKonfigNumberMax};
inline constexpr KonfigNumber kSupportIconNumber{15, 5, kKonfigNumberMax};
inline constexpr KonfigNumber kHingeIconNumber{2, 1, kKonfigNumberMax};
inline constexpr KonfigNumber kForceIconNumber{30, 5, kKonfigNumberMax};
inline constexpr KonfigNumber kLineLoadIconNumber{30, 5, kKonfigNumberMax};
inline constexpr KonfigNumber kClickNumber{3, 2, 10};
inline constexpr KonfigNumber kStressLineNumber{5, 3, kKonfigNumberMax};
inline constexpr KonfigNumber kOutlineLineNumber{1, 1, kKonfigNumberMax};
// The scale has no lower bound of its own: 0 or less stands for 100.
inline constexpr KonfigNumber kPrintScaleNumber{197, 1, kKonfigNumberMax};
inline constexpr int kPrintScaleForZero = 100;

// The whole number an edit stores: its default when empty, else the value
// read by CzytajLiczbe, rounded and kept within the range.
int konfigNumberOf(std::string_view text, const KonfigNumber& number);
// As konfigNumberOf for the scale edit: 0 or less gives 100.
int printScaleOf(std::string_view text);

// What "Szukaj zuzadozoa" puts in the five archiver edits for the chosen
// program; `unpacker` is filled only when the choice presets it.
struct ArchiverChoice {
  std::string ParamPak;
  std::string ExtPak;
  bool setsUnpacker = false;
  std::string SciezkaUnPak;
  std::string ParamUnPak;
};
// A program named "zip" gets this platform's preset (it packs without
// deleting the files, and "unzip" of the same folder unpacks, when it is
// there); any other program the rule of the old packers: "-m" for a path
// holding "zip", else "m" with the same program unpacking with "e"; the
// extension ".RAR", ".ARJ" or ".ZIP" by the path.
ArchiverChoice archiverChoiceFor(const std::string& path);
// The unarchiver's parameter for the program chosen by "Szukaj rozzuzadozoa".
std::string unpackerParameterFor(const std::string& path);
// The extension the launcher tells from the archiver's file name ("ARJ",
// "LHA", "RAR", "ZIP" in it, any case); empty when it cannot tell.
std::string extensionOfArchiverName(const std::string& path);

}  // namespace tarvo::hubra
