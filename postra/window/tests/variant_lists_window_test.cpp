// The tables of read-out places across the variants, end to end on a
// simply supported beam computed here: the deflection and force lists of
// every variant and the envelope's full force read-out open in the list
// window with their rows, checked against the beam formulas, and the
// deflection list printed to PDF and read back.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>

#include "common/ui/printer_link.h"
#include "platform/core/settings.h"
#include "platform/widgets/modal_dialog_driver.h"
#include "platform/widgets/print_surface.h"
#include "postra/window/mode_commands.h"
#include "postra/window/t_form_listy.h"
#include "postra/window/tests/picture_clicks.h"
#include "postra/window/tests/printed_pdf.h"
#include "tests/support/postra/results_fixture.h"

namespace tarvo::test {
namespace {

// L = 6 m in four bars of 1.5 m, EI = 200 GPa x 50 000 cm4 = 100 000 kNm²;
// scheme "A" carries q = 10 kN/m and scheme "B" q = 8 kN/m, both variable.
constexpr double kL = 6, kEI = 100000;
constexpr double kQ[2] = {10, 8};

TLoadSchemeRec variableScheme(std::string_view name) {
  TLoadSchemeRec s;
  s.name = std::string(name);
  s.plusFactor = 1.5f;
  s.minusFactor = 0;
  s.participationMultiplier = 1;
  s.attribute = static_cast<std::uint8_t>(SchemeAttribute::Variable);
  return s;
}

SolvedJob computedBeam(const std::filesystem::path& folder) {
  JobBuilder b(folder, "BELKA", ModelKind::PlaneFrame);
  b.header().title = "Belka";
  TMaterialRec steel = defaultSteelMaterial();
  steel.elasticModulus = 200000;
  b.material(steel);
  b.section("Belka", 100, 50000);
  for (int k = 0; k < 5; ++k) b.node(1.5 * k, 0, 0);
  for (int k = 1; k <= 4; ++k) b.bar(k, k + 1);
  b.rigidSupport(1, {1, 1, 1, 1, 0, 1});
  b.rigidSupport(5, {0, 1, 1, 1, 0, 1});
  const int types[2] = {b.lineLoadType("q10", 0, 0, static_cast<float>(-kQ[0])),
                        b.lineLoadType("q8", 0, 0, static_cast<float>(-kQ[1]))};
  const int schemes[2] = {b.scheme(variableScheme("A")), b.scheme(variableScheme("B"))};
  for (int s = 0; s < 2; ++s)
    for (int bar = 1; bar <= 4; ++bar) b.barLineLoad(schemes[s], bar, types[s]);
  return prepareAndSolve(b);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

double number(const std::string& text) {
  std::string t = text;
  for (char& c : t)
    if (c == ',') c = '.';
  return std::stod(t);
}

class VariantListsWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApplication();
    solved = computedBeam(dir.path());
    ASSERT_EQ(solved.outcome.end, RunEnd::Computed);
    w = std::make_unique<TFormWyniki>(state, settings, ui, (dir / "BELKA.PRS").string());
    w->show();
    ASSERT_TRUE(state.stage2Done);
    state.options.fullMenu = true;
    state.JobHeader.listDecimals = 4;
  }
  // The rows of the list window and its heads, as shown.
  struct Shown {
    std::string caption;
    std::vector<std::string> heads, lines, lower;
  };
  static Shown shownList(QDialog& d) {
    auto& list = dynamic_cast<TFormListy&>(d);
    Shown out{d.windowTitle().toStdString(), {}, {}, {}};
    for (const std::string& h : list.table().table.titles)
      if (!h.empty()) out.heads.push_back(h);
    for (int r = 0; r < list.ListBoxMax->count(); ++r) out.lines.push_back(list.ListBoxMax->item(r)->text().toStdString());
    for (int r = 0; list.ListBoxMin->isVisible() && r < list.ListBoxMin->count(); ++r)
      out.lower.push_back(list.ListBoxMin->item(r)->text().toStdString());
    if (const char* folder = std::getenv("TARVO_PICTURE_GRABS"))
      d.grab().save(QString::fromUtf8(folder) + "/" + QString::number(++grabs) + "_variant_list.png");
    return out;
  }
  void click(std::int32_t node) { clickPicture(*w, nodeOnPicture(state, node)); }
  // The force read-out at a node with the options `choose` sets, and the
  // list window that follows the pick.
  Shown forceReadoutAt(std::int32_t node, const std::function<void(QDialog&)>& choose) {
    ModalDialogScript script;
    Shown shown;
    script
        .then([&](QDialog& d) {
          EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt sił wewnętrznych");
          choose(d);
          pressButton(d, "ButtonOK");
        })
        .then([&](QDialog& d) {
          shown = shownList(d);
          pressButton(d, "ButtonOK");
        });
    w->modes().modeButtonClick(ResultMenu::Forces, false);
    w->modes().itemClick(ResultMenu::Forces, ModeItem::Odczyt);
    click(node);
    EXPECT_EQ(script.remaining(), 0u);
    return shown;
  }

  static inline int grabs = 0;
  TempFolder dir;
  SolvedJob solved;
  ResultsState state;
  SettingsFile settings{dir / "setup.ini"};
  ScriptedUserInterface ui;
  std::unique_ptr<TFormWyniki> w;
};

// Node 2 at x = 1.5 m: w = q x (L³ - 2 L x² + x³) / 24EI and the slope
// q (L³ - 6 L x² + 4 x³) / 24EI, listed in mm and degrees per variant.
TEST_F(VariantListsWindow, DeflectionFullListShowsEveryVariantAndPrints) {
  const double x = 1.5;
  PrinterLink printer;
  const auto pdf = dir / "ugiecia.pdf";
  printer.makePrinter = [&] { return makePdfPrinter(pdf.string(), 300); };
  ASSERT_TRUE(settings.RegWriteBool(setup_key::kDrukarka, "HP4L", true));

  ModalDialogScript script;
  Shown shown;
  script
      .then([](QDialog& d) {
        EXPECT_EQ(d.windowTitle().toStdString(), "Odczyt ugięć");
        for (const char* box : {"CheckBoxX", "CheckBoxY", "CheckBoxXx", "CheckBoxZz"})
          if (auto* c = d.findChild<QCheckBox*>(box)) c->setChecked(false);
        d.findChild<QCheckBox*>("CheckBoxZ")->setChecked(true);
        d.findChild<QCheckBox*>("CheckBoxYy")->setChecked(true);
        auto* full = d.findChild<QCheckBox*>("CheckBoxPelnaL");
        ASSERT_TRUE(full->isEnabled());
        full->setChecked(true);
        pressButton(d, "ButtonOK");
      })
      .then([&](QDialog& d) {
        shown = shownList(d);
        auto& list = dynamic_cast<TFormListy&>(d);
        list.printer = &printer;
        ModalDialogScript print;
        print.thenPress("ButtonOK");
        list.DrukujListeClick();
        pressButton(d, "ButtonOK");
      });
  w->modes().modeButtonClick(ResultMenu::Deflections, false);
  w->modes().itemClick(ResultMenu::Deflections, ModeItem::OdczytUgiec);
  click(2);
  ASSERT_EQ(script.remaining(), 0u);

  EXPECT_EQ(shown.caption, "Lista wartości przemieszczeń");
  EXPECT_EQ(shown.heads, (std::vector<std::string>{"Nw", "Nr", "Z[mm]", "Yy[°]", "Atrybut"}));
  ASSERT_EQ(shown.lines.size(), 2u);
  for (int v = 0; v < 2; ++v) {
    const auto cells = words(shown.lines[static_cast<std::size_t>(v)]);
    // The node's number only in the place's first row.
    ASSERT_EQ(cells.size(), v == 0 ? 5u : 4u) << shown.lines[static_cast<std::size_t>(v)];
    const std::size_t at = v == 0 ? 1 : 0;
    if (v == 0) EXPECT_EQ(cells[0], "2");
    EXPECT_EQ(cells[at], std::to_string(v + 1));
    const double q = kQ[v];
    const double deflection = q * x * (std::pow(kL, 3) - 2 * kL * x * x + std::pow(x, 3)) / (24 * kEI);
    const double slope = q * (std::pow(kL, 3) - 6 * kL * x * x + 4 * std::pow(x, 3)) / (24 * kEI);
    EXPECT_NEAR(number(cells[at + 1]), -deflection * 1000, 1e-4);
    EXPECT_NEAR(std::abs(number(cells[at + 2])), slope * 180 / std::numbers::pi, 1e-4);
    EXPECT_EQ(cells[at + 3], "Zmienny");
  }
  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find("Lista warto"), std::string::npos) << text;
  EXPECT_NE(text.find("Atrybut"), std::string::npos) << text;
  EXPECT_NE(text.find(words(shown.lines[0])[2]), std::string::npos) << text;
}

// Node 3 at midspan ends bars 2 and 3: a place on each, M = qL²/8 there.
TEST_F(VariantListsWindow, ForceFullListGivesEachBarEndInEveryVariant) {
  const Shown shown = forceReadoutAt(3, [](QDialog& d) {
    d.findChild<QRadioButton*>("RadioButtonLista")->click();
    for (const char* box : {"CheckBoxX", "CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy"})
      d.findChild<QCheckBox*>(box)->setChecked(false);
    d.findChild<QCheckBox*>("CheckBoxZz")->setChecked(true);
  });
  EXPECT_EQ(shown.caption, "Siły wewnętrzne (Charakter.)");
  EXPECT_EQ(shown.heads, (std::vector<std::string>{"Ne", "Nr", "Mg[kNm]", "Atrybut"}));
  // Two places of two rows, each followed by a dash line.
  ASSERT_EQ(shown.lines.size(), 6u);
  for (std::size_t place = 0; place < 2; ++place) {
    const auto first = words(shown.lines[3 * place]);
    const auto second = words(shown.lines[3 * place + 1]);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(first[0], std::to_string(place + 2));
    EXPECT_NEAR(std::abs(number(first[2])), kQ[0] * kL * kL / 8, 1e-3);
    EXPECT_NEAR(std::abs(number(second[1])), kQ[1] * kL * kL / 8, 1e-3);
    EXPECT_EQ(shown.lines[3 * place + 2].find_first_not_of('-'), std::string::npos);
  }
}

// The envelope by summation of the two variable schemes at midspan: for the
// lead Mz one extreme holds both schemes, (10 + 8) L² / 8 = 81 kNm, the
// other none of them.
TEST_F(VariantListsWindow, FullForceReadoutOfTheEnvelopeInPairs) {
  w->SpeedButtonObwiedniaClick();
  w->PopupMenuObwiednia->hide();
  w->menuItem("SumujObw")->trigger();
  ASSERT_EQ(state.variants.CurrentVariant[0], 0);
  const Shown shown = forceReadoutAt(3, [](QDialog& d) {
    auto* full = d.findChild<QRadioButton*>("RadioButtonPelny");
    ASSERT_TRUE(full->isVisible());
    full->click();
    for (const char* box : {"CheckBoxY", "CheckBoxZ", "CheckBoxXx", "CheckBoxYy"})
      d.findChild<QCheckBox*>(box)->setChecked(false);
    d.findChild<QCheckBox*>("CheckBoxRys")->setChecked(false);  // "Składowe" off: the leads are the columns
  });
  EXPECT_EQ(shown.caption, "Pełny odczyt sił wewnętrznych (Max/Min)");
  EXPECT_EQ(shown.heads, (std::vector<std::string>{" Ne", "Wg", "N[kN]", "Mg[kNm]"}));
  // Two places (bars 2 and 3), the leads N and Mg, a dash line after each.
  ASSERT_EQ(shown.lines.size(), 6u);
  ASSERT_EQ(shown.lower.size(), 6u);
  for (std::size_t place = 0; place < 2; ++place) {
    const auto n = words(shown.lines[3 * place]);
    const auto m = words(shown.lines[3 * place + 1]);
    const auto mMin = words(shown.lower[3 * place + 1]);
    EXPECT_EQ(n[0], std::to_string(place + 2));
    EXPECT_EQ(n[1], "N");
    EXPECT_EQ(m[0], "-");
    EXPECT_EQ(m[1], "Mg");
    const double high = number(m[3]), low = number(mMin[3]);
    EXPECT_NEAR(std::abs(high) + std::abs(low), (kQ[0] + kQ[1]) * kL * kL / 8, 1e-3);
    EXPECT_NEAR(std::min(std::abs(high), std::abs(low)), 0, 1e-3);
  }
}

}  // namespace
}  // namespace tarvo::test
