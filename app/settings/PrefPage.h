#pragma once

#include <QString>
#include <QWidget>

#include "app/platform/MessageBox.h"
#include "core/settings/PrefDefaults.h"

class QGridLayout;
class QLabel;
class QToolBar;
class QToolButton;

namespace numora {

class TOrvColorComboBox;
class TOrvUICtrl;

// What the three preference pages share: the tool bar with the page title, Factory,
// Conservative, Save and Restore; hints shown while "Hint State" allows them; the page in
// "Form Color". A page builds its controls on Body() in its constructor, then calls
// FormCreate(). Every change takes effect at once; the settings live in memory and reach the
// configuration file through Save (or at program end).
class TPrefPage : public QWidget {
  Q_OBJECT
 public:
  ~TPrefPage() override;

  // Loads the controls from the in-memory settings.
  virtual void UpdateChanges() = 0;
  // Hints on or off by "Hint State" (the main window follows), the page in "Form Color".
  virtual void UpdatePreferences();
  // Factory and Conservative: the page's own settings to one of the two built-in value sets.
  void Def1BtnClick() { ApplyDefaults(pdFactory); }
  void Def2BtnClick() { ApplyDefaults(pdConservative); }
  // Save: every setting into the store (the file is written at program end).
  void SaveBtnClick();
  // Restore: every setting back from the store, then the page and the main window refreshed.
  void RestoreBtnClick();

  int HelpContext() const { return fHelpContext; }

  // The hint of a control, shown as its tool tip while "Hint State" allows it.
  static void SetHint(QWidget* w, const QString& hint);
  static QString Hint(const QWidget* w);

  static const QString kSaveHint;

  QToolBar* ToolBar = nullptr;
  QLabel* TitleLbl = nullptr;
  QToolButton* Def1Btn = nullptr;
  QToolButton* Def2Btn = nullptr;
  QToolButton* SaveBtn = nullptr;
  QToolButton* RestoreBtn = nullptr;

 protected:
  TPrefPage(const QString& title, int helpContext, QWidget* parent);

  // Applies a value set to the settings, the live components and the page.
  virtual void ApplyDefaults(TPrefDefaults set) = 0;
  // Ends the derived constructor: UpdateChanges, then UpdatePreferences.
  void FormCreate();
  QWidget* Body() const { return fBody; }

  // While the controls are loaded from the settings their change handlers do nothing.
  bool Loading() const { return fLoading > 0; }
  class TLoading {
   public:
    explicit TLoading(TPrefPage& page) : fPage(page) { ++fPage.fLoading; }
    ~TLoading() { --fPage.fLoading; }
    TLoading(const TLoading&) = delete;
    TLoading& operator=(const TLoading&) = delete;

   private:
    TPrefPage& fPage;
  };

  // Runs a handler when a control changes, unless the page is loading its controls; an error
  // it raises is shown in the error box.
  template <class Sender, class Signal, class Handler>
  void WhenChanged(Sender* sender, Signal signal, Handler handler) {
    connect(sender, signal, this, [this, handler] {
      if (!Loading()) RunGuarded(handler);
    });
  }

  // A caption on the left of a control in a grid row, focusing the control.
  static QLabel* AddCaption(QGridLayout* grid, int row, QWidget* control, const QString& caption);
  // A colour combo box in a grid row: caption, box, and its "..." button, which opens the
  // colour dialog. The box is named `name`, the button `name` + "Btn".
  TOrvColorComboBox* AddColorRow(QGridLayout* grid, int row, const char* name,
                                 const QString& caption, const QString& hint);
  // Widths from the font: wide enough for `widest` plus `extra` pixels.
  static void FitWidth(QWidget* w, const QString& widest, int extra);

  // The data module's colour schemes; null without a data module.
  static TOrvUICtrl* UICtrl();
  static TOrvUICtrl* GrpUICtrl();
  // The settings reach the main window, its log window and the page shown there, at once.
  static void ReapplyMainWindow();
  // The tool-tip settings reach the application.
  static void ReapplyHintSettings();

  // Paints a widget (and a tool bar, which the style draws itself) in a colour.
  static void PaintInFormColor(QWidget* w);

 private:
  void CreateToolBar(const QString& title);
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint, bool wide);

  int fHelpContext = 0;
  int fLoading = 0;
  QWidget* fBody = nullptr;
};

// The help context of the preference pages' tool bars.
inline constexpr int kPrefToolBarHelpContext = 90100;

}  // namespace numora
