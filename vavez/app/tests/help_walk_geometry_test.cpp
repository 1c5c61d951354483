// The help texts of the editor's geometry dialogs that open only once
// places are picked in a given order (the points of an arc, a line and the
// nodes to slide, the bars whose axes turn, the nodes joined by a chosen
// number) or once a file is chosen (a DXF underlay): each walked in every
// state its choices reach, its "?" and the topic its command shows as it
// starts held to what it shows.

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QRadioButton>
#include <QTimer>
#include <fstream>
#include <functional>
#include <map>

#include "vavez/app/tests/installed_prompter_fixture.h"

namespace tarvo::test {
namespace {

using EditorHelpWalk = InstalledPrompterEditor;

// Answers the file dialogs of a command with `file`, ahead of the walker,
// which cancels every file dialog it meets.
class FileDialogAnswer : public QObject {
 public:
  explicit FileDialogAnswer(std::filesystem::path file) : file_(std::move(file)) {
    qApp->installEventFilter(this);
  }
  ~FileDialogAnswer() override { qApp->removeEventFilter(this); }
  FileDialogAnswer(const FileDialogAnswer&) = delete;
  FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialog = qobject_cast<QFileDialog*>(watched);
    if (event->type() != QEvent::Show || !dialog || dialog->property("tarvoWalked").toBool()) return false;
    dialog->setProperty("tarvoWalked", true);
    QPointer<QFileDialog> target(dialog);
    QTimer::singleShot(0, dialog, [this, target] {
      if (!target) return;
      target->selectFile(QString::fromStdString(file_.string()));
      static_cast<QDialog*>(target.data())->accept();
    });
    return false;
  }

 private:
  std::filesystem::path file_;
};

// A line of a DXF drawing from (0, 0) to (6, 4).
const char* const kLineDxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n6\n21\n4\n0\nENDSEC\n0\nEOF\n";

TEST_F(EditorHelpWalk, TheDialogsOfPickedPointsAndOfAnUnderlayNameTheirControls) {
  // The portal with a brace from its left knee to node 5 at (1, 0, 2); as a
  // space frame too, whose bars have axes to turn.
  writePortal("KLAMRA", "Portal", [](JobBuilder& b) {
    b.node(1, 0, 2);
    b.bar(2, 5);
  });
  {
    JobBuilder b = portalJob("PRZESTRZEN");
    b.header().setKind(ModelKind::SpaceFrame);
    b.header().planeInXZ = 0;
    b.header().viewProjection = 2;
    b.section("Drugi", 40, 2000);
    b.scheme("Stałe");
    ASSERT_TRUE(b.write());
  }
  const std::filesystem::path dxf = folder.path() / "plan.dxf";
  std::ofstream(dxf) << kLineDxf;

  const auto startOn = [this](const char* name) {
    ASSERT_TRUE(start({job(name)}));
    window().startProgram = [](const ProgramStart&) { return Status::ok(); };
    window().show();
    if (!window().mainButton(MainButton::Menu)->isChecked()) window().mainButton(MainButton::Menu)->click();
    QAction* prompter = window().menuItem(MenuItem::PokazSuflera);
    if (!prompter->isChecked()) prompter->trigger();
  };
  const auto command = [this](MainButton button, const char* name) {
    window().mainButton(button)->click();
    QApplication::processEvents();
    QAction* a = item(name);
    ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << name;
    a->trigger();
    QApplication::processEvents();
  };
  const auto screen = [this](int node) { return state().view.NodeScreenPoints[static_cast<std::size_t>(node - 1)]; };
  const auto click = [this](ScreenPoint p) {
    window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, p.x, p.y);
    window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, p.x, p.y);
    QApplication::processEvents();
  };
  const auto clickNodes = [&](std::initializer_list<int> nodes) {
    for (int n : nodes) click(screen(n));
  };

  struct Walk {
    const char* what;
    const char* job;
    std::function<void(HelpWalker&)> run;
    std::vector<const char*> topics;  // met on the way
  };
  const Walk walks[] = {
      {"nodes onto an arc through three nodes", "KLAMRA",
       [&](HelpWalker& walker) {
         // Asked not to come again, the dialog lets a new arc go straight
         // on to the pick of the nodes to place.
         walker.confirmed << QString::fromUtf8("Węzły na łuku");
         walker.during["FormNaProstej"] = [](QDialog& d) {
           if (auto* again = d.findChild<QCheckBox*>("CheckBoxPokaz"); again && again->isChecked()) again->click();
         };
         command(MainButton::Nodes, "LukWez");
         clickNodes({1, 2, 3});
         clickNodes({5});
         QAction* next = item("NoweMiejsce");
         ASSERT_TRUE(next && next->isEnabled());
         next->trigger();
         clickNodes({1, 2, 3});
       },
       {"Węzły/Na łuku", "Węzły/Ustaw na łuku"}},
      {"a node slid along a line", "KLAMRA",
       [&](HelpWalker&) {
         command(MainButton::Nodes, "PrzesunPoProstej");
         clickNodes({1, 4, 5});
       },
       {"Przesuwaj po prostej"}},
      {"two nodes joined at a number asked", "KLAMRA",
       [&](HelpWalker& walker) {
         // A click on a rule closes the join's dialog, so its states are
         // left to the walks of the join itself.
         walker.eachState = false;
         walker.during["FormRazemWez"] = [](QDialog& d) {
           if (auto* r = d.findChild<QRadioButton*>("RadioButtonNumer")) r->click();
         };
         command(MainButton::Nodes, "PolaczWez");
         const ScreenPoint a = screen(1), b = screen(4);
         window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, a.x - 6, a.y - 6);
         window().PaintBoxSzkicMouseMove({}, b.x + 6, b.y + 6);
         window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, b.x + 6, b.y + 6);
         QApplication::processEvents();
       },
       {"Węzły/Wybierz numer"}},
      {"the axes of a picked bar turned", "PRZESTRZEN",
       [&](HelpWalker&) {
         command(MainButton::Elements, "ObrocUkladBelki");
         click(state().view.BarMidPoints[1]);
         window().ZakonczWyborClick();
         QApplication::processEvents();
       },
       {"Przekroje/Obróć układ", "Przekrój/Obrót układu"}},
      {"the plane tool of a pick in a space model", "PRZESTRZEN",
       [&](HelpWalker&) {
         command(MainButton::Elements, "ObrocUkladBelki");
         QAction* plane = item("PlaszczWybor");
         ASSERT_TRUE(plane && plane->isVisible() && plane->isEnabled());
         plane->trigger();
         QApplication::processEvents();
       },
       {"Wybór/Płaszczyzna"}},
      {"a spiral about the left column", "PRZESTRZEN",
       [&](HelpWalker&) {
         command(MainButton::Elements, "Spirala");
         clickNodes({3, 1, 2});
         QApplication::processEvents();
       },
       {"Elementy na spirali"}},
      {"the sections of two shown", "PRZESTRZEN",
       [&](HelpWalker&) { command(MainButton::Section, "PokazPrz"); },
       {"Pokaż przekrój"}},
      {"the sections of two shown one by one", "PRZESTRZEN",
       [&](HelpWalker& walker) {
         walker.eachState = false;
         walker.during["FormPokazPrz"] = [](QDialog& d) {
           if (auto* r = d.findChild<QRadioButton*>("RadioButtonKolei")) r->click();
         };
         walker.confirmed << QString::fromUtf8("Pokaż przekrój");
         command(MainButton::Section, "PokazPrz");
       },
       {"Pokaż/Przekroje/Po kolei"}},
      {"a new node placed in full", "KLAMRA",
       [&](HelpWalker& walker) {
         walker.confirmed << QString::fromUtf8("Dodaj belki");
         // "M" of the coordinates leads to the full description.
         walker.during["FormWspWezla"] = [](QDialog& d) {
           if (auto* m = d.findChild<QAbstractButton*>("SpeedButtonM")) m->click();
         };
         command(MainButton::Elements, "DodajPret");
         const ScreenPoint a = screen(1), c = screen(3);
         click({(a.x + c.x) / 2 + 7, (a.y + c.y) / 2 + 5});
       },
       {"Nowy węzeł/Opis złożony"}},
      {"the drawing settings of new bars", "KLAMRA",
       [&](HelpWalker& walker) {
         walker.confirmed << QString::fromUtf8("Dodaj belki");
         command(MainButton::Elements, "DodajPret");
         QAction* settings = item("UstalPodzial");
         ASSERT_TRUE(settings && settings->isEnabled());
         settings->trigger();
         QApplication::processEvents();
       },
       {"Prętowy/Dodaj/Ustalenia"}},
      {"a fragment shown", "KLAMRA",
       [&](HelpWalker&) {
         window().mainButton(MainButton::Fragment)->click();
         QApplication::processEvents();
         QAction* byWindow = item("FragOkno");
         ASSERT_TRUE(byWindow && byWindow->isEnabled());
         byWindow->trigger();
         const ScreenPoint a = screen(1), b = screen(2);
         window().PaintBoxSzkicMouseDown(Qt::LeftButton, {}, a.x - 6, b.y - 6);
         window().PaintBoxSzkicMouseMove({}, b.x + 6, a.y + 6);
         window().PaintBoxSzkicMouseUp(Qt::LeftButton, {}, b.x + 6, a.y + 6);
         window().ZakonczWyborClick();
         QApplication::processEvents();
         window().mainButton(MainButton::Fragment)->click();
         QApplication::processEvents();
       },
       {"Fragment/Pokaż"}},
      {"a DXF underlay read", "KLAMRA",
       [&](HelpWalker&) {
         FileDialogAnswer answer(dxf);
         QAction* a = item("WymienCAD");
         ASSERT_TRUE(a && a->isEnabled());
         a->trigger();
         QApplication::processEvents();
       },
       {"Podkład CAD"}},
  };

  std::map<QString, TopicDialogs> topics;
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.what);
    startOn(w.job);
    HelpWalker walker;
    walker.eachState = true;
    w.run(walker);
    std::map<QString, TopicDialogs> met;
    gatherTopics(walker.dialogHelps, met);
    for (const char* topic : w.topics)
      EXPECT_TRUE(walker.helpShown.contains(QString::fromUtf8("Sufler: ") + QString::fromUtf8(topic)) ||
                  walker.helpShown.contains(QString::fromUtf8("Porada: ") + QString::fromUtf8(topic)))
          << topic << " among " << walker.helpShown.join(", ").toStdString();
    gatherTopics(walker.dialogHelps, topics);
    EXPECT_EQ(HelpWalker::missingTopics(ui), std::vector<std::string>{});
    EXPECT_EQ(walker.deadHelpButtons, QStringList{});
    window().ZakonczWyborClick();
    QApplication::processEvents();
  }
  const QStringList faults = explainingFaults(topics, editorCaptionsOfOtherUses());
  EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace
}  // namespace tarvo::test
