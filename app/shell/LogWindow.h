#pragma once

// TDoCalcsForm: the calculation log window that hosts each calculation page.

#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "app/shell/PageRegistry.h"

class QLabel;
class QListWidget;
class QMenu;
class QAction;
class QStackedWidget;
class QToolBar;
class QToolButton;

namespace numora {

class Error;
class CalcPage;
class TLogFileKeeper;

// The calculation log window: the page host above, the log list and its tool bar below.
class TDoCalcsForm : public QWidget {
  Q_OBJECT
 public:
  explicit TDoCalcsForm(QWidget* parent = nullptr);
  ~TDoCalcsForm() override;

  // Makes module vCalcMode the active page, building the page the first time it is shown.
  void ChooseCalculator(TModule vCalcMode);
  void UpdatePreferences();
  void UpdateSettings();
  void HideLogUpdate(bool down);
  void Process() {}
  void AddToLog(const QString& line);
  // Several entries at once, kept in the file by one write (a comment block).
  void AddLinesToLog(const QStringList& lines);
  void FormResize();

  void LogBtnClick();
  void ClearLogBtnClick();
  // Brings back the entries the last Clear removed, before any logged since.
  void UndoClearLog();
  bool CanUndoClear() const { return fCanUndoClear; }
  void CopyLogBtnClick();
  void SaveLogBtnClick();
  void LogCommentsBtnClick();
  // The log as a report: its preview (which prints), and a PDF file.
  void PrintLogBtnClick();
  void PdfLogBtnClick();
  void HideLog1Click();

  // The log's entries, oldest first.
  QStringList Entries() const;
  // The module on show; none before the window is first shown.
  std::optional<TModule> ActiveModule() const { return fActive; }
  // The page of a module once it has been shown, else null.
  CalcPage* Page(TModule module) const { return fPages[module - 1]; }
  CalcPage* ActivePage() const { return fActive ? Page(*fActive) : nullptr; }
  // The height of one log line in pixels.
  int ItemHeight() const { return fItemHeight; }

  QStackedWidget* CalcFD = nullptr;
  QWidget* LogPanel = nullptr;
  QToolBar* LogTB = nullptr;
  QLabel* LogLbl = nullptr;
  QToolButton* LogBtn = nullptr;
  QToolButton* ClearLogBtn = nullptr;
  QToolButton* CopyLogBtn = nullptr;
  QToolButton* SaveLogBtn = nullptr;
  QToolButton* LogCommentsBtn = nullptr;
  QToolButton* PrintLogBtn = nullptr;
  QListWidget* TrailLB = nullptr;
  QMenu* LogPM = nullptr;
  QAction* UndoClear1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateLogPanel();
  CalcPage* BuildPage(TModule module);
  bool HandleKey(QWidget* target, QKeyEvent* event);
  // Ctrl+Z: a text field with something to undo keeps the key.
  bool UndoKey(QWidget* target);
  void SetEntries(const QStringList& entries);
  // The log of the last run; a damaged file is read as far as it is valid and kept aside.
  void LoadLog();
  // The file follows every change of the log. A failure is reported once, until a write
  // succeeds again; the log stays in the window meanwhile.
  void KeepAppended(const QStringList& added);
  void KeepAll();
  void KeepFailed(const Error& e);

  bool fFirst = true;
  std::optional<TModule> fActive;
  int fItemHeight = 18;
  QStringList fCleared;
  bool fCanUndoClear = false;
  // Null without a data module, or when the kept log could not be read (never overwritten).
  std::unique_ptr<TLogFileKeeper> fKeeper;
  bool fKeepFailureShown = false;
  std::array<CalcPage*, kHighestModule> fPages{};
};

}  // namespace numora
