#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

namespace numora {

// The shared tool-tip component: rich-text tool tips with the program's delays, colours and
// font, shown only while hints are switched on.
class TOrvHintCtrl : public QObject {
  Q_OBJECT
 public:
  explicit TOrvHintCtrl(QObject* parent = nullptr);
  ~TOrvHintCtrl() override;

  bool ShowHints() const { return fShowHints; }
  void SetShowHints(bool value);
  // Milliseconds: before a tool tip shows, how long it stays, and before the next one shows
  // while one is up.
  void SetDelays(int pause, int hidePause, int shortPause);
  int Pause() const;
  int HidePause() const { return fHidePause; }
  int ShortPause() const;
  void SetColors(const QColor& background, const QColor& text);
  void SetHintFont(const QString& name, int pointSize);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool fShowHints = true;
  int fHidePause = 5000;
};

}  // namespace numora
