#pragma once
// The settings that more than one program reads, with their defaults, and the
// typed readers behind them. A value that is missing, of the wrong type or
// does not convert gives the default: a settings file edited by hand never
// stops a program.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings.h"

namespace tarvo {

// Text value; the default also for an empty text.
std::string readSettingText(const Settings& settings, std::string_view key, std::string_view name,
                            std::string_view fallback = {});
// Text value when present and not empty.
std::optional<std::string> readOptionalText(const Settings& settings, std::string_view key, std::string_view name);
bool readSettingBool(const Settings& settings, std::string_view key, std::string_view name, bool fallback);
// Integer stored as decimal text (blanks around it allowed).
std::optional<std::int64_t> readSettingInteger(const Settings& settings, std::string_view key, std::string_view name);
int readSettingInt(const Settings& settings, std::string_view key, std::string_view name, int fallback);
// Real stored as text with a decimal point or comma.
std::optional<double> readSettingReal(const Settings& settings, std::string_view key, std::string_view name);
double readSettingReal(const Settings& settings, std::string_view key, std::string_view name, double fallback);

// Dialog colour: "Kolor" "2" chooses the colour made of "Red", "Green" and
// "Blue" (each 250 when missing or not an integer, taken modulo 256); any
// other value, or none, the system face colour.
struct DialogColourSetting {
  bool systemFace = true;
  std::uint8_t red = 250, green = 250, blue = 250;
  bool operator==(const DialogColourSetting&) const = default;
};
// The editor, the solver and the results program read the key "ZUZADOZO";
// the section program reads "ZURE".
DialogColourSetting readDialogColour(const Settings& settings, std::string_view key = setup_key::kZuzadozo);

// Minimum number given to a job whose header holds 0: "Minimum" of ZURE\DATE
// holding n gives 10^-n, an empty or missing value (or one that is not an
// integer) 1e-6; nothing when the key itself is missing (the header keeps 0).
std::optional<double> readMinimumNumberSetting(const Settings& settings);

inline constexpr std::array<std::string_view, 6> kModelKindPromptValues = {"Krata2D", "Krata3D", "Belka",
                                                                          "Ruszt",   "Rama2D",  "Vodeza"};

// Every shared value. Optional members have no default: the caller keeps what
// it has (its current folder, a colour left unchanged).
struct SharedSettings {
  // ZURE
  std::string installFolder;                  // "Miejsce"
  std::optional<std::string> workFolder;      // "Roboczy"
  std::optional<std::string> lastJob;         // "Ostatnie"
  int mainTop = 0, mainLeft = 0;              // "Top", "Left"
  bool fullMenu = false;                      // "Menu"
  bool showPrompter = false;                  // "Sufler"
  std::optional<std::string> profileFolder;   // "Baza profili"
  bool solverWaitsBefore = true;              // "SolBegin"
  bool solverWaitsAfter = true;               // "SolEnd"
  std::array<bool, 6> modelKindPromptShown{};  // kModelKindPromptValues
  bool listNumbers = true;                    // "Numeracja"
  double resultsScale = 1.0;                  // "Skala_R"
  double resultsWorkingDistance = 0.5;        // "Odl_Robocza"
  // ZURE\SCREEN
  int backgroundColour = 0;                   // "KolorTla", 0..7
  std::optional<int> crossHairColour;         // "KolorNici", 0..7
  std::optional<int> underlayPen;             // "KolorCad", 1..16
  bool underlayContinuous = false;            // "CiaglaCad"
  // ZURE\DATE
  double distanceTolerance = 0.01;            // "Od_Linii", m
  std::optional<double> minimumNumber;        // "Minimum", see readMinimumNumberSetting
  double fillFactor = 0.85;                   // "Stopien", inside (0, 1)
  // ZURE\PRINTER and ZURE\Deded: the section program's own values
  bool sectionPrinterException = false;       // PRINTER "HP4L"
  int sectionPrinterLeft = 7, sectionPrinterTop = 7;  // PRINTER "Lewy", "Gorny"
  int sectionPrinterScale = 197;              // PRINTER "PrintSkala"
  int sectionLeft = 25, sectionTop = 10;      // Deded "Lewy", "Gorny"
  std::optional<std::string> sectionWorkFolder;  // Deded "Roboczy"
  // ZUZADOZO
  DialogColourSetting dialogColour;           // "Kolor", "Red", "Green", "Blue"
  std::string archiveExtension;               // "ExtPak"
  // CLOSE
  bool decimalPoint = false;                  // "Kropka"
  bool twoMonitors = false;                   // "Double"
  bool confirmClose = false;                  // "Zamknij"
  int undoSteps = 10;                         // "Kroki", 0 counts as 10
  int backupMinutes = 1;                      // "AutoPak"
  int supportIconSize = 15;                   // "IkonaPdp"
  int hingeIconSize = 2;                      // "IkonaPrg"
  int forceIconSize = 30;                     // "IkonaSS"
  int lineLoadIconSize = 30;                  // "IkonaSL"
  int pickSize = 3;                           // "Klick"
  // DRUKARKA
  bool colourPrinter = false;                 // "Kolorowa"
  bool printerException = false;              // "HP4L"
  bool newerDrawingMode = true;               // "XP"
  int marginLeft = 7, marginRight = 7, marginTop = 7, marginBottom = 7;  // "Lewy", "Prawy", "Gorny", "Dolny"
  int paperWidth = 210, paperHeight = 297;    // "Szerokosc", "Wysokosc"
  int printScale = 197;                       // "PrintSkala"
  int stressLineWidth = 5;                    // "GrMapa"
  int outlineLineWidth = 1;                   // "GrLini"
  int pictureFileSize = 1;                    // "DoPliku", 0..4
  std::optional<std::string> ownRasterSize;   // "Rozdzielczosc"
};

SharedSettings readSharedSettings(const Settings& settings);

}  // namespace tarvo
