#pragma once
// The outside archiver and unarchiver the jobs are packed with: five values
// the configuration writes under ZUZADOZO. Before the first configuration
// nothing holds them; then this platform's zip and unzip are taken when both
// are installed. A value once stored, an empty one included ("work without
// an archiver"), is used as it stands.

#include <optional>
#include <string>
#include <string_view>

#include "common/core/user_interface.h"
#include "platform/core/settings.h"

namespace tarvo::hubra {

struct ArchiverSettings {
  std::string SciezkaPak;    // program of the archiver
  std::string ParamPak;      // its parameters, split as a command line is
  std::string ExtPak;        // extension of the archives, with its "."
  std::string SciezkaUnPak;  // program of the unarchiver
  std::string ParamUnPak;
};

// The preset of this platform: "zip" "-q -nw" ".ZIP", "unzip" "-o". zip
// expands "*" and "?" in the names it is given by itself unless told "-nw",
// so a job named "x*y" would take the files of "xAy" with it.
ArchiverSettings presetArchiver();

ArchiverSettings readArchiverSettings(const Settings& settings);

// An extension the archives may have: "." followed by letters and digits
// only, and none that a job file or the thumbnail has, as an archive named
// so would replace that file of the job.
bool allowedArchiveExtension(std::string_view extension);

// "BŁĄD" "Niedozwolone rozszerzenie archiwów" "Wywołaj konfigurację".
UserMessage badArchiveExtension();

}  // namespace tarvo::hubra
