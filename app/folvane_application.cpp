#include "app/folvane_application.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/ui_services.h"
#include "store/io_errors.h"

namespace folvane {

namespace {

// The message itself may fail to show when memory is short: then the standard error has it.
template <class F>
void Report(F&& show, const char* text) {
  try {
    show();
  } catch (...) {
    std::fprintf(stderr, "folvane: %s\n", text);
  }
}

}  // namespace

bool FolvaneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    Report([] { ShowErrorMessage(IoErrorText(kErrNoMemory)); }, "Not enough memory!");
  } catch (const std::exception& e) {
    Report([&e] { ShowException(e); }, e.what());
  }
  return false;
}

}  // namespace folvane
