/*
 * Routes each dialog, popup menu and password request first to an answer queued by automation,
 * then to the wrapped service unless the run is headless, and otherwise to a default of 0 or a
 * cancel. Out-of-range answers become 0 before use, and every outcome, including the defaults, is
 * written to the trace once.
 */
#include "platform/automated_ui.h"

#include <cstdio>
#include <string_view>

#include "platform/automation_queues.h"
#include "platform/button_captions.h"
#include "platform/services.h"
#include "platform/trace.h"
#include "store/ansi_text.h"

namespace folvane {

namespace {

// The message on one line, as the standard error shows it.
void PrintError(const std::string& message) {
  // Converts to UTF-8, shortens each "\r\r" to one '\r', then turns '\r' and '|' into spaces so
  // the message prints on one line: "A\r\rB" becomes "A B".
  std::string text = Cp1252ToUtf8(message);
  for (size_t at; (at = text.find("\r\r")) != std::string::npos;) text.erase(at, 1);
  for (char& c : text)
    if (c == '\r' || c == '|') c = ' ';
  std::fprintf(stderr, "folvane: %s\n", text.c_str());
}

void TracePasswordDialog(const PasswordRequest& request, int result) {
  TraceEvent("dialog", {{"kind", "password"},
                        {"title", request.Title},
                        {"message", request.Message},
                        {"buttons", std::vector<std::string>{request.Ok, request.Cancel}},
                        {"result", result}});
}

}  // namespace

int AutomatedUi::ShowQueryDialog(const std::string& title, const std::string& message,
                                 const std::string& buttons, const char* kind) {
  AutomationQueues& q = Automation();
  if (q.Headless && kind && std::string_view(kind) == "error") PrintError(message);
  const std::vector<std::string> captions = SplitButtonCaptions(buttons);
  int result = 0;
  // A queued answer is taken even when a real dialog could be shown; it must lie in 0..count, so
  // with two buttons an answer of 3 becomes 0.
  if (std::optional<int> answer = AutomationQueues::Take(q.Answers)) {
    const int count = static_cast<int>(captions.size());
    result = *answer >= 0 && *answer <= count ? *answer : 0;
  } else if (!q.Headless) {
    result = shown_.ShowQueryDialog(title, message, buttons, kind);
  }
  TraceEvent("dialog", {{"kind", kind ? kind : "message"},
                        {"title", title},
                        {"message", message},
                        {"buttons", captions},
                        {"result", result}});
  return result;
}

int AutomatedUi::ShowPopupMenu(int screenX, int screenY, const std::vector<std::string>& items) {
  AutomationQueues& q = Automation();
  int choice = 0;
  if (std::optional<int> queued = AutomationQueues::Take(q.Menus)) {
    choice = *queued;
  } else if (!q.Headless) {
    choice = shown_.ShowPopupMenu(screenX, screenY, items);
  }
  // Clamps queued and shown choices alike: with three items, 4 or -1 become 0.
  if (choice < 0 || choice > static_cast<int64_t>(items.size())) choice = 0;
  TraceEvent("menu", {{"items", items}, {"result", choice}});
  return choice;
}

int AutomatedUi::AskPassword(const PasswordRequest& request) {
  AutomationQueues& q = Automation();
  if (std::optional<std::optional<std::string>> queued = AutomationQueues::Take(q.Passwords)) {
    // A queued Cancel (no text) or an empty text skips this and ends in the cancelled result
    // below.
    if (*queued && !(*queued)->empty()) return AnswerQueuedPassword(request, **queued);
  } else if (!q.Headless) {
    // The dialog is traced as it closes: a wrong password's error message follows it.
    bool traced = false;
    PasswordRequest shown = request;
    // Tracing as the dialog closes orders the event before whatever the wrapped dialog shows
    // afterwards; traced keeps it from being written again below and still covers a dialog that
    // never calls OnClosed.
    shown.OnClosed = [&](int result) {
      if (request.OnClosed) request.OnClosed(result);
      TracePasswordDialog(request, result);
      traced = true;
    };
    const int result = shown_.AskPassword(shown);
    if (!traced) TracePasswordDialog(request, result);
    return result;
  }
  TracePasswordDialog(request, kPasswordCancelled);
  return kPasswordCancelled;
}

int AutomatedUi::AnswerQueuedPassword(const PasswordRequest& request, const std::string& typed) {
  // A wrong password's error goes through ShowQueryDialog, so it consumes a queued answer and,
  // headless, prints to the standard error.
  if (!EqualsIgnoreCase(typed, request.Password)) {
    TracePasswordDialog(request, kPasswordWrong);
    ShowQueryDialog(request.Title, request.ErrorMessage, request.Ok, "error");
    return kPasswordWrong;
  }
  // The dialog would show its opened lock for a moment; the run keeps that pause.
  TheServices().Waiter->WaitHandlingEvents(kPasswordAcceptedPauseMs);
  TracePasswordDialog(request, kPasswordRight);
  return kPasswordRight;
}

void AutomatedUi::Beep() {
  TraceEvent("beep");
  shown_.Beep();
}

}  // namespace folvane
