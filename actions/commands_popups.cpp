// Balloons, sticky notes and popup pictures: the commands hand their arguments to the popup
// service and wait there until the popup is dismissed.
#include "actions/command_call.h"
#include "actions/command_handlers.h"
#include "model/publication.h"
#include "platform/services.h"
#include "platform/trace.h"

namespace folvane {

namespace {

// The caller picks the key of the subject field, "text" for balloons and notes, "file" for
// pictures.
void TracePopup(const char* kind, const char* subject, const std::string& value, int result) {
  TraceEvent("popup", {{"kind", kind}, {subject, value}, {"result", result}});
}

}  // namespace

void CmdBalloon(const CommandCall& call) {
  PopupRequest request;
  request.kind = PopupKind::Balloon;
  request.text = ReplaceBarsWithBreaks(call.Arg(1));
  // ShowPopup runs first, as an argument, and waits until the balloon is dismissed; the trace then
  // records the text as written, with its bars, and the result.
  TracePopup("balloon", "text", call.Arg(1), TheServices().Popups->ShowPopup(request));
}

void CmdStickyNote(const CommandCall& call) {
  PopupRequest request;
  request.kind = PopupKind::Note;
  request.x = ScriptToInt(call.Arg(1));
  request.y = ScriptToInt(call.Arg(2));
  request.text = ReplaceBarsWithBreaks(call.Arg(3));
  // The display time is argument 4, read as a number like the position.
  request.displayMs = ScriptToInt(call.Arg(4));
  TracePopup("note", "text", call.Arg(3), TheServices().Popups->ShowPopup(request));
}

void CmdPopupImage(const CommandCall& call) {
  PopupRequest request;
  request.kind = PopupKind::Image;
  request.x = ScriptToInt(call.Arg(1));
  request.y = ScriptToInt(call.Arg(2));
  request.file = call.Arg(3);
  request.displayMs = ScriptToInt(call.Arg(4));
  request.effect = call.Arg(5);
  request.effectParam = ScriptToInt(call.Arg(6));
  const int result = TheServices().Popups->ShowPopup(request);
  // A picture that fails to load is a script error naming the file, and no popup record goes to
  // the trace.
  if (result == kPopupNoPicture) {
    call.Error("\"" + call.Arg(3) + "\"\r\rUnable to load image file!");
    return;
  }
  TracePopup("image", "file", call.Arg(3), result);
}

}  // namespace folvane
