#pragma once
// The main window installed beside the shipped catalogue, built from the
// dimension tables, with one castellated parent the shipped tables lack
// (castellated values on IPE 300) and without the HD series, so that a
// series left out of the catalogue is there to show whatever the shipped
// tables hold. Every message the pages show (a left-out series answers
// "Nie ma opisu takiego przekroju") is closed and counted.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>

#include "deded/engine/catalogue_builder.h"
#include "deded/engine/profile_catalogue.h"
#include "deded/window/radio_group.h"
#include "deded/window/tests/deded_window_fixture.h"
#include "platform/core/record_file.h"
#include "platform/widgets/drop_down_list.h"

namespace tarvo::deded::test {

// Castellated values of the test's IPE 300: reals 19..24 (normal height and
// moment, high height and moment, high mass, area).
inline constexpr std::array<float, 6> kCastellatedIpe300{450, 20000, 520, 28000, 40, 50};

inline constexpr const char* kLeftOutSeries = "HD";

inline std::vector<TProfileRec> testCatalogue() {
  auto tables = readSeriesTables(TARVO_PROFILE_TABLES);
  EXPECT_TRUE(tables) << tables.message();
  if (!tables) return {};
  auto records = buildCatalogue(*tables);
  EXPECT_TRUE(records) << records.message();
  if (!records) return {};
  std::vector<TProfileRec> kept;
  for (TProfileRec& r : *records) {
    if (r.typeCode == kLeftOutSeries) continue;
    if (r.typeCode == "IPE" && r.designation == "300")
      for (int k = 0; k < 6; ++k) r.real(19 + k) = kCastellatedIpe300[static_cast<std::size_t>(k)];
    kept.push_back(r);
  }
  return kept;
}

inline void installCatalogue(const std::filesystem::path& folder) {
  static const std::vector<TProfileRec> records = testCatalogue();
  ASSERT_TRUE(TypedFile<TProfileRec>(folder / kCatalogueFileName).rewrite(records));
}

// A picture for every arrangement of the sets page in the installation's
// BMP folder (some named in lower case, as a copied folder may have them).
inline void installSetPictures(const std::filesystem::path& folder) {
  static const char* const kPictureNames[] = {
      "2T1", "2T2", "2T3", "C1", "C2", "C3", "KR0", "KR1", "KR2", "KR3", "KR4", "KR5", "KR6", "KN0", "KN1", "KN2", "KN3",
      "KN4", "KN5", "KN6", "KN7", "KN8", "KN9", "KN10", "R1", "R2", "R3", "R4", "PK1", "PK2", "PP1", "PP2", "PP3"};
  std::filesystem::create_directories(folder / "BMP");
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (const char* name : kPictureNames) {
    const std::string file = name[0] == 'K' ? std::string(name) + ".bmp" : std::string(name) + ".BMP";
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / "BMP" / file).string()), "BMP"));
  }
}

// A window whose installation folder holds the catalogue, on page `page`.
class CatalogueWindow {
 public:
  explicit CatalogueWindow(std::vector<std::string> arguments = {})
      : window_((installCatalogue(install_.path()), std::move(arguments)), install_.path()) {}
  TDeded& win() { return window_.window(); }
  DedededWindow& window() { return window_; }
  const std::filesystem::path& installFolder() const { return install_.path(); }

 private:
  tarvo::test::TempFolder install_;
  DedededWindow window_;
};

class CataloguePage : public ::testing::Test {
 protected:
  explicit CataloguePage(SectionPage page) : page_(page) {}
  void SetUp() override { win().showPage(pageCode(page_)); }
  TDeded& win() { return w_.win(); }
  const TSectionDefRec& definition() { return win().state().CurrentDefinition; }
  // Messages shown so far (each closed at once).
  int messages() const { return static_cast<int>(closeMessages_.unanswered().size()); }

  ModalDialogScript closeMessages_;
  CatalogueWindow w_;
  SectionPage page_;
};

inline QStringList texts(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* item : items) out << QString::fromUtf8(item);
  return out;
}

}  // namespace tarvo::deded::test
