#include "hubra/core/archiver_settings.h"

#include <algorithm>
#include <cctype>

#include "hubra/core/job_names.h"
#include "jobfiles/job_file_set.h"
#include "platform/core/program_run.h"

namespace tarvo::hubra {

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

}  // namespace

ArchiverSettings presetArchiver() { return {"zip", "-q -nw", ".ZIP", "unzip", "-o"}; }

ArchiverSettings readArchiverSettings(const Settings& settings) {
  ArchiverSettings a;
  if (!settings.RegReadString(setup_key::kZuzadozo, "SciezkaPak", a.SciezkaPak)) {
    const ArchiverSettings preset = presetArchiver();
    if (!resolveProgram(preset.SciezkaPak).empty() && !resolveProgram(preset.SciezkaUnPak).empty()) return preset;
    return {};
  }
  (void)settings.RegReadString(setup_key::kZuzadozo, "ParamPak", a.ParamPak);
  (void)settings.RegReadString(setup_key::kZuzadozo, "ExtPak", a.ExtPak);
  (void)settings.RegReadString(setup_key::kZuzadozo, "SciezkaUnPak", a.SciezkaUnPak);
  (void)settings.RegReadString(setup_key::kZuzadozo, "ParamUnPak", a.ParamUnPak);
  return a;
}

bool allowedArchiveExtension(std::string_view extension) {
  if (extension.size() < 2 || extension.front() != '.') return false;
  const std::string_view bare = extension.substr(1);
  if (!std::all_of(bare.begin(), bare.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
    return false;
  if (sameIgnoringCase(bare, "BMP")) return false;
  return std::none_of(jobFileKinds().begin(), jobFileKinds().end(),
                      [&](const JobFileKind& kind) { return sameIgnoringCase(bare, kind.extension); });
}

UserMessage badArchiveExtension() {
  return launcherError("Niedozwolone rozszerzenie archiwów", "Wywołaj konfigurację");
}

}  // namespace tarvo::hubra
