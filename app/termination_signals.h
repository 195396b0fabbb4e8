// SIGTERM, SIGINT and SIGHUP end a run the orderly way: the handler only writes the signal's
// number to a pipe; the event loop reads it and asks the main window to close without the exit
// password, so that the shutdown (the extraction clean-up included) runs as after any close.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace folvane {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // onSignal runs on the event loop with the signal's number. Needs the application object.
  explicit TerminationSignals(std::function<void(int)> onSignal);
  // Gives the signals back to the system.
  ~TerminationSignals() override;

  // The first signal that arrived (0 when none did).
  int Received() const { return received_; }
  // Whether a signal has arrived, even while the event loop is not running (safe anywhere).
  static bool Arrived();

 private:
  void Read();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
  int received_ = 0;
};

}  // namespace folvane
