#pragma once

// TMainForm: the main window, with the module list, the page host and the calculator.

#include <QString>
#include <QWidget>
#include <functional>

#include "app/shell/PageRegistry.h"

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolBox;

namespace numora {

class TDoCalcsForm;
class THelpKeyFilter;
class TOrvUrlLabel;

// Navigation panels of the bar, top to bottom.
enum TNavPanel {
  npCalculations = 0,
  npOtherCalculations = 1,
  npBusiness = 2,
  npSetup = 3,
  npInfo = 4
};

// The main window: navigation bar on the left, the display area with the log window (and at
// most one further window) on the right, the help line at the bottom.
class TMainForm : public QWidget {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  void ShowCalcs(TModule vCalcMode);
  void RemoveActiveForm();
  void OptionsUI();
  void OptionsHints();
  void OptionsPrinting();
  void OptionsUpdates();
  void DisplayReadme();
  void DisplayWhatsnew();
  void DisplayAbout();
  void DisplayVersionCheck(bool AutoCheck);
  void UpdatePreferences();
  void UpdateHintSettings();
  void UpdateCaption();
  void IBarItemClick(int tag);

  // Puts a window on top of the log window (index 1); navigation removes it again.
  void HostForm(int tag, QWidget* form);
  // The window on top of the log window, or null.
  QWidget* ActiveHostedForm() const;

  // The size of a first window, when no placement is stored: the minimum size, grown with the
  // font so that every page still shows whole, within `screen` and within the smallest common
  // laptop screen (1366 x 720 less its panel).
  QSize StartSize(const QSize& screen) const;

  TDoCalcsForm* LogForm() const { return fLog; }
  // The navigation list of a panel.
  QListWidget* PanelList(TNavPanel panel) const;

  QToolBox* IBar = nullptr;
  QStackedWidget* FD = nullptr;
  QWidget* BottomPanel = nullptr;
  QLabel* HelpLbl = nullptr;
  QLabel* NoticeLbl = nullptr;
  // Shown when the weekly check found a different version; opens the Updates page.
  QPushButton* UpdateNoticeBtn = nullptr;
  TOrvUrlLabel* WebLbl = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateNavWidth();
  void FormCreate();
  void FormActivate();
  void FormDestroy();
  void CreateNavigation();
  void CreateBottomPanel();
  void IBarPanelOpen(int index);
  // Brings a panel to the top without running its open action; selects `tag` (0: none).
  void BringPanel(TNavPanel panel, int tag = 0);
  void ShowHosted(int tag);
  bool HandleKey(int key, Qt::KeyboardModifiers mods);
  // Enter or Space on a navigation list opens its highlighted item; false for other widgets.
  bool OpenNavItem(QObject* watched);
  void ShowUpdateNotice();
  void UpdateNoticeBtnClick();
  void HideUpdateNotice();
  // After every update check, weekly or from the Updates page.
  void UpdateCheckFinished();

  bool fFirstTime = false;
  int fPanelGuard = 0;
  int fHostedTag = 0;
  TDoCalcsForm* fLog = nullptr;
  THelpKeyFilter* fHelpFilter = nullptr;
};

// The main window of this run; null before it is created and after it is destroyed.
TMainForm* MainForm();

// Replaces the window a navigation item hosts (preference pages, file viewer, about box);
// without a creator the program's own window shows, or a short notice where it has none.
// Tags as in the navigation bar.
using THostedFormCreator = std::function<QWidget*(TMainForm& main)>;
THostedFormCreator SetHostedFormCreator(int tag, THostedFormCreator creator);

// Where a text file shipped with the program is found: beside the program, in the installed
// data folder, else the copy built into the program.
QString ShippedTextFile(const QString& name);

}  // namespace numora
