/*
 * Turns termination signals into a callback on the Qt event loop through a non-blocking pipe: the
 * handler writes the signal's number, and a socket notifier on the read end calls Read, which
 * hands the first signal to onSignal.
 */
#include "app/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace folvane {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_arrived = 0;

void WriteSignal(int signal) {
  // errno is saved and restored because write inside a handler may change it under the interrupted
  // code.
  const int saved = errno;
  g_arrived = signal;
  const unsigned char byte = static_cast<unsigned char>(signal);
  // A full pipe already holds a signal to act on.
  [[maybe_unused]] ssize_t n = write(g_pipe[1], &byte, 1);
  errno = saved;
}

void SetHandlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  // If the pipe cannot be made, no handler is installed and the signals keep their default action.
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Read(); });
  SetHandlers(WriteSignal);
}

TerminationSignals::~TerminationSignals() {
  if (g_pipe[0] < 0) return;
  SetHandlers(SIG_DFL);
  delete notifier_;
  close(g_pipe[0]);
  close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

bool TerminationSignals::Arrived() {
  return g_arrived != 0;
}

void TerminationSignals::Read() {
  unsigned char byte = 0;
  // The pipe is non-blocking, so the loop drains every byte written and stops once it is empty.
  while (read(g_pipe[0], &byte, 1) == 1) {
    if (received_ != 0) continue;
    received_ = byte;
    // A second signal ends the player at once, should the orderly way hang.
    SetHandlers(SIG_DFL);
    if (onSignal_) onSignal_(received_);
  }
}

}  // namespace folvane
