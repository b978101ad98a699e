#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;
class QTextBrowser;
class QToolBar;
class QToolButton;

namespace numora {

class TOrvCheckBox;
class TOrvFontComboBox;
class TOrvIntSpinEdit;

inline constexpr int kFileViewerHelpContext = 60100;
inline constexpr int kFileViewerWrapHelpContext = 60120;
inline constexpr int kFileViewerFontHelpContext = 60130;

// Shows a text file shipped with the program (the readme, what's new) under a title. Web and
// e-mail addresses in the text are links; only http, https and mailto addresses are opened.
class TFileViewerForm : public QWidget {
  Q_OBJECT
 public:
  explicit TFileViewerForm(QWidget* parent = nullptr);

  // Shows the file under the title (which may hold <b> and <br>). A missing file changes
  // nothing: the viewer stays as it was, untitled when new. The file is read as UTF-8, a byte
  // that is not UTF-8 showing as a replacement character; a file that exists but cannot be
  // read raises an error.
  void AssignFile(const QString& Filename, const QString& Title);

  void WordWrapCBClick();
  void FontCBChange();
  void FontSizeCBChange();
  void HelpBtnClick();
  // Opens a clicked address with the desktop's handler when it is http, https or mailto;
  // false for anything else, which is not opened.
  bool TextMemoLinkClick(const QUrl& url);

  QWidget* CaptionPanel = nullptr;
  QLabel* FileCaption = nullptr;
  QToolBar* DlgTB = nullptr;
  TOrvCheckBox* WordWrapCB = nullptr;
  TOrvFontComboBox* FontCB = nullptr;
  TOrvIntSpinEdit* FontSizeCB = nullptr;
  QToolButton* HelpBtn = nullptr;
  QTextBrowser* TextMemo = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
  void CreateToolBar();
  void ShowText(const QString& text);
};

}  // namespace numora
