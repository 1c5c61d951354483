// Sections with an outline: computed by the section program, which runs in
// the job folder on the section file <job>.NNN and says through the flag
// file TNZ whether the user accepted the section, or copied from the section
// library, a folder of <name>.PRM section files beside their <name>.bmp
// sketches.

#include <chrono>
#include <thread>

#include "jobfiles/bound_files.h"
#include "jobfiles/section_file.h"
#include "platform/core/file_system.h"
#include "platform/core/program_run.h"
#include "platform/core/program_start.h"
#include "platform/core/program_watch.h"
#include "platform/core/record_file.h"
#include "vavez/properties/material_classes.h"
#include "vavez/properties/sections.h"

namespace tarvo {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr char kDoneFlagName[] = "TNZ";
// How long a flag that exists may stay empty.
constexpr auto kFlagFillTime = std::chrono::milliseconds(2600);
constexpr auto kPollPause = std::chrono::milliseconds(10);

std::filesystem::path jobFolder(const EditorState& s) { return s.store.job.folderOrCurrent(); }

// Makes the section of `file` section `number` of the job and starts its
// assignment. False, with the reason shown, when the file cannot be read or
// the record cannot be stored.
bool takeSectionFile(SectionContext& c, const std::filesystem::path& file, std::int32_t number) {
  EditorState& s = c.state;
  const auto data = readSectionFile(file);
  if (!data) {
    showError(c.ui, data.status().message(), file.filename().string());
    return false;
  }
  if (data->figures.empty()) {
    showError(c.ui, "Plik " + file.filename().string() + " nie zawiera figur");
    return false;
  }
  const TSectionRec record = ConvertSectionFileToRecord(*data);
  std::int32_t stored = number;
  if (const Status st = StoreSectionRecord(s.store, stored, record); !st) {
    showWarning(c.ui, st.message());
    return false;
  }
  s.data.CurrentSection = stored;
  s.data.CurrentSectionRecord = asCurrentSection(record);
  s.data.SectionContours = sectionContoursOf(*data, 0);
  s.data.OutlinePoints = FitSectionOutline(s.data.SectionContours, c.window.outlinePanelSize());
  c.window.setSectionButtonPurple(true);
  c.window.updateSubsoilButton(c.window.fullMenus() && s.store.header.materialCount > 0);
  CollectSectionBars(s);
  StartSectionAssignment(c);
  return true;
}

// The library's section file beside the chosen sketch, whatever the case of
// its extension.
std::optional<std::filesystem::path> libraryFileOf(const std::filesystem::path& sketch) {
  const std::string wanted = sketch.stem().string() + ".prm";
  const auto lower = [](std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return t;
  };
  auto entries = fileSystem().list(sketch.parent_path().empty() ? "." : sketch.parent_path());
  if (!entries) return std::nullopt;
  for (const std::filesystem::path& entry : *entries)
    if (lower(entry.filename().string()) == lower(wanted) && fileSystem().isFile(entry)) return entry;
  return std::nullopt;
}

}  // namespace

std::string sectionProgramMaterialWord(const EditorState& s) {
  const ModelStore& store = s.store;
  const int count = store.header.materialCount;
  if (count <= 0) return {};
  auto materials = store.job.readFirstRequired(files::kMAT, count);
  if (!materials) return {};
  int number = 1;
  const ViewTables tables{store.NodeTable(), store.BarTable(), store.NodeVisible(), store.BarVisible()};
  for (std::size_t b = 0; b < store.BarTable().size(); ++b)
    if (IsBarOnScreen(s.view, tables, s.view.area.width, s.view.area.height, static_cast<std::int32_t>(b + 1))) {
      number = store.BarTable()[b].material;
      break;
    }
  if (number < 1 || number > count) number = 1;
  const TMaterialRec& m = (*materials)[static_cast<std::size_t>(number - 1)];
  if (m.materialKind == static_cast<std::uint8_t>(MaterialKind::Steel))
    return store.header.planeElementCount > 0 ? " Obiekt" : "";
  return sectionMaterialWord(m);
}

int sectionNumberOfCaption(std::string caption) {
  std::erase(caption, '&');
  const auto dot = caption.find('.');
  if (dot == std::string::npos || dot == 0) return 0;
  int number = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (caption[i] < '0' || caption[i] > '9') return 0;
    number = number * 10 + (caption[i] - '0');
    if (number > 100000) return 0;
  }
  return number;
}

void ComputeNumberedSection(SectionContext& c, const std::string& caption) {
  const int count = c.state.store.header.sectionCount;
  int number = sectionNumberOfCaption(caption);
  if (number <= 0 || number > count) number = count + 1;
  c.state.data.CurrentSection = number;
  if (!RunSectionProgram(c, number > count)) c.state.data.CurrentSection = 0;
}

bool RunSectionProgram(SectionContext& c, bool isNew) {
  EditorState& s = c.state;
  SectionWindow& w = c.window;
  if (w.prompterShown()) w.showPrompterTopic("Przekrój/Obliczany");
  const int count = s.store.header.sectionCount;
  if (isNew && count >= kMaxSections) {
    showWarning(c.ui, "Najwyżej 255 przekrojów");
    return false;
  }
  std::int32_t number = isNew ? count + 1 : s.data.CurrentSection;
  if (number < 1) number = count + 1;
  const std::filesystem::path sectionFile = MakeSectionFileName(s.store.job.base(), number);
  ProgramRun run;
  run.program = suiteProgram(s.ProgramFolder, "deded");
  run.workingFolder = jobFolder(s);
  run.arguments.push_back(sectionFile.filename().string());
  if (std::string word = sectionProgramMaterialWord(s); !word.empty()) run.arguments.push_back(word.substr(1));

  const std::filesystem::path flag = run.workingFolder / kDoneFlagName;
  (void)fileSystem().remove(flag);
  if (!fileSystem().isFile(run.program)) {
    showWarning(c.ui, "Nie ma programu Deded", "Nie można obliczyć przekroju");
    return false;
  }
  w.EnableMainButtons(false, false);
  // The section program ends only by its own close, which writes the flag:
  // the editor waits for the flag, or for an end without one, and takes no
  // command meanwhile. A wait given up because the editor itself is being
  // ended leaves the section program running.
  WatchedProgram program;
  if (const Status started = program.start({run.program, run.arguments, run.workingFolder}); !started) {
    w.EnableMainButtons(true, true);
    showWarning(c.ui, "Nie można uruchomić programu", run.program.string());
    return false;
  }
  const bool waited = w.sectionProgramWait().waitUntil([&] { return fileSystem().isFile(flag) || program.hasEnded(); });
  w.EnableMainButtons(true, true);
  if (!waited) return false;
  if (!fileSystem().isFile(flag)) {
    showWarning(c.ui, "Program przekrojów zakończył się bez przekroju");
    return false;
  }
  // The flag may exist before its record is written.
  const auto filled = SteadyClock::now();
  (void)w.sectionProgramWait().waitUntil([&] {
    auto size = fileSystem().fileSize(flag);
    if (size && *size > 0) return true;
    std::this_thread::sleep_for(kPollPause);
    return SteadyClock::now() - filled > kFlagFillTime;
  });
  const auto answer = TypedFile<TSectionFlagRec>(flag).read(0);
  (void)fileSystem().remove(flag);
  if (!answer) {
    showWarning(c.ui, "Przekroju nie przyjęto", answer.status().message());
    return false;
  }
  if (answer->accepted == 0) {
    s.data.CurrentSection = 0;
    return true;
  }
  return takeSectionFile(c, sectionFile, number);
}

void ReadSectionFromProfileBase(SectionContext& c) {
  EditorState& s = c.state;
  SectionWindow& w = c.window;
  w.EnableMainButtons(false, false);
  if (w.prompterShown()) w.showPrompterTopic("Przekrój/Czytany");
  const std::filesystem::path start = s.ProfileBaseFolder.empty() ? jobFolder(s) : s.ProfileBaseFolder;
  const auto sketch = w.chooseLibrarySketch(start);
  const auto finish = [&] {
    if (!s.pick.PickActive) w.EnableMainButtons(true, true);
  };
  if (!sketch) return finish();
  s.ProfileBaseFolder = sketch->parent_path();
  c.settings.RegWriteString(setup_key::kZure, "Baza profili", s.ProfileBaseFolder.string());
  const auto library = libraryFileOf(*sketch);
  if (!library) {
    showError(c.ui, "Nie ma pliku z opisem przekroju");
    return finish();
  }
  const int count = s.store.header.sectionCount;
  if (count >= kMaxSections) {
    showWarning(c.ui, "Najwyżej 255 przekrojów");
    return finish();
  }
  const std::filesystem::path target = MakeSectionFileName(s.store.job.base(), count + 1);
  if (const Status copied = copyFile(*library, target); !copied) {
    (void)fileSystem().remove(target);
    showError(c.ui, copied.message());
    return finish();
  }
  if (!takeSectionFile(c, target, count + 1)) (void)fileSystem().remove(target);
  finish();
}

}  // namespace tarvo
