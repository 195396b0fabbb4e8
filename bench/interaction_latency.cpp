// Object interaction, headless: from a posted mouse press on a push button to its pressed look in
// the back buffer, and from the posted release to its action's first command (a variable change),
// each beside the direct redraw of the button alone; then the processor time a page with a time
// display takes while it sits idle, beside a page without one.
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "app/main_form.h"
#include "app/run_services.h"
#include "imaging/palette.h"
#include "page/page_renderer.h"
#include "page/page_view.h"
#include "platform/services.h"
#include "tools/pack.h"

namespace {

using namespace folvane;
using Clock = std::chrono::steady_clock;

// Measures, on the offscreen Qt platform, how long the player takes from a queued mouse press on
// the page's push button until the back buffer shows the pressed look, and from the queued release
// until the button's action stores a variable. Both are set beside a direct redraw of the button
// alone. It then idles on a page with a time display and on one without, and reports each one's
// processor share. main packs the publication into a temporary player image and loads it through
// TMainForm. The first page must be shown and events processed before the first round, and the
// variable store's OnStored hook raises the flag that ends each release wait.
constexpr int kRounds = 200;
constexpr int kIdleSeconds = 10, kReferenceIdleSeconds = 3;
// The button in the publication spans X 100..300 and Y 100..150, so (150, 120) lies well inside
// it.
constexpr int kButtonX = 150, kButtonY = 120;  // inside the button (page coordinates)

// Written out as RUNTIME.PUB. The first page's action stores into n, which makes every release end
// in a store that OnStored reports; the Clock and Still pages differ only by the text holding
// [Time].
const char* kPublication =
    "Title=Interaction bench\r\nScreenWidth=640\r\nScreenHeight=480\r\nScreenColors=16777216\r\n"
    "FullScreen=No\r\nSizeable=No\r\nMasterPage\r\n"
    "NewPage=Press\r\nPageColor=13160660\r\n"
    "ObjectType=3\r\nX1=100\r\nY1=100\r\nX2=300\r\nY2=150\r\nLineColor=0\r\nLineWidth=1\r\n"
    "FillColor=12632256\r\nStyle=0\r\nText=Press me\r\nAlign=2\r\nFont=Arial\r\nFontSize=10\r\n"
    "Action=Math \"[n]+1\" \"0\" \"n\"\r\n"
    "NewPage=Clock\r\nPageColor=16777215\r\n"
    "ObjectType=8\r\nFillPattern=1\r\nX1=20\r\nY1=20\r\nX2=600\r\nY2=60\r\nText=It is [Time].\r\n"
    "Font=Arial\r\nFontSize=20\r\n"
    "ObjectType=8\r\nFillPattern=1\r\nX1=20\r\nY1=80\r\nX2=600\r\nY2=120\r\n"
    "Text=A text that never changes.\r\nFont=Arial\r\nFontSize=20\r\n"
    "NewPage=Still\r\nPageColor=16777215\r\n"
    "ObjectType=8\r\nFillPattern=1\r\nX1=20\r\nY1=80\r\nX2=600\r\nY2=120\r\n"
    "Text=A text that never changes.\r\nFont=Arial\r\nFontSize=20\r\n";

// Sorts a copy so the caller's vector keeps its order. With kRounds = 200 it returns index 100,
// the upper of the two middle values.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Posts the event instead of sending it, so the timing includes the event loop delivering it. Qt
// takes ownership of the posted event. The page point is shifted by PageOrigin into viewport
// coordinates. The held buttons are Left on a press and none on a release, because the release
// event no longer counts the button it reports.
void PostMouse(TMainForm& form, QEvent::Type type) {
  QWidget* target = form.Work->viewport();
  const QPointF local = QPoint(kButtonX, kButtonY) + form.PageOrigin();
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
  QCoreApplication::postEvent(target, new QMouseEvent(type, local, target->mapToGlobal(local),
                                                      Qt::LeftButton, held, Qt::NoModifier));
}

// User plus system time of the whole process, all threads included, in seconds.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the event loop for the given time; returns the processor share of the wall time.
double IdleCpuShare(int seconds) {
  const double cpuBefore = CpuSeconds();
  const auto wallBefore = Clock::now();
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  // For example, 0.05 s of processor time over 10 s of wall time gives 0.005, printed as 0.50 %.
  return (CpuSeconds() - cpuBefore) / wall;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is built, because the platform plugin is chosen at that point.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The process id keeps runs that overlap from sharing a folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("folvane_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "pub");
  std::ofstream(dir / "pub" / "RUNTIME.PUB", std::ios::binary) << kPublication;
  const std::string program = (dir / "bench.exe").string();
  // The bench's own image stands in for the player's: only the appended archive is read.
  if (RunPack({(dir / "pub").string(), "-o", program}) != 0) return 1;

  QApplication app(argc, argv);
  // Keeps the application running if the form's window closes before the measurements end.
  QApplication::setQuitOnLastWindowClosed(false);
  RunServices services(Size{1024, 768}, true);
  InitPalettes();
  int status = 0;
  {
    // Inside its own scope, so the form is destroyed before the palettes are freed and the folder
    // is removed.
    TMainForm form(0, program, {}, ScreenSize{1024, 768});
    if (!form.FormCreate()) {
      std::fprintf(stderr, "bench_interaction_latency: the publication did not load\n");
      status = 1;
    } else {
      form.show();
      form.ShowFirstPage();
      QCoreApplication::processEvents();

      bool changed = false;
      Variables().OnStored = [&](const std::string&, const std::string&) { changed = true; };
      // Pixel (101, 101) lies one pixel inside the button's top-left corner at (100, 100). Its
      // colour while the button is up is what the press loop waits to see change.
      const QRgb up = form.View().Surface().pixel(101, 101);  // the bevel's light edge while up
      std::vector<double> press, release, redraw;
      for (int i = 0; i < kRounds; ++i) {
        auto start = Clock::now();
        // The loop below spins the event loop until that pixel differs. The figure therefore
        // covers delivery, handling and drawing into the surface.
        PostMouse(form, QEvent::MouseButtonPress);
        while (form.View().Surface().pixel(101, 101) == up) QCoreApplication::processEvents();
        press.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        // Cleared only after the press, so that just a store caused by the release ends the next
        // wait.
        changed = false;
        start = Clock::now();
        PostMouse(form, QEvent::MouseButtonRelease);
        while (!changed) QCoreApplication::processEvents();
        release.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        // Drains whatever the release left queued, so it does not weigh on the next press.
        QCoreApplication::processEvents();
      }
      // The button is the first object of the page still shown, the first page.
      Object_Rec& button = *form.View().CurrentPage()->Objects.front();
      for (int i = 0; i < kRounds; ++i) {
        const auto start = Clock::now();
        form.View().Renderer().RedrawObject(button, false);
        redraw.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
      }
      std::printf(
          "interaction: press to pressed look %.0f us, release to action %.0f us "
          "(median of %d; the button's direct redraw alone: %.0f us)\n",
          Median(press), Median(release), kRounds, Median(redraw));

      form.View().GoToPage(form.Pub.FindPage("Clock"));
      const double clockShare = IdleCpuShare(kIdleSeconds);
      form.View().GoToPage(form.Pub.FindPage("Still"));
      const double stillShare = IdleCpuShare(kReferenceIdleSeconds);
      std::printf(
          "interaction: idle page with a time display: %.2f %% CPU over %d s "
          "(page without one: %.2f %% over %d s)\n",
          clockShare * 100, kIdleSeconds, stillShare * 100, kReferenceIdleSeconds);
      // Cleared before the form ends, because the hook captures the local flag by reference.
      Variables().OnStored = nullptr;
      form.EndRun();
    }
  }
  DeleteGlobalPalette();
  std::filesystem::remove_all(dir);
  return status;
}
