// The hinge types: the "Przeguby" menu as it opens, defining, storing,
// showing and assigning a type, unused types, and the two display settings.

#include <algorithm>
#include <charconv>

#include "common/core/number_text.h"
#include "jobfiles/bound_files.h"
#include "jobfiles/record_tables.h"
#include "platform/core/record_bytes.h"
#include "platform/core/settings_values.h"
#include "vavez/core/model_writers.h"
#include "vavez/properties/hinge_common.h"
#include "vavez/properties/hinge_tables.h"
#include "vavez/state/pick_dispatcher.h"

namespace tarvo {

using namespace hinges;

namespace {

constexpr int kMaxHingeTypes = 99;

const char* dialogCaption(int kind) {
  switch (static_cast<HingeKind>(kind)) {
    case HingeKind::Beam: return "Przegub belkowy";
    case HingeKind::Ball: return "Przegub kulowy";
    case HingeKind::Telescopic: return "Przegub teleskopowy";
    case HingeKind::Purlin: return "Przegub płatwiowy";
    case HingeKind::Defined: return "Przegub definiowany";
    case HingeKind::Object: return "Przegub obiektowy";
    default: return "";
  }
}

// Null means the kind has no topic of its own, and the caller then leaves the prompter as it is.
const char* kindTopic(int kind) {
  switch (static_cast<HingeKind>(kind)) {
    case HingeKind::Beam: return "Przeguby/Belkowy";
    case HingeKind::Ball: return "Przeguby/Kulowy";
    case HingeKind::Telescopic: return "Przeguby/Teleskopowy";
    case HingeKind::Defined: return "Przeguby/Definiowany";
    default: return nullptr;
  }
}

const char* menuTopic(ModelKind kind) {
  // The test relies on the order of ModelKind, where every kind before Axisymmetric shares the
  // frame topic.
  if (kind < ModelKind::Axisymmetric) return "Przeguby w Ramie";
  if (kind == ModelKind::Axisymmetric || kind == ModelKind::Disc) return "Przeguby w Tarczy";
  if (kind == ModelKind::Plate) return "Przeguby w Płycie";
  return "Przeguby w Obiekcie";
}

// The releases of a new type of the kinds the menu offers without a choice.
void presetReleases(THingeTypeRec& t) {
  // Indices 0 to 2 are the shifts x, y, z and 3 to 5 the rotations about them, in the order
  // hingeTypeCaption names them. A defined type falls to the default and keeps the releases
  // already in the template.
  auto& r = t.releases;
  switch (static_cast<HingeKind>(t.hingeKind)) {
    case HingeKind::Beam: r[4] = r[5] = 1; break;
    case HingeKind::Ball: r[3] = r[4] = r[5] = 1; break;
    case HingeKind::Telescopic: r[0] = 1; break;
    default: break;
  }
}

Result<std::vector<THingeTypeRec>> readTypes(const ModelStore& store) {
  // A job without the file simply has no types yet, so the result is an empty list and not an
  // error.
  if (!store.job.exists("TYG")) return std::vector<THingeTypeRec>{};
  return store.job.readAll(files::kTYG);
}

// Type `number` into the template; false (after telling) when it cannot be
// read.
bool loadType(HingeContext& c, int number) {
  auto types = readTypes(c.state.store);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  // A number outside the list gives false without a message, and the template keeps its former
  // type.
  if (number < 1 || static_cast<std::size_t>(number) > types->size()) return false;
  c.state.data.hingeTypeTemplate = (*types)[static_cast<std::size_t>(number - 1)];
  return true;
}

// Describes the type in the template, so loadType must have succeeded first. The fields are closed
// to editing, as the dialog serves to show the type here.
HingeDialogRequest shownTypeRequest(HingeContext& c, int number) {
  const THingeTypeRec& t = c.state.data.hingeTypeTemplate;
  HingeDialogRequest r;
  r.tag = 1;
  r.caption = std::to_string(number) + "." + dialogCaption(t.hingeKind);
  r.kind = c.state.store.header.kind();
  r.type = t;
  r.typeShown = c.state.data.HingeTypeHighlight;
  r.releasesEnabled = false;
  r.valuesEnabled = false;
  r.cancelShown = false;
  r.maxDown = t.distance > 0;
  r.maxHidden = true;
  r.globalCaptions = t.hingeKind == static_cast<std::uint8_t>(HingeKind::Object);
  r.format = formatOf(c);
  r.format.decimals = NumberFormat::decimalsFromHeaderByte(c.state.store.header.screenDecimals);
  return r;
}

// The integer of the icon dialog: digits only, blanks around allowed.
std::optional<int> iconSizeOf(std::string_view typed) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  int size = -1;
  // Parsing must use up the whole text: "12" passes, while "12px" stops at the p and is refused.
  // "300" and "-1" parse but fall outside 0 to 255.
  const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), size);
  if (typed.empty() || error != std::errc{} || end != typed.data() + typed.size() || size < 0 || size > 255)
    return std::nullopt;
  return size;
}

}  // namespace

// Sets up the menu each time it opens from the bars, the files present and the model kind. It does
// more than show items: it turns the hinge display on, fills in a missing minimum distance and can
// repair end codes in the bar table.
void BuildHingesMenu(HingeContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  HingeWindow& w = c.window;
  const auto show = [&w](HingeItem item, bool visible) { w.setItemVisible(item, visible); };
  const bool m = w.fullMenus();
  const ModelKind kind = store.header.kind();
  if (w.prompterShown()) w.showPrompterTopic(menuTopic(kind));
  w.hidePickList();

  // Hidden bars count here too, unlike in anyShownBarCarries, so their hinges can still be listed
  // and deleted.
  const bool hinged = std::any_of(store.BarTable().begin(), store.BarTable().end(), carriesHinge);
  const bool nodalHinges = store.job.exists("PGP");
  show(HingeItem::PokazPrzeguby, hinged || nodalHinges || store.job.exists("PGO"));
  s.display.PrzegubyPokaz = true;
  w.showHingeChecks();

  const bool spaceFrame = kind == ModelKind::SpaceFrame;
  show(HingeItem::BelkowyPrg, true);
  show(HingeItem::KulowyPrg, spaceFrame && m);
  show(HingeItem::TeleskopowyPrg, m && kind != ModelKind::Grillage);
  show(HingeItem::DefiniowanyPrg, m);
  show(HingeItem::PlatwiowyPrg, false);
  show(HingeItem::ObiektowyPrg, false);

  const bool typesFiled = store.job.exists("TYG");
  show(HingeItem::ZadajPrg, m && typesFiled);
  show(HingeItem::PokazTypPrg, m && typesFiled);
  for (HingeItem item : {HingeItem::UsunAllPrg, HingeItem::UsunWybPrg, HingeItem::OdczytPrg, HingeItem::ListaPrg1})
    show(item, hinged || nodalHinges);
  // Hidden at first; it appears further down once the type list has been read and a type without
  // any end is found.
  show(HingeItem::UsunZbednePrg, false);

  // A zero distance becomes 0.01 in the header in memory before the caption below is made from it.
  if (store.header.hingeDistance == 0) store.header.hingeDistance = 0.01f;
  const NumberFormat format = formatOf(c);
  w.setItemCaption(HingeItem::OdlMinPrg,
                   "Odl.min.(" + FormatReal(RealMode::Variable, 0, store.header.hingeDistance, 0, format) + " m)");
  show(HingeItem::OdlMinPrg, m && (kind == ModelKind::Grillage || spaceFrame));
  w.setItemCaption(HingeItem::IkonaPrzegubu, "Ikona (" + std::to_string(s.symbols.IkonaPrg) + "pix)");
  show(HingeItem::IkonaPrzegubu, m);

  std::vector<std::string> captions;
  if (m && typesFiled) {
    auto types = readTypes(store);
    if (!types) {
      showError(c.ui, types.status().message());
    } else {
      for (std::size_t i = 0; i < types->size(); ++i)
        captions.push_back(hingeTypeCaption(static_cast<int>(i + 1), (*types)[i], format));
      // repairHingeCodes tells which types are used, not whether it changed a code. The copy lets
      // the end codes be compared afterwards, so the model counts as changed only after a real
      // repair, such as code 7 turned to 1 in a list of four types.
      std::vector<TBarRec> before(store.BarTable().begin(), store.BarTable().end());
      const std::vector<bool> used = repairHingeCodes(store.editableBars(), static_cast<int>(types->size()));
      if (!std::equal(before.begin(), before.end(), store.BarTable().begin(),
                      [](const TBarRec& a, const TBarRec& b) {
                        return a.firstEndCode == b.firstEndCode && a.secondEndCode == b.secondEndCode;
                      }))
        store.setModelChanged();
      show(HingeItem::UsunZbednePrg, std::find(used.begin(), used.end(), false) != used.end());
    }
  }
  // Called on every path: without full menus, without the file or after a failed read the list is
  // empty, so no items of an earlier job stay.
  w.fillTypeItems(captions);
  w.redraw();
}

// Leads from a chosen kind to the pick that places it. With fresh set, the type is put together in
// the template, edited if needed and stored, which sets CurrentHingeType. Without it, the caller
// has already loaded the template and set CurrentHingeType, and the pick starts at once.
void DefineHingeType(HingeContext& c, HingeKind kind, bool fresh) {
  EditorState& s = c.state;
  CommandData& d = s.data;
  const int code = static_cast<int>(kind);
  if (c.window.prompterShown() && !c.window.fullMenus())
    if (const char* topic = kindTopic(code)) c.window.showPrompterTopic(topic);
  // Makes the pick prompts speak of hinges and not of bar ends.
  d.BarEndMode = false;
  if (fresh) {
    // A defined type starts from the template as last used, so the dialog opens with those values.
    // The other kinds start from an empty record, and presetReleases then sets their releases.
    if (kind != HingeKind::Defined) d.hingeTypeTemplate = THingeTypeRec{};
    d.hingeTypeTemplate.hingeKind = static_cast<std::uint8_t>(code);
    presetReleases(d.hingeTypeTemplate);
    if (kind == HingeKind::Defined || c.window.fullMenus()) {
      c.window.EnableMainButtons(false, false);
      HingeDialogRequest request;
      request.caption = dialogCaption(code);
      request.kind = s.store.header.kind();
      request.type = d.hingeTypeTemplate;
      request.releasesEnabled = kind == HingeKind::Defined;
      request.format = formatOf(c);
      const auto answer = c.window.EditHingeType(request);
      // Cancelling stores nothing and starts no pick; the main buttons switched off above must
      // come back on.
      if (!answer) return c.window.EnableMainButtons(true, true);
      THingeTypeRec t = d.hingeTypeTemplate;
      // The dialog's answer supplies the values, while the kind stays the one chosen in the menu.
      t.releases = answer->releases;
      t.distance = answer->distance;
      t.stiffnessMultiplier = answer->stiffnessMultiplier;
      t.capacities = answer->capacities;
      d.hingeTypeTemplate = t;
    }
    // The reason for the failure has already been told by StoreHingeType, so only the buttons are
    // restored.
    if (!StoreHingeType(c)) return c.window.EnableMainButtons(true, true);
  }
  const ModelKind model = s.store.header.kind();
  // Model kinds are compared by their order. Up to SpaceFrame the bars are picked first and then
  // their nodes; the next ones up to Plate pick nodes directly; for later kinds no pick follows.
  if (model <= ModelKind::SpaceFrame)
    StartHingePick(c);
  else if (model <= ModelKind::Plate)
    StartNodeHingePick(c);
  else
    c.window.EnableMainButtons(true, true);
  s.display.PrzegubyPokaz = true;
  c.window.showHingeChecks();
  c.window.redraw();
}

// Finds or files the template as a type and makes its number current. If it equals type 2, the
// number is 2 and the file is not written; if it is new after five types, it becomes type 6. On
// failure CurrentHingeType keeps its value.
bool StoreHingeType(HingeContext& c) {
  EditorState& s = c.state;
  auto types = readTypes(s.store);
  if (!types) {
    showError(c.ui, types.status().message());
    return false;
  }
  // An end byte above 99 would read as no hinge or as an end zone.
  const int number = storeOnce(c, "TYG", std::move(*types), s.data.hingeTypeTemplate, sameHingeType,
                               kMaxHingeTypes, "Najwyżej 99 typów przegubów");
  if (number == 0) return false;
  s.data.CurrentHingeType = number;
  return true;
}

void SetBarEndHinge(HingeContext& c, std::int32_t bar, int end) {
  EditorState& s = c.state;
  auto bars = s.store.editableBars();
  // A bar number outside the table is ignored and the display stays as it is.
  if (bar < 1 || static_cast<std::size_t>(bar) > bars.size()) return;
  TBarRec& b = bars[static_cast<std::size_t>(bar - 1)];
  (end == 1 ? b.firstEndCode : b.secondEndCode) = static_cast<std::uint8_t>(s.data.CurrentHingeType & 0xFF);
  s.display.PrzegubyPokaz = true;
  c.window.showHingeChecks();
  c.window.setHingesButtonPurple(true);
}

void ShowHingeType(HingeContext& c, int number) {
  EditorState& s = c.state;
  if (!loadType(c, number)) return;
  // Number and highlight are set before the redraw and before the request is built, since
  // shownTypeRequest copies the highlight.
  s.data.CurrentHingeType = number;
  s.data.HingeTypeHighlight = true;
  c.window.redraw();
  c.window.EnableMainButtons(false, false);
  (void)c.window.EditHingeType(shownTypeRequest(c, number));
  c.window.EnableMainButtons(true, true);
  // The type was only looked at, so it does not stay current for a later placing, and the last
  // redraw shows the sketch without the highlight.
  s.data.CurrentHingeType = 0;
  s.data.HingeTypeHighlight = false;
  c.window.redraw();
}

// Places a type already on file. Passing false to DefineHingeType skips the template setup and the
// storing, so the type keeps its number and no duplicate is filed.
void AssignHingeType(HingeContext& c, int number) {
  EditorState& s = c.state;
  c.window.hidePickList();
  if (!loadType(c, number)) return;
  s.data.CurrentHingeType = number;
  const THingeTypeRec& t = s.data.hingeTypeTemplate;
  if (t.hingeKind == static_cast<std::uint8_t>(HingeKind::Defined)) {
    // The stored type is shown before it is placed; what the dialog gives
    // back is not used.
    HingeDialogRequest r = shownTypeRequest(c, number);
    r.tag = 0;
    r.caption = dialogCaption(t.hingeKind);
    r.cancelShown = true;
    r.maxHidden = false;
    r.maxDown = t.distance > 0 || std::any_of(t.capacities.begin(), t.capacities.end(), [](float v) { return v > 0; });
    (void)c.window.EditHingeType(r);
  }
  DefineHingeType(c, static_cast<HingeKind>(t.hingeKind), false);
}

// Drops unused types and renumbers the bars in memory, then writes both together. The menu shows
// this item when repairHingeCodes reports a type without an end.
void DeleteUnusedHingeTypes(HingeContext& c) {
  EditorState& s = c.state;
  ModelStore& store = s.store;
  if (!store.job.exists("TYG") || !askQuestion(c.ui, "Usunąć opis zbędnych typów przegubów?")) return;
  auto types = readTypes(store);
  if (!types) return showError(c.ui, types.status().message());
  // Header and bars are copied before the renumbering for commitWithHeader to restore. The type
  // list needs no copy, as it is read from the file again whenever it is wanted.
  const TJobHeaderRec header = store.header;
  const std::vector<TBarRec> bars(store.BarTable().begin(), store.BarTable().end());
  (void)removeUnusedHingeTypes(*types, store.editableBars());
  store.setModelChanged();
  // The renumbered bars go with the shortened types, so the bars on disk
  // never name another type than they did.
  FileSetCommit set;
  // An empty list removes the file, because the menu decides by its presence whether types can be
  // shown or assigned.
  if (types->empty())
    set.remove(store.job.path("TYG"));
  else
    set.replace(store.job.path("TYG"), encodeRecords(*types));
  stageBars(store, set);
  // On failure the bars have their old numbers back and the error has been shown.
  if (!commitWithHeader(c, set, header, bars)) return;
  c.window.redraw();
}

void SetHingeMinDistance(HingeContext& c) {
  EditorState& s = c.state;
  TJobHeaderRec& h = s.store.header;
  const std::string text =
      h.hingeDistance == 0 ? "0,01 m" : FormatReal(RealMode::Variable, 0, h.hingeDistance, 0, formatOf(c)) + " m";
  const auto typed = c.window.askOneValue("Przeguby", "Min.odległość", text);
  if (!typed) return;
  // Kept from before the new value is set, so a failed write brings the old distance back.
  const TJobHeaderRec before = h;
  h.hingeDistance = static_cast<float>(ParseRealKeeping(*typed, text, h.hingeDistance));
  // The set starts empty and commitWithHeader adds the header, so nothing else is written. The
  // bars are passed just to fill its restore argument; they do not change here.
  FileSetCommit set;
  (void)commitWithHeader(c, set, before, {s.store.BarTable().begin(), s.store.BarTable().end()});
}

void SetHingeIconSize(HingeContext& c) {
  EditorState& s = c.state;
  const auto typed = c.window.askOneValue("Przeguby", "Średnica [pixel]", std::to_string(s.symbols.IkonaPrg + 1));
  if (!typed) return;
  const auto size = iconSizeOf(*typed);
  if (!size) return showWarning(c.ui, "Średnica musi być liczbą całkowitą", "od 0 do 255");
  // The new size takes effect before it is saved, so a failed write gives a message but the size
  // still holds for this run. A size of 4 is saved, 5 is not.
  s.symbols.IkonaPrg = *size;
  // Larger icons hold for this run only.
  if (*size < 5 && !c.settings.RegWriteString(setup_key::kClose, "IkonaPrg", std::to_string(*size)))
    showError(c.ui, "Nie można zapisać ustawienia IkonaPrg");
  s.display.PrzegubyPokaz = true;
  c.window.showHingeChecks();
  c.window.redraw();
}

}  // namespace tarvo
