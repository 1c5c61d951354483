#pragma once
// The launcher window on a work folder of jobs built record by record with
// 150 x 150 thumbnails, the real zip and unzip as archivers, and answers for
// the picture dialogs.

#include <QFileDialog>
#include <QMetaObject>

#include "hubra/core/archiving.h"
#include "hubra/window/tests/window_fixture.h"
#include "jobfiles/builder/job_builder.h"
#include "jobfiles/job_file_set.h"

namespace tarvo::hubra::test {

class JobWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    (void)settings_.RegWriteString(setup_key::kZure, "Roboczy", work_.path().string());
    setArchiver("zip", "unzip");
  }
  void setArchiver(const std::string& pack, const std::string& unpack) {
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaPak", pack);
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "ParamPak", "-q -nw");
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "ExtPak", ".ZIP");
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "SciezkaUnPak", unpack);
    (void)settings_.RegWriteString(setup_key::kZuzadozo, "ParamUnPak", "-o");
  }
  // A job with its thumbnail; with `results` also a static result file.
  void makeJob(const std::filesystem::path& folder, const std::string& name, bool results = false) {
    JobBuilder b(folder, name);
    b.portalFrame(6.0, 4.0);
    ASSERT_TRUE(b.write());
    writePicture(folder / (name + ".BMP"), 150, 150);
    if (results) writeBytes(folder / (name + ".PRS"), {1, 2, 3, 4});
  }
  // Packs the job and keeps only its thumbnail and archive.
  void archive(const std::filesystem::path& folder, const std::string& name) {
    ArchiveContext context{settings_, ui_, patientWaits()};
    ASSERT_TRUE(packJob(context, folder, name));
    for (const auto& file : filesToPack(folder, name, ".ZIP")) std::filesystem::remove(folder / file);
  }
  // An answer to a picture dialog: `name` confirmed in `folder`.
  static DialogAnswer pick(const std::filesystem::path& folder, const std::string& name) {
    return [folder, name](QDialog& d) {
      auto& files = dynamic_cast<QFileDialog&>(d);
      files.setDirectory(QString::fromStdString(folder.string()));
      files.selectFile(QString::fromStdString(name));
      QMetaObject::invokeMethod(&files, "accept");
    };
  }
  static DialogAnswer cancel() {
    return [](QDialog& d) { d.reject(); };
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> t;
    for (const auto& m : ui_.messages()) t.push_back(m.text);
    return t;
  }
  std::vector<std::vector<std::string>> startedArguments() const {
    std::vector<std::vector<std::string>> a;
    for (const auto& s : starts_) a.push_back(s.arguments);
    return a;
  }
  std::unique_ptr<TFormTarvo> activeWindow() {
    auto window = makeWindow();
    EXPECT_TRUE(window->FormActivate());
    return window;
  }
};

}  // namespace tarvo::hubra::test
