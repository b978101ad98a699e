#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QTextBrowser;
class QToolButton;

namespace numora {

// Help contexts of the shell's windows.
inline constexpr int kMainHelpContext = 10300;
inline constexpr int kLogPanelHelpContext = 10650;
inline constexpr int kLogToolBarHelpContext = 10550;
inline constexpr int kCommentsHelpContext = 35900;

// A widget's own help context (0: none).
void SetHelpContext(QWidget* w, int context);
// The context of w or of its nearest parent within the same window that has one; 0 if none.
int HelpContextOf(const QWidget* w);

// The topic shown for a context; unknown contexts show the contents page.
QUrl HelpTopicUrl(int context);

// Intercepts help requests (tests): told the context instead of opening the viewer.
using THelpHook = std::function<void(int context)>;
THelpHook SetHelpHook(THelpHook hook);

// Opens the in-program help viewer at the topic of the context.
void ShowHelp(int context);
// Context help, as a press of F1 would give it: the topic of the focused control.
void ContextHelp();

// The help viewer: a browser over the help topics shipped in the program.
class THelpViewerForm : public QWidget {
  Q_OBJECT
 public:
  explicit THelpViewerForm(QWidget* parent = nullptr);
  void ShowContext(int context);
  int Context() const { return fContext; }

  QTextBrowser* Browser = nullptr;
  QToolButton* BackBtn = nullptr;
  QToolButton* ForwardBtn = nullptr;
  QToolButton* ContentsBtn = nullptr;

 private:
  int fContext = 0;
};

// The viewer now open, if any.
THelpViewerForm* HelpViewer();

// Sends F1 anywhere to the help of the focused control; installed once per window that
// owns it.
class THelpKeyFilter : public QObject {
  Q_OBJECT
 public:
  explicit THelpKeyFilter(QObject* parent = nullptr);
  ~THelpKeyFilter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace numora
