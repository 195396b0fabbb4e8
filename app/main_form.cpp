#include "app/main_form.h"

#include "app/window_layout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "actions/interpreter.h"
#include "actions/script_host.h"
#include "actions/variables.h"
#include "imaging/embedded_fonts.h"
#include "imaging/palette.h"
#include "imaging/picture_cache.h"
#include "page/object_runtime.h"
#include "page/page_renderer.h"
#include "page/transitions.h"
#include "platform/clock.h"
#include "platform/colors.h"
#include "platform/qt/cursor_file.h"
#include "platform/qt/folvane_edit.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "platform/ui_services.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/file_utils.h"
#include "store/host_path.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

TMainForm* g_mainForm = nullptr;

QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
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
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->installEventFilter(form);
}

void WorkArea::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  bool black = form_->Pub.Settings.FullScreen || form_->FirstPaintPending;
  QColor background = black ? QColor(Qt::black) : ToQColor(SystemColorRgb(kColorBtnFace));
  QRect page(form_->PageOrigin(), form_->BackBuffer.size());
  // The window background in four bands around the page surface, then the page itself.
  QRegion bands = QRegion(viewport()->rect()) - QRegion(page);
  for (const QRect& r : bands) painter.fillRect(r, background);
  if (form_->CurrentPage && !form_->BackBuffer.isNull())
    painter.drawImage(page.topLeft(), form_->BackBuffer);
  else
    painter.fillRect(page, background);
  if (form_->FirstPaintPending)
    QTimer::singleShot(0, form_, [form = form_] { form->ShowFirstPage(); });
  (void)event;
}

void WorkArea::scrollContentsBy(int, int) {
  viewport()->update();
  form_->PlaceEditControl();
}

void WorkArea::mousePressEvent(QMouseEvent* event) {
  form_->OnMouseDown(event->button(), event->position().toPoint());
}

void WorkArea::mouseMoveEvent(QMouseEvent* event) {
  form_->OnMouseMove(event->position().toPoint());
}

void WorkArea::mouseReleaseEvent(QMouseEvent* event) {
  form_->OnMouseUp(event->button(), event->position().toPoint());
}

void WorkArea::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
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
  g_mainForm = this;
  setWindowTitle(" ");
  Work = new WorkArea(this);
  setFocusPolicy(Qt::StrongFocus);
  Edit = new TFolvaneEdit(Work->viewport());
  Edit->hide();
  Timer.setInterval(1000);
  connect(&Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
  connect(&barRepeat_, &QTimer::timeout, this, [this] { RepeatScrollBar(); });
}

TMainForm::~TMainForm() {
  FormDestroy();
  if (g_mainForm == this) g_mainForm = nullptr;
}

bool TMainForm::FormCreate() {
  FirstPaintPending = true;
  SetProgramPath(ProgramPath);
  ProgramPath = folvane::ProgramPath();
  qApp->installEventFilter(this);
  Variables().OnChanged = [this](const std::string& name) { OnVariableChanged(name); };
  TempDir = TempDirectory(ProgramDir());
  AutoReturnArmed = true;
  Pub.MasterPage.Name = kMasterPageName;

  int code = TheArchive().Open(ProgramPath);
  bool noPages = false;
  if (code == 0 && !LoadPublication()) {
    noPages = Pub.Pages.empty() && Pub.StartPage == nullptr && lastLoadError_ == kErrNoPages;
    code = kErrDiskRead;
  }
  if (noPages) {
    ShowErrorMessage("This publication has no page to show.");
    return false;
  }
  if (code != 0) {
    ShowErrorMessage("Unable to access resource data.\r\r" + IoErrorText(code));
    return false;
  }
  SetCursors();
  return true;
}

bool TMainForm::LoadPublication() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  LoadOptions options;
  options.RunMode = RunMode;
  GlobalPaletteEntries(options.InitialPalette);
  options.Switches.args = Switches;
  options.OnTitle = [this](const std::string& title) {
    setWindowTitle(QString::fromStdString(Cp1252ToUtf8(title)));
    SetApplicationTitle(title);
  };
  lastLoadError_ = LoadPublicationFile(TheArchive(), Pub, options);
  QApplication::restoreOverrideCursor();
  if (lastLoadError_ == kErrNoPages) return false;
  if (lastLoadError_ != 0) {
    ShowErrorMessage(IoErrorText(lastLoadError_));
    return false;
  }
  const PublicationSettings& s = Pub.Settings;
  if (Pub.StartPage) ApplyPalette(Pub.StartPage->Palette, static_cast<uint32_t>(s.ScreenColors));
  // The Windows directory does not exist here: its variable reads "Error".
  TheArchive().ResolveExtractionDirectory(s.ExtractOp, s.ExtractDir, "Error", TempDir);
  CurrentPage = nullptr;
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
    if ((r.Result == 1 || r.Result == 2) && LoadCursorFile(r.Path, loaded))
      ApplicationCursor = loaded;
  }
  if (!s.HotspotCursor.empty()) {
    ExtractResult r = TheArchive().ExtractEntry(s.HotspotCursor);
    if ((r.Result == 1 || r.Result == 2) && LoadCursorFile(r.Path, loaded)) HotspotCursor = loaded;
  }
  Work->viewport()->setCursor(ApplicationCursor);
}

void TMainForm::SizeWindow(int width, int height) {
  const PublicationSettings& s = Pub.Settings;
  PageSize = ClampedPageSize(width, height);
  BackBuffer = QImage(PageSize, QImage::Format_RGB32);
  BackBuffer.fill(Qt::black);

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
  setWindowFlags(flags);
  if (!layout.frameless && s.Frame == WindowFrame::Fixed) {
    setFixedSize(layout.client);
  } else {
    setMinimumSize(1, 1);
    // A framed window may be made larger than the screen.
    setMaximumSize(layout.frameless ? layout.client : QSize(5000, 5000));
    resize(layout.client);
  }
  move(layout.position);
  Work->setGeometry(QRect(QPoint(0, 0), layout.client));

  ClearScriptState();
  previousRefresh_ = Now();
  InitObjectStates(Pub,
                   [](const std::string& name, const std::string& value) { SetVar(name, value); });
  Timer.start();
}

QPoint TMainForm::PageOrigin() const {
  return PageSurfacePos -
         QPoint(Work->horizontalScrollBar()->value(), Work->verticalScrollBar()->value());
}

void TMainForm::ShowFirstPage() {
  if (!FirstPaintPending) return;
  FirstPaintPending = false;
  // Through the page change, so that the start page's script runs.
  InstalledScriptHost().ShowPage(Pub.StartPage);
}

void TMainForm::ShowPage(Page_Rec* page) {
  if (!page) return;
  // A press, a scroll-bar drag and the focus of the page being left end with it (a page change
  // has already taken the focus away with its mark; the new page is drawn without one).
  ResetPress();
  if (Editing) HideEditControl();
  FocusedObject = nullptr;
  CurrentPage = page;
  TraceEvent("page", {{"name", page->Name}, {"number", page->Number}});
  PageRenderer::ApplyPagePalette(*page, Pub.Settings.ScreenColors);
  if (page->PageEffect == 0 || !RunPageTransition(*page)) RepaintPage();
  NoteInput();
}

bool TMainForm::RunPageTransition(const Page_Rec& page) {
  if (BackBuffer.isNull()) return false;
  PrepareRenderer();
  QImage image = Renderer->RenderPageOffscreen();
  Canvas surface(BackBuffer);
  // Each step is pushed to the screen at once: the effect's waits handle no events.
  struct RepaintingScreen : NullScreen {
    TMainForm& form;
    explicit RepaintingScreen(TMainForm& f) : form(f) {}
    void PresentNow(const Rect& r) override {
      if (form.isVisible())
        form.Work->viewport()->repaint(
            QRect(r.left, r.top, r.Width(), r.Height()).translated(form.PageOrigin()));
    }
  } screen(*this);
  ScreenTransitionWaiter waiter(screen, *TheServices().Waiter);
  Rect pageRect{0, 0, BackBuffer.width(), BackBuffer.height()};
  if (!RunTransition(surface, pageRect, image, page.EffectSpeed, page.PageEffect, waiter))
    return false;
  UpdateScreen();
  return true;
}

void TMainForm::RepaintPage() {
  PrepareRenderer();
  if (!BackBuffer.isNull()) {
    Canvas surface(BackBuffer);
    Renderer->DrawPageBackground(surface, 0, 0, false, BackBuffer.height(), BackBuffer.width());
    Renderer->DrawPage(surface, 0, 0, true);
  }
  UpdateScreen();
}

void TMainForm::PrepareRenderer() {
  if (!Renderer) {
    PageRenderContext context;
    context.UpdateScreen = [this](const Rect& r) {
      UpdateScreen(QRect(r.left, r.top, r.Width(), r.Height()));
    };
    context.DrawFocusMark = [this](Canvas& surface, int originX, int originY) {
      if (FocusedObject && !Editing && IsOnCurrentPage(*FocusedObject))
        DrawFocusMark(surface, originX, originY, *FocusedObject);
    };
    context.OnObjectScroll = [this](TFolvaneScrollBar& bar) { OnScroll(bar); };
    Renderer = std::make_unique<PageRenderer>(std::move(context));
    ThePictureCache().Settings().CompressImages = Pub.Settings.CompressImages;
  }
  PageRenderContext& context = Renderer->Context();
  context.MasterPage = &Pub.MasterPage;
  context.CurrentPage = CurrentPage;
  context.PageWidth = PageSize.width();
  context.PageHeight = PageSize.height();
  context.Surface = &BackBuffer;
}

void TMainForm::UpdateScreen(const QRect& pageRect) {
  Work->viewport()->update(pageRect.translated(PageOrigin()));
}

void TMainForm::UpdateScreen() {
  Work->viewport()->update();
}

void TMainForm::NoteInput() {
  if (Pub.Settings.AutoReturn) LastInputTick = TickCount();
}

void TMainForm::TimerTimer() {
  OnVariableChanged(std::string());
  const PublicationSettings& s = Pub.Settings;
  if (AutoReturnArmed && s.AutoReturn && s.ReturnTime > 0 && !s.ReturnAction.empty() &&
      static_cast<int64_t>(TickCount()) >=
          static_cast<int64_t>(s.ReturnTime) * 60000 + static_cast<int64_t>(LastInputTick)) {
    RunActionScript(s.ReturnAction);
  }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // The filter sees a key once for every widget it is offered to; act on its first receiver:
    // the focus widget, or the window itself when nothing has the focus.
    QWidget* first = QApplication::focusWidget();
    if (!first) first = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    if (watched != first) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    bool consumed = false;
    if (first->window() == this) consumed = HandleKey(key->key(), key->modifiers());
    NoteInput();
    return consumed;
  }
  return QWidget::eventFilter(watched, event);
}

bool TMainForm::FormCloseQuery() {
  if (RunMode == 3) return true;  // no screen-saver password on this system
  const PublicationSettings& s = Pub.Settings;
  if (s.Password.empty()) return true;
  PasswordRequest request;
  request.Password = s.Password;
  request.Title = s.Language[L_PWORDTITLE];
  request.Message = s.Language[L_PWORDMSG];
  request.Prompt = s.Language[L_PWORDPROMPT];
  request.Ok = s.Language[L_OK];
  request.Cancel = s.Language[L_CANCEL];
  request.ErrorMessage = s.Language[L_PWORDERROR];
  request.StayOnTop = s.StayOnTop;
  return Ui().AskPassword(request) == kPasswordRight;
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (Closing) {
    event->accept();
    return;
  }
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
  forceClose_ = true;
  close();
}

void TMainForm::FormClose() {
  Closing = true;
  Timer.stop();
  barRepeat_.stop();
  Variables().OnChanged = nullptr;
  ClearScriptState();
  ClearVars();
  TraceEvent("exit");
}

void TMainForm::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  qApp->removeEventFilter(this);
  Variables().OnChanged = nullptr;
  RemoveEmbeddedFonts();
  TheObjectRuntimes().Clear();
  Pub.FreePublication();
  ThePictureCache().Clear();
  TheArchive().Close();
}

}  // namespace folvane
