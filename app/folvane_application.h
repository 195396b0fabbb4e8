// The run's application object. An exception that escapes an event handler (a paint, a click, a
// timer) would end the program through std::terminate; here it is reported the way the player
// reports an operation's failure, and the program goes on.
#pragma once

#include <QApplication>

namespace folvane {

class FolvaneApplication : public QApplication {
 public:
  FolvaneApplication(int& argc, char** argv) : QApplication(argc, argv) {}
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace folvane
