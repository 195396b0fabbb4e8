/*
 * Implements the main window and its scrolled work area. The constructor registers the form,
 * installs its screen in the services and builds the edit box and page view. FormCreate then opens
 * the archive, loads the publication, sizes and frames the window and sets the cursors; the window
 * is shown only if FormCreate returns true. The work area paints the view's surface at PageOrigin
 * over a background band and passes mouse events on in page coordinates, while an application-wide
 * event filter sends key presses to the page view. Closing runs the password query and FormClose,
 * and the destructor frees the publication, caches and archive before restoring the services it
 * replaced.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "actions/interpreter.h"
#include "actions/media_list.h"
#include "actions/variables.h"
#include "app/main_window_screen.h"
#include "app/startup_problem.h"
#include "app/window_layout.h"
#include "imaging/embedded_fonts.h"
#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/interaction.h"
#include "page/object_runtime.h"
#include "page/page_view.h"
#include "platform/colors.h"
#include "platform/qt/cursor_file.h"
#include "platform/qt/find_form.h"
#include "platform/qt/qt_edit_box.h"
#include "platform/qt/qt_keys.h"
#include "platform/system_facts.h"
#include "platform/trace.h"
#include "platform/ui_services.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/host_path.h"
#include "store/io_errors.h"
#include "store/program_file_check.h"
#include "store/run_folder.h"
#include "text/find_controller.h"
#include "text/text_window_text.h"

namespace folvane {

namespace {

// Set by the constructor and cleared by the destructor; MainForm returns it.
TMainForm* g_mainForm = nullptr;

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// PageOrigin already includes the scroll offsets: with the surface at (100, 50) and a vertical
// scroll of 20 the origin is (100, 30), so viewport point (110, 40) is page point (10, 10).
Point ToPage(const TMainForm& form, QPointF viewportPoint) {
  const QPoint p = viewportPoint.toPoint() - form.PageOrigin();
  return {p.x(), p.y()};
}

// Only the left button is told apart; right, middle and any other button all map to Other.
MouseButton ButtonOf(Qt::MouseButton button) {
  return button == Qt::LeftButton ? MouseButton::Left : MouseButton::Other;
}

// Only Shift, Alt and Ctrl become flags; Meta and Keypad are dropped here.
int ModifierSet(Qt::KeyboardModifiers modifiers) {
  int set = 0;
  if (modifiers & Qt::ShiftModifier) set |= kModShift;
  if (modifiers & Qt::AltModifier) set |= kModAlt;
  if (modifiers & Qt::ControlModifier) set |= kModCtrl;
  return set;
}

}  // namespace

TMainForm* MainForm() {
  return g_mainForm;
}

// ---------------------------------------------------------------------------------------------
// WorkArea

WorkArea::WorkArea(TMainForm* form) : QAbstractScrollArea(form), form_(form) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setMouseTracking(true);
  // Keys go to the main window's hook, not to the area's own scrolling.
  setFocusPolicy(Qt::NoFocus);
  // The paint event covers every viewport pixel, so Qt need not clear it first.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The form's filter sees the viewport's events too, but it acts only on key presses.
  viewport()->installEventFilter(form);
}

void WorkArea::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const PageView& view = form_->View();
  // Black in full screen and until the first page is shown; otherwise the system button-face
  // colour.
  bool black = form_->Pub.Settings.FullScreen || view.FirstPaintPending();
  QColor background = black ? QColor(Qt::black) : ToQColor(SystemColorRgb(kColorBtnFace));
  QRect page(form_->PageOrigin(), view.Surface().size());
  // The window background in four bands around the page surface, then the page itself.
  QRegion bands = QRegion(viewport()->rect()) - QRegion(page);
  for (const QRect& r : bands) painter.fillRect(r, background);
  // With no current page or an empty surface, the page rectangle is filled with the background as
  // well.
  if (view.CurrentPage() && !view.Surface().isNull())
    painter.drawImage(page.topLeft(), view.Surface());
  else
    painter.fillRect(page, background);
  // A zero timer runs ShowFirstPage after this paint returns rather than inside it.
  if (view.FirstPaintPending())
    QTimer::singleShot(0, form_, [form = form_] { form->ShowFirstPage(); });
  (void)event;
}

// The deltas are unused because PageOrigin reads the scroll bar values directly; the whole
// viewport is repainted and the edit box is placed again at the new origin.
void WorkArea::scrollContentsBy(int, int) {
  viewport()->update();
  form_->edit_->Replace();
}

void WorkArea::mousePressEvent(QMouseEvent* event) {
  form_->View().MouseDown(ButtonOf(event->button()), ToPage(*form_, event->position()));
}

void WorkArea::mouseMoveEvent(QMouseEvent* event) {
  form_->View().MouseMove(ToPage(*form_, event->position()));
}

void WorkArea::mouseReleaseEvent(QMouseEvent* event) {
  form_->View().MouseUp(ButtonOf(event->button()), ToPage(*form_, event->position()));
}

void WorkArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // Content 900x700 in an 800x600 viewport gives both bars a range of 0 to 100; content no larger
  // than the viewport gives 0 to 0, which hides the as-needed bars.
  QSize content(form_->PageSurfacePos.x() + form_->PageSize.width(),
                form_->PageSurfacePos.y() + form_->PageSize.height());
  QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, content.width() - view.width()));
  horizontalScrollBar()->setPageStep(view.width());
  verticalScrollBar()->setRange(0, std::max(0, content.height() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
}

// ---------------------------------------------------------------------------------------------
// TMainForm

TMainForm::TMainForm(int runMode, const std::string& programPath, std::vector<std::string> switches,
                     ScreenSize screen)
    : RunMode(runMode), ProgramPath(programPath), Switches(std::move(switches)), Screen(screen) {
  // Set first, so code reached from the rest of the constructor finds the form through MainForm.
  g_mainForm = this;
  setWindowTitle(" ");
  Work = new WorkArea(this);
  setFocusPolicy(Qt::StrongFocus);
  // The window's screen serves the whole run: scripts set the pointer and open menus through it.
  screen_ = std::make_unique<MainWindowScreen>(*this);
  Services services = TheServices();
  services.Screen = screen_.get();
  // The services in force before are kept so the destructor can put them back.
  previousServices_ = InstallServices(services);
  // The origin is read through a callback at each use, so the edit box follows scrolling.
  edit_ = std::make_unique<QtEditBox>(Work->viewport(), [this] { return PageOrigin(); });
  view_ = std::make_unique<PageView>(Pub, *screen_, *edit_);
  // Escape always closes in every run mode other than 0.
  view_->SetEscapeAlwaysCloses(RunMode != 0);
  view_->SetFormattedText(TextWindowText());
  // Animations draw on the view's player surface until FormClose detaches them.
  TheServices().Animations->SetSurface(view_->PlayerSurface());
  view_->OnCloseRequest = [this] { close(); };
  InstallPageControl(view_.get());
}

TMainForm::~TMainForm() {
  // FormDestroy runs only once because of its guard. Find goes before the view and the view before
  // the edit box, because each later one is still referenced by the earlier one. g_mainForm is
  // cleared only if it still points at this form.
  FormDestroy();
  InstallPageControl(nullptr);
  find_.reset();
  view_.reset();
  edit_.reset();
  InstallServices(previousServices_);
  if (g_mainForm == this) g_mainForm = nullptr;
}

bool TMainForm::FormCreate() {
  SetProgramPath(ProgramPath);
  // From here on ProgramPath is whatever the global setting reports, and that is the path the
  // archive opens.
  ProgramPath = folvane::ProgramPath();
  // What runs killed before their clean-up left in their run folders.
  RemoveAbandonedRunFolders();
  // Every key press in the application now passes through eventFilter.
  qApp->installEventFilter(this);
  Variables().OnChanged = [this](const std::string& name) { view_->OnVariableChanged(name); };
  Pub.MasterPage.Name = kMasterPageName;

  // On failure the specific program-file problem is printed if there is one, otherwise the I/O
  // error text.
  int code = TheArchive().Open(ProgramPath);
  if (code != 0) {
    std::string problem = ProgramFileProblem(ProgramPath);
    PrintStartupProblem(ProgramPath, problem.empty() ? IoErrorText(code) : problem);
  }
  bool noPages = false;
  if (code == 0 && !LoadPublication()) {
    // The no-page explanation is shown only when nothing was loaded and the loader reported
    // kErrNoPages; any other load failure becomes kErrDiskRead.
    noPages = Pub.Pages.empty() && Pub.StartPage == nullptr && lastLoadError_ == kErrNoPages;
    code = kErrDiskRead;
  }
  if (noPages) {
    std::string message = "This publication has no page to show.";
    std::string problem = "the publication has no page (no NewPage= line)";
    if (loadWarnings_.Has(LoadWarningKind::BareLineFeeds)) {
      // The commonest cause: the publication file was saved with Linux line ends.
      message +=
          "\r\rIts publication file RUNTIME.PUB has Linux line ends (LF without CR), so it "
          "reads as one line. Pack the publication again: folvane pack converts them.";
      problem =
          "its publication file RUNTIME.PUB has no CR LF line ends (LF alone), so it "
          "reads as one line with no page; pack it again (folvane pack converts them)";
    }
    PrintStartupProblem(ProgramPath, problem);
    ShowErrorMessage(message);
    // Returning false means the caller must not show the window.
    return false;
  }
  if (code != 0) {
    ShowErrorMessage("Unable to access resource data.\r\r" + IoErrorText(code));
    return false;
  }
  // Cursors come after loading because they are extracted from the archive named in the settings.
  SetCursors();
  return true;
}

bool TMainForm::LoadPublication() {
  // The wait cursor is restored whatever the load result.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoadOptions options;
  options.RunMode = RunMode;
  GlobalPaletteEntries(options.InitialPalette);
  options.Switches.args = Switches;
  // The window title gets the CP1252 title converted to UTF-8, while the application title gets
  // the bytes unchanged.
  options.OnTitle = [this](const std::string& title) {
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(title)));
    SetApplicationTitle(title);
  };
  options.Warnings = &loadWarnings_;
  lastLoadError_ = LoadPublicationFile(TheArchive(), Pub, options);
  QApplication::restoreOverrideCursor();
  // Publications rely on the reader skipping quietly; an author at a terminal learns why.
  for (const std::string& line : loadWarnings_.Lines("RUNTIME.PUB"))
    std::fprintf(stderr, "folvane: warning: %s\n", line.c_str());
  // No message is printed here for kErrNoPages, so FormCreate can print its fuller explanation.
  if (lastLoadError_ == kErrNoPages) return false;
  if (lastLoadError_ != 0) {
    PrintStartupProblem(ProgramPath, lastLoadError_ == kErrNotInArchive
                                         ? "holds no publication file RUNTIME.PUB"
                                         : "its publication file RUNTIME.PUB cannot be read (" +
                                               IoErrorText(lastLoadError_) + ")");
    ShowErrorMessage(IoErrorText(lastLoadError_));
    return false;
  }
  const PublicationSettings& s = Pub.Settings;
  // The start page's palette is applied only when a start page exists.
  if (Pub.StartPage) ApplyPalette(Pub.StartPage->Palette, static_cast<uint32_t>(s.ScreenColors));
  // The Windows directory does not exist here: its variable reads "Error".
  TheArchive().ResolveExtractionDirectory(s.ExtractOp, s.ExtractDir, "Error",
                                          TheServices().System->TempDir());
  // The trace logs the same clamped size that SizeWindow uses.
  TraceEvent("start", {{"mode", RunMode},
                       {"page", Pub.StartPage ? Pub.StartPage->Name : std::string()},
                       {"width", ClampedPageSize(s.PubWidth, s.PubHeight).width()},
                       {"height", ClampedPageSize(s.PubWidth, s.PubHeight).height()}});
  SizeWindow(s.PubWidth, s.PubHeight);
  return true;
}

void TMainForm::SetCursors() {
  const PublicationSettings& s = Pub.Settings;
  ApplicationCursor = QCursor(Qt::ArrowCursor);
  HotspotCursor = QCursor(Qt::PointingHandCursor);
  QCursor loaded;
  if (!s.AppCursor.empty()) {
    ExtractResult r = TheArchive().ExtractEntry(s.AppCursor);
    // Only extraction results 1 and 2 are used; any other result, or a file that LoadCursorFile
    // rejects, keeps the default arrow cursor.
    if ((r.Result == 1 || r.Result == 2) && LoadCursorFile(r.Path, loaded))
      ApplicationCursor = loaded;
  }
  if (!s.HotspotCursor.empty()) {
    ExtractResult r = TheArchive().ExtractEntry(s.HotspotCursor);
    // The hotspot cursor follows the same rule and otherwise stays the pointing hand.
    if ((r.Result == 1 || r.Result == 2) && LoadCursorFile(r.Path, loaded)) HotspotCursor = loaded;
  }
  Work->viewport()->setCursor(ApplicationCursor);
}

void TMainForm::SizeWindow(int width, int height) {
  const PublicationSettings& s = Pub.Settings;
  // The page is clamped before the layout, the scroll ranges and the view's start size all use it.
  PageSize = ClampedPageSize(width, height);

  WindowLayout layout = ComputeWindowLayout(s, PageSize, QSize(Screen.width, Screen.height));
  PageSurfacePos = layout.pageSurface;
  Qt::WindowFlags flags = Qt::Window;
  if (s.StayOnTop) flags |= Qt::WindowStaysOnTopHint;
  if (layout.frameless) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    flags |= s.Frame == WindowFrame::Fixed ? Qt::MSWindowsFixedSizeDialogHint
                                           : Qt::WindowMinMaxButtonsHint;
  }
  // The flags are set before sizing and moving, because changing them can hide the widget and
  // reset its geometry.
  setWindowFlags(flags);
  if (!layout.frameless && s.Frame == WindowFrame::Fixed) {
    // A fixed size pins the minimum and maximum, so a fixed frame cannot be resized.
    setFixedSize(layout.client);
  } else {
    setMinimumSize(1, 1);
    // A framed window may be made larger than the screen.
    setMaximumSize(layout.frameless ? layout.client : QSize(5000, 5000));
    resize(layout.client);
  }
  move(layout.position);
  // The work area fills the whole client area, so its scroll ranges follow from the window size.
  Work->setGeometry(QRect(QPoint(0, 0), layout.client));
  // The view starts only after the geometry is final, with the clamped page size.
  view_->Start({PageSize.width(), PageSize.height()});
}

QPoint TMainForm::PageOrigin() const {
  // The surface at (100, 50) scrolled by (30, 0) lies at viewport point (70, 50).
  return PageSurfacePos -
         QPoint(Work->horizontalScrollBar()->value(), Work->verticalScrollBar()->value());
}

void TMainForm::ShowFirstPage() {
  view_->ShowFirstPage();
}

bool TMainForm::HandleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  // The keypad flag picks the keypad virtual key, for example for digits.
  const int vk = VirtualKeyFromQtKey(qtKey, modifiers & Qt::KeypadModifier);
  return view_->KeyDown(vk, ModifierSet(modifiers));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The filter sees a key once for every widget it is offered to; act on its first receiver:
    // the focus widget, or the window itself when nothing has the focus.
    QWidget* first = QApplication::focusWidget();
    // With no focus widget, the active window, or else the form itself, counts as the first
    // receiver.
    if (!first) first = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    if (watched != first) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = false;
    // Only keys in this form's own window are offered to the page view; keys in other windows,
    // such as the Find dialog, still count as input but are never consumed.
    if (first->window() == this) consumed = HandleKey(key->key(), key->modifiers());
    view_->NoteInput();
    return consumed;
  }
  // Events other than key presses are passed on untouched.
  return QWidget::eventFilter(watched, event);
}

bool TMainForm::FormCloseQuery() {
  if (RunMode == 3) return true;  // no screen-saver password on this system
  const PublicationSettings& s = Pub.Settings;
  // With no exit password, closing is never blocked.
  if (s.Password.empty()) return true;
  PasswordRequest request;
  request.Password = s.Password;
  request.Title = Pub.Text(L_PWORDTITLE);
  request.Message = Pub.Text(L_PWORDMSG);
  request.Prompt = Pub.Text(L_PWORDPROMPT);
  request.Ok = Pub.Text(L_OK);
  request.Cancel = Pub.Text(L_CANCEL);
  request.ErrorMessage = Pub.Text(L_PWORDERROR);
  request.StayOnTop = s.StayOnTop;
  // Only a right password lets the window close; cancelling keeps it open.
  return Ui().AskPassword(request) == kPasswordRight;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // Once closing has begun, further close events are accepted without asking again or repeating
  // FormClose.
  if (Closing) {
    event->accept();
    return;
  }
  // EndRun sets forceClose_ to skip the password query.
  if (!forceClose_ && !FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
  // The run ends with the main window.
  QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TMainForm::EndRun() {
  // Set before close, so closeEvent skips FormCloseQuery.
  forceClose_ = true;
  close();
}

void TMainForm::ShowFind(const std::string& scope) {
  // No Find dialog opens while shutting down.
  if (Closing) return;
  // The controller is created on first use and reused after that, so it keeps its state between
  // Find commands.
  if (!find_)
    find_ = std::make_unique<FindController>(
        Pub, *view_, nullptr, TheArchive().RunFolderPath(),
        [this](const FindDialogTexts& texts) { return MakeQtFindDialog(texts, this); });
  find_->Show(scope);
}

void TMainForm::CloseFind() {
  // Does nothing if Find was never opened.
  if (find_) find_->Close();
}

void TMainForm::FormClose() {
  // Set first, so ShowFind and the script host's page changes refuse to act during the rest of the
  // shutdown.
  Closing = true;
  // Nothing plays on after the main window: sounds, clips and animations stop.
  StopAllMedia();
  TheServices().Animations->StopAll();
  TheServices().Animations->SetSurface({});
  // The floating windows and Find go with the main window.
  TheServices().Windows->CloseAllWindows();
  CloseFind();
  view_->Close();
  // The change hook is cleared before the variables are, so clearing them does not call into the
  // closed view.
  Variables().OnChanged = nullptr;
  ClearScriptState();
  ClearVars();
  TraceEvent("exit");
}

void TMainForm::FormDestroy() {
  // The destructor calls this, so the guard keeps the teardown to a single run.
  if (destroyed_) return;
  destroyed_ = true;
  // No more key presses are routed to the form.
  qApp->removeEventFilter(this);
  Variables().OnChanged = nullptr;
  RemoveEmbeddedFonts();
  TheObjectRuntimes().Clear();
  Pub.FreePublication();
  ThePictureCache().Clear();
  // The archive is closed last, after everything taken from the publication has been freed.
  TheArchive().Close();
}

}  // namespace folvane
