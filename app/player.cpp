#include "app/player.h"

#include <unistd.h>

#include <QApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "actions/interpreter.h"
#include "actions/variables.h"
#include "anim/flic_still_picture.h"
#include "app/automation_driver.h"
#include "app/events_file.h"
#include "app/folvane_application.h"
#include "app/main_form.h"
#include "app/run_services.h"
#include "app/termination_signals.h"
#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/page_view.h"
#include "platform/automation_queues.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/archive.h"

namespace folvane {

namespace {

// Qt's own notes go to the standard error as usual, except those that tell the reader nothing:
// the one every run without a desktop session prints about its runtime directory, and the
// offscreen platform of headless runs saying it has no window stacking when a dialog is shown.
void FilterQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")) ||
      text == QLatin1String("This plugin does not support raise()"))
    return;
  std::fputs(qFormatLogMessage(type, context, text).toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

// The launcher as a path that still names it once a start changes the working directory; "" when
// no program of that name can be run.
std::string LauncherPath(const std::string& name) {
  if (name.find('/') == std::string::npos)
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
  std::error_code ec;
  const std::string path = std::filesystem::absolute(name, ec).lexically_normal().string();
  return !ec && access(path.c_str(), X_OK) == 0 && !std::filesystem::is_directory(path, ec)
             ? path
             : std::string();
}

}  // namespace

void InstallQtMessageFilter() {
  qInstallMessageHandler(FilterQtMessages);
}

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

int RunPublication(const std::string& programPath, const std::vector<std::string>& switches,
                   const PlayerOptions& options, int argc, char** argv) {
  int mode = DecideRunMode(programPath, switches);
  // Preview and password change belong to another desktop's screen-saver services.
  if (mode == 4 || mode == 5) return 0;

  std::vector<AutomationEvent> events;
  if (!options.eventsFile.empty()) {
    std::string error;
    if (!ParseEventsFile(options.eventsFile, events, error)) {
      std::fprintf(stderr, "folvane: %s\n", error.c_str());
      return 2;
    }
  }
  std::string launcher;
  if (!options.launcher.empty() && (launcher = LauncherPath(options.launcher)).empty()) {
    std::fprintf(stderr, "folvane: --launcher: no program %s to run\n", options.launcher.c_str());
    return 2;
  }

  if (options.headless) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  } else if (!DisplayAvailable() && !std::getenv("QT_QPA_PLATFORM")) {
    std::fprintf(stderr, "folvane: no display to open a window on; use --headless\n");
    return 2;
  }
  if (options.clock) SetClockStart(*options.clock);
  if (!options.traceFile.empty() && !OpenTrace(options.traceFile)) {
    std::fprintf(stderr, "folvane: cannot write the trace file %s\n", options.traceFile.c_str());
    return 2;
  }

  InstallQtMessageFilter();
  FolvaneApplication app(argc, argv);
  QApplication::setApplicationName("folvane");
  QApplication::setQuitOnLastWindowClosed(false);
  // Asked to end by the system or the terminal: the window closes as it does at the end of an
  // events file, without the exit password, and what the run extracted is cleaned up.
  TerminationSignals terminationSignals([](int) {
    if (TMainForm* form = MainForm(); form && !form->Closing)
      form->EndRun();
    else
      QCoreApplication::quit();
  });
  // A page of many large pictures would otherwise hold the close until the last is decoded.
  ThePictureCache().Settings().AbandonLoading = [] { return TerminationSignals::Arrived(); };
  // A FLIC animation named as a page picture shows its first frame.
  ThePictureCache().Settings().LoadFlicFirstFrame = [](const std::string& name,
                                                       TPMultiImage& image) {
    Archive* source = ThePictureCache().Settings().Source;
    return LoadFlicStillPicture(source ? *source : TheArchive(), name, image);
  };
  SetApplicationTitle("Untitled Folvane Publication");
  ScreenSize screen;
  if (options.screenWidth > 0) {
    screen = {options.screenWidth, options.screenHeight};
  } else if (!options.headless && QGuiApplication::primaryScreen()) {
    QSize size = QGuiApplication::primaryScreen()->size();
    screen = {size.width(), size.height()};
  }
  Automation().Headless = options.headless;
  // Headless runs have no one to listen: their sounds keep their time in silence.
  RunServices services(Size{screen.width, screen.height}, options.mute || options.headless,
                       launcher);
  // The palettes take the display's depth from the installed system service.
  InitPalettes();
  Variables().OnStored = [](const std::string& name, const std::string& value) {
    TraceEvent("var", {{"name", name}, {"value", value}});
  };

  int status = 0;
  {
    auto form = std::make_unique<TMainForm>(mode, programPath, switches, screen);
    if (!form->FormCreate()) {
      status = 1;
    } else {
      services.Dialogs().SetStayOnTop(form->Pub.Settings.StayOnTop);
      services.Windows().OnShowFind = [f = form.get()](const std::string& scope) {
        f->ShowFind(scope);
      };
      services.Windows().OnCloseFind = [f = form.get()] { f->CloseFind(); };
      AutomationDriver* driver = nullptr;
      if (options.headless || !events.empty() || !options.eventsFile.empty())
        driver = new AutomationDriver(form.get(), std::move(events));
      form->View().OnFirstPageShown = [driver] {
        if (driver) driver->Start();
      };
      form->show();
      QTimer::singleShot(0, form.get(), [f = form.get()] { f->ShowFirstPage(); });
      app.exec();
      if (!options.screenshotFile.empty() && !SaveScreenshot(*form, options.screenshotFile))
        status = 1;
    }
    services.Windows().OnShowFind = nullptr;
    services.Windows().OnCloseFind = nullptr;
  }
  Variables().OnStored = nullptr;
  ThePictureCache().Settings().AbandonLoading = nullptr;
  ThePictureCache().Settings().LoadFlicFirstFrame = nullptr;
  DeleteGlobalPalette();
  CloseTrace();
  // Ended by a signal: the status a shell expects of it.
  if (terminationSignals.Received() != 0) status = 128 + terminationSignals.Received();
  return status;
}

}  // namespace folvane
