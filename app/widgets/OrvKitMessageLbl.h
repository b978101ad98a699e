#pragma once

#include <QLabel>

namespace numora {

// A line of a page that shows a message: a refusal, a result, a folder. A screen reader hears
// the message when it appears and reads it when the line has the focus; the line is a tab
// stop, and can be selected and copied, only while it shows something.
class TOrvMessageLbl : public QLabel {
  Q_OBJECT

 public:
  explicit TOrvMessageLbl(QWidget* parent = nullptr);

  // Read before the message, as a caption beside it would be ("Configuration Data is stored
  // at:").
  QString Caption() const { return fCaption; }
  void SetCaption(const QString& caption);
  // Shows the message (empty clears the line) and announces a new one.
  void SetMessage(const QString& message);
  QString Message() const { return text(); }
  // What a screen reader reads: the caption, then the message.
  QString SpokenText() const;
  // Hidden while empty (a warning line), or kept in place (a result line).
  void SetHideWhenEmpty(bool value);

 private:
  QString fCaption;
  bool fHideWhenEmpty = false;
};

}  // namespace numora
