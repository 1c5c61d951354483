#pragma once
// The launcher's help window: one topic of TARVO6.HLP or the "O programie"
// text in a list, with "Drukuj" and "Zamknij", and the printing of it as a
// text device prints it: 64 lines a page (the header's four included), a
// footer of dashes with the page number.

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"
#include "platform/widgets/dialog_base.h"
#include "platform/widgets/print_surface.h"

class QFrame;
class QPrinter;
class QListWidget;
class QPushButton;
class QWidget;

namespace tarvo::hubra {

// The lines of a topic's section of the help file: from the line "#"+topic
// up to the next line that begins with "#" or "$", or the end of the file.
// Nothing when the file or the topic is missing.
std::optional<std::vector<std::string>> helpTopic(const std::filesystem::path& helpFile, const std::string& topic);

// ZURE\PRINTER "Lewy" and "PrintSkala": integers kept as text, used as
// unsigned bytes; 7 and 197 when missing or empty. A scale of 0 (a multiple
// of 256) is taken as 197, as the footer divides by it.
struct HelpPrintSettings {
  int left = 7;
  int scale = 197;
};
HelpPrintSettings readHelpPrintSettings(const Settings& settings);

inline constexpr int kHelpLinesPerPage = 64;

class HelpPrinter {
 public:
  HelpPrinter(PrintSurface& surface, HelpPrintSettings settings) : surface_(surface), settings_(settings) {}
  // False when the printer could not start; nothing is printed then.
  bool print(const std::string& caption, const std::vector<std::string>& lines);

  void PrintPageHeader();
  void PrintLine(const std::string& text);
  void PrintPageFooter();

 private:
  void setFont(const char* name, bool bold);
  void write(const std::string& text);

  PrintSurface& surface_;
  HelpPrintSettings settings_;
  std::string font_;
  int page_ = 1;
  int lines_ = 0;
  int y_ = 0;
  bool pageOpen_ = false;
};

// The surface of one printout; nothing when the user gave the printout up.
using PrintSurfaceFactory = std::function<std::unique_ptr<PrintSurface>()>;
// Runs the platform's print dialog on `printer`; true when confirmed.
using PrintDialogRun = std::function<bool(QPrinter& printer)>;
// The printer or the file the platform's print dialog chooses; a machine
// without a printer can still print into a file. `dialog` stands in for the
// platform's dialog, which cannot be shown offscreen.
PrintSurfaceFactory defaultPrinter(PrintDialogRun dialog = {});

class TFormHelp : public TarvoDialog {
 public:
  struct Services {
    const Settings* settings = nullptr;
    UserInterface* ui = nullptr;
    PrintSurfaceFactory printer = defaultPrinter();
  };
  TFormHelp(const QString& caption, const std::vector<std::string>& lines, Services services, QWidget* owner);

  void ButtonOkClick();
  void SpeedButtonDrukujClick();

  QListWidget* ListBoxTekst;
  QFrame* Bevel1;
  QWidget* PanelPrzyciski;
  QPushButton* SpeedButtonDrukuj;
  QPushButton* ButtonOk;

  // Rows of text the button panel is high: the lines, at least 5, at most 20.
  static int panelRows(int lines);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FormCreate();
  void FormResize();

  std::vector<std::string> lines_;
  Services services_;
  bool creating_ = true;
};

}  // namespace tarvo::hubra
