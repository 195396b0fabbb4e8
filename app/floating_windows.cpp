/*
 * Keeps a list of open floating windows as WinRec records, opens text and picture windows, and
 * brings an existing window forward instead of opening a duplicate. Records match by the
 * upper-cased file-name part plus a key: text windows use a key from width and wrap, pictures use
 * 0. The list is kept in step along two paths. A window closed by the reader, or destroyed, calls
 * Forget through OnGone. Close, used by the commands, erases the record itself and then calls
 * Dismiss, which calls nothing back. Owner and Directory are hooks that default to the main form
 * and the run folder of Source or the archive.
 */
#include "app/floating_windows.h"

#include <QGuiApplication>
#include <QPointer>
#include <algorithm>

#include "actions/interpreter.h"
#include "app/floating_window_form.h"
#include "app/main_form.h"
#include "imaging/picture_cache.h"
#include "page/picture_drawing.h"
#include "platform/canvas.h"
#include "platform/colors.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"
#include "store/archive.h"
#include "store/host_path.h"
#include "text/floating_window_metrics.h"

namespace folvane {

namespace {

// A text window keeps room for both scroll bars' arrows.
constexpr int kMinTextClientSide = 2 * kFloatingScrollBarWidth;
// Eight inversions, an even count, leave the text as it started, with 50 ms between them.
constexpr int kFlashes = 8, kFlashPauseMs = 50;

std::string NamePart(const std::string& file) {
  // Matching uses only what FileNamePart returns, upper-cased, so letter case does not matter.
  return UpperAnsi(FileNamePart(file));
}

void TraceWindow(const char* action, const TFloatingWindowForm& form, const WinRec& record) {
  const char* kind = form.Kind() == TFloatingWindowForm::kTextWindow ? "text" : "image";
  TraceEvent("window",
             {{"action", action}, {"kind", kind}, {"file", record.File}, {"title", record.Title}});
}

void Raise(TFloatingWindowForm& form) {
  if (form.isMinimized()) form.showNormal();
  // Without a window system there is nothing to bring forward (and Qt would say so each time).
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) form.raise();
  form.activateWindow();
}

}  // namespace

FloatingWindows::FloatingWindows() {
  Owner = [] { return static_cast<QWidget*>(MainForm()); };
  Directory = [this] { return Source ? Source->RunFolderPath() : TheArchive().RunFolderPath(); };
}

FloatingWindows::~FloatingWindows() {
  CloseAllWindows();
}

WinRec* FloatingWindows::FindWindow(const std::string& file, int32_t key) {
  const std::string name = NamePart(file);
  for (WinRec& record : windows_)
    if (NamePart(record.FileName) == name && (key == -1 || record.Key == key)) return &record;
  return nullptr;
}

void FloatingWindows::OpenTextWindow(const TextWindowRequest& request) {
  // The same file opened with a different width or wrap gets another key, and so a separate
  // window.
  const int32_t key = TextWindowKey(request.width, request.wrap);
  if (WinRec* open = FindWindow(request.file, key)) {
    Raise(*open->Window);
    return;
  }
  const TextFontSetting& font = TextFont();
  auto view = std::make_unique<FloatingTextView>();
  FloatingTextSource source{request.file,
                            request.width,
                            request.wrap,
                            FontSpec::FromPointSize(font.Name, font.Size, font.Style),
                            Directory ? Directory() : std::string(),
                            Source};
  // A text that cannot be laid out, or has no line, shows nothing and says nothing.
  if (!view->Open(source)) return;
  // These are read before the view is moved into the form.
  const Size client = view->FittingClientSize(request.width, request.height);
  const std::string laidOut = view->LaidOutFile();
  auto* form = new TFloatingWindowForm(Owner ? Owner() : nullptr, request.title, std::move(view));
  Show(form, WinRec{laidOut, UpperAnsi(request.file), form, key, request.file, request.title},
       request.x, request.y, client);
}

void FloatingWindows::OpenImageWindow(const std::string& title, int32_t x, int32_t y,
                                      const std::string& file) {
  if (WinRec* open = FindWindow(file, 0)) {
    Raise(*open->Window);
    return;
  }
  const Archive& archive = Source ? *Source : TheArchive();
  int32_t width = 0, height = 0;
  // A picture with no size, or a size that is not positive, opens nothing and says nothing.
  if (!archive.GetEntryPictureSize(file, width, height) || width <= 0 || height <= 0) return;
  // The window is no larger than the screen: neither is the surface it shows.
  const Size screen = TheServices().System->ScreenSize();
  // Each side is clamped to the screen: 3000x500 on a 1920x1080 screen gives 1920x500. The
  // std::max(1, ...) keeps clamp's upper bound at least 1 when the screen reports 0.
  const Size client{std::clamp(width, 1, std::max(1, screen.cx)),
                    std::clamp(height, 1, std::max(1, screen.cy))};
  QImage surface(client.cx, client.cy, QImage::Format_RGB32);
  const Rgb face = SystemColorRgb(kColorBtnFace);
  surface.fill(QColor(face.r, face.g, face.b));
  const CachedPicture cached = ThePictureCache().GetPicture(file, nullptr, false);
  // A missing picture still opens a window, showing only the button-face colour.
  if (cached.Found && cached.Image && !cached.Image->IsEmpty()) {
    Canvas canvas(surface);
    DrawPictureImage(canvas, *cached.Image,
                     Rect::FromSize(0, 0, cached.Image->Width(), cached.Image->Height()));
  }
  auto* form = new TFloatingWindowForm(Owner ? Owner() : nullptr, title, std::move(surface));
  Show(form, WinRec{{}, UpperAnsi(file), form, 0, file, title}, x, y, client);
}

void FloatingWindows::Show(TFloatingWindowForm* form, WinRec record, int32_t x, int32_t y,
                           Size client) {
  const Size screen = TheServices().System->ScreenSize();
  const int minimum = form->Kind() == TFloatingWindowForm::kTextWindow ? kMinTextClientSide : 1;
  // The outer size is limited to the screen; the client is the outer size less the frame.
  const int outerWidth = std::min(std::max(client.cx, minimum) + kFloatingFrameWidth, screen.cx);
  const int outerHeight = std::min(std::max(client.cy, minimum) + kFloatingFrameHeight, screen.cy);
  const int width = std::max(1, outerWidth - kFloatingFrameWidth);
  const int height = std::max(1, outerHeight - kFloatingFrameHeight);
  const Point page = TheServices().Screen->PageToScreen({x == -1 ? 0 : x, y == -1 ? 0 : y});
  // -1 centres that axis on the screen: an outer width of 400 on a 1920-wide screen gives left
  // 760. Otherwise the page coordinate is mapped to the screen through PageToScreen.
  const int left = x == -1 ? (screen.cx - outerWidth) / 2 : page.x;
  const int top = y == -1 ? (screen.cy - outerHeight) / 2 : page.y;
  form->resize(width, height);
  form->move(left, top);
  // The record must be in windows_ before show, so that Forget can find it if the window goes at
  // once.
  form->OnGone = [this](TFloatingWindowForm& gone) { Forget(gone); };
  windows_.push_front(std::move(record));
  form->show();
  TraceWindow("open", *form, windows_.front());
}

void FloatingWindows::Forget(TFloatingWindowForm& form) {
  for (auto it = windows_.begin(); it != windows_.end(); ++it) {
    // A window without a record is ignored.
    if (it->Window != &form) continue;
    TraceWindow("close", form, *it);
    windows_.erase(it);
    return;
  }
}

// The record is detached from its window before the window closes.
void FloatingWindows::Close(std::list<WinRec>::iterator record) {
  TFloatingWindowForm* form = record->Window;
  // The record is moved out and erased before Dismiss, so the trace uses the detached copy.
  const WinRec detached = std::move(*record);
  windows_.erase(record);
  TraceWindow("close", *form, detached);
  form->Dismiss();
}

void FloatingWindows::CloseWindowsOf(const std::string& name) {
  const std::string wanted = NamePart(name);
  for (auto it = windows_.begin(); it != windows_.end();) {
    // next is taken first because erasing it in Close invalidates it.
    auto next = std::next(it);
    if (NamePart(it->FileName) == wanted) Close(it);
    it = next;
  }
}

void FloatingWindows::CloseAllWindows() {
  while (!windows_.empty()) Close(windows_.begin());
}

void FloatingWindows::ShowFind(const std::string& scope) {
  // Without a hook set, these do nothing.
  if (OnShowFind) OnShowFind(scope);
}

void FloatingWindows::CloseFind() {
  if (OnCloseFind) OnCloseFind();
}

std::optional<FontSpec> FloatingWindows::TextWindowFont(const std::string& file, int32_t key) {
  const WinRec* record = FindWindow(file, key);
  // Returns nullopt both when no window matches and when the match is a picture window.
  if (!record || !record->Window->View()) return std::nullopt;
  return record->Window->View()->Font();
}

bool FloatingWindows::ShowTextWindowLine(const std::string& file, int32_t key, int32_t line,
                                         int lineHeight) {
  const WinRec* record = FindWindow(file, key);
  if (!record || !record->Window->View()) return false;
  // WaitHandlingEvents processes events, so the reader may close the window between flashes. The
  // QPointer becomes null once the form is deleted, and the loop checks it before and after each
  // pause.
  QPointer<TFloatingWindowForm> form = record->Window;
  const Rect shown = form->View()->ShowLine(line, lineHeight);
  // An even count of inversions leaves the text as it was; the reader may close the window
  // meanwhile.
  for (int n = 0; n < kFlashes && form && form->isVisible(); ++n) {
    if (n > 0) TheServices().Waiter->WaitHandlingEvents(kFlashPauseMs);
    if (!form || !form->isVisible()) break;
    form->View()->Invert(shown);
    form->repaint();
  }
  return true;
}

}  // namespace folvane
