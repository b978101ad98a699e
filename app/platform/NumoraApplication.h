#pragma once

#include <QApplication>

namespace numora {

// The application object: an exception escaping an event handler is shown in the standard
// error box with its message, and the program goes on.
class NumoraApplication : public QApplication {
  Q_OBJECT
 public:
  NumoraApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace numora
