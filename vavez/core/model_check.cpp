#include "vavez/core/model_check.h"

#include "vavez/core/model_check_steps.h"

namespace tarvo {

namespace {

using namespace model_check;

// Asks whether the lone bars go; they are shown first. "Tak" hides them for
// the purge of the repeated preparation.
std::uint8_t askAboutLoneBars(ModelStore& store, UserInterface& ui, const ModelCheckServices& services,
                              const std::vector<std::int32_t>& lone) {
  if (services.showMarkedBars) services.showMarkedBars(lone);
  UserMessage question{std::string(kTitleError), "Samotne elementy", "Usunąć?", std::string(kButtonYes),
                       std::string(kButtonNo)};
  if (!ui.showMessage(question)) return kCheckStop;
  for (std::int32_t number : lone) store.hideBar(number);
  store.setModelChanged();
  return kCheckRepeat;
}

}  // namespace

Result<ModelCheckOutcome> CheckModelForCalculation(ModelStore& store, UserInterface& ui,
                                                   const ModelCheckServices& services) {
  ModelCheckOutcome outcome;
  // Only the findings of the code reported are marked for the caller.
  auto finish = [&outcome](std::uint8_t code) -> Result<ModelCheckOutcome> {
    outcome.code = code;
    if (code != kCheckBarsWithoutLocalSystem && code != kCheckDegenerateBars && code != kCheckShortBars)
      outcome.markedBars.clear();
    if (code != kCheckWallSupportErrors) outcome.markedSupportNodes.clear();
    return outcome;
  };
  if (std::uint8_t code = fillMissingMaterials(store)) return finish(code);
  if (std::uint8_t code = fillMissingSections(store)) return finish(code);
  // Every later step measures bars; one without length cannot be computed.
  if (auto degenerate = findDegenerateBars(store); !degenerate.empty()) {
    outcome.markedBars = std::move(degenerate);
    return finish(kCheckDegenerateBars);
  }
  if (Status s = warnTimberDesignLengths(store, ui); !s) return s;

  // A finding that ends the calculation is kept to the end, while the later
  // steps still mend the files; the first such finding is the one reported.
  auto sections = checkSectionConstants(store);
  if (!sections) return sections.status();
  const std::uint8_t blocking = *sections;

  if (auto withoutAxes = findBarsWithoutLocalSystem(store); !withoutAxes.empty()) {
    if (store.header.sectionCount > 0) {
      if (blocking) return finish(blocking);
      outcome.markedBars = std::move(withoutAxes);
      return finish(kCheckBarsWithoutLocalSystem);
    }
    repairLocalSystems(store);
  }

  if (Status s = checkHingesAndLengths(store, outcome); !s) return s;
  const bool shortBars = !outcome.markedBars.empty();
  if (services.flushStructureLists)
    if (Status s = services.flushStructureLists(); !s) return s;

  auto supports = checkSupports(store, ui, outcome);
  if (!supports) return supports.status();
  if (supports->faulty) return finish(blocking ? blocking : kCheckWallSupportErrors);
  if (Status s = checkSubsoilElements(store, ui, outcome); !s) return s;
  if (Status s = checkLoadFiles(store, ui, supports->supports); !s) return s;
  if (blocking) return finish(blocking);

  if (!hasSurfaceElements(store.header.kind())) {
    auto lone = findLoneBars(store, supports->supports, outcome.subsoilElements.value_or(
                                                            std::vector<TSubsoilElementRec>{}));
    if (!lone) return lone.status();
    if (!lone->empty()) return finish(askAboutLoneBars(store, ui, services, *lone));
  }
  return finish(shortBars ? kCheckShortBars : kCheckGoOn);
}

std::optional<UserMessage> ModelCheckMessage(std::uint8_t code, double shortestBarLength, const NumberFormat& format) {
  auto message = [](std::string_view title, std::string text, std::string secondLine) {
    return UserMessage{std::string(title), std::move(text), std::move(secondLine), std::string(kButtonOK), {}};
  };
  switch (code) {
    case kCheckSectionsWithoutData:
      return message(kTitleError, "Przekroje bez danych", "Zadaj je na nowo");
    case kCheckZeroSectionConstants:
      return message(kTitleWarning, "Zerowe parametry przekrojów", "Zadaj je na nowo");
    case kCheckBarsWithoutLocalSystem:
      return message(kTitleError, "Belki są bez układu wsp.", "Zadaj na nowo przekroje");
    case kCheckDegenerateBars:
      return message(kTitleError, "Pręty o zerowej długości", "Popraw lub usuń zaznaczone pręty");
    case kCheckShortBars:
      return UserMessage{std::string(kTitleQuestion),
                         "Minimalna długość pręta: " +
                             FormatReal(RealMode::Variable, 4, shortestBarLength, 4, format) + "m",
                         "Kontynuować?", std::string(kButtonYes), std::string(kButtonNo)};
    case kCheckMaterialErrors:
      return message(kTitleError, "Błędy w opisie materiałów", "Sprawdź lokalizację");
    case kCheckSectionErrors:
      return message(kTitleError, "Błędy w opisie przekrojów", "Sprawdź lokalizację");
    case kCheckWallSupportErrors:
      return message(kTitleError, "Błędy podparcia na ścianie", "Usuń i zadaj na nowo");
    default:
      return std::nullopt;
  }
}

}  // namespace tarvo
