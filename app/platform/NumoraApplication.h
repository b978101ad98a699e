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

 protected:
  bool event(QEvent* event) override;

 private:
  // Some dark desktop palettes put light text on a light selection colour: the selection's
  // text is made readable, whatever palette the desktop hands over.
  void KeepSelectionReadable();
};

}  // namespace numora
