#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "app/services/DataModule.h"

class QLineEdit;
class QPushButton;
class QToolButton;

namespace numora {

class TOrvCheckBox;

class TOrvRadioGroup;

// "Comments to add to Log": title, author and time stamp of a comment block.
class TPaperCommentsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPaperCommentsForm(QWidget* parent = nullptr);

  // Shows the controls of the record and the enabling rules.
  void LoadFrom(const TPaperCommentsRec& rec);
  // The values now in the controls.
  TPaperCommentsRec Values() const;

  void ClearBtnClick();

  TOrvCheckBox* TitleCB = nullptr;
  QLineEdit* Title = nullptr;
  TOrvCheckBox* AuthorCB = nullptr;
  QLineEdit* Author = nullptr;
  TOrvRadioGroup* TimeStampRG = nullptr;
  QToolButton* ClearBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateEnabled();
};

// Runs the dialog over `rec`; on Transfer copies the values back and returns true.
bool RunPaperComments(QWidget* parent, TPaperCommentsRec& rec);

// The entries a comment block appends, with "now" taken once.
QStringList PaperCommentLines(const TPaperCommentsRec& rec, DateValue now);

// Answers the dialog instead of running it (tests): gets the dialog, loaded and shown,
// and returns whether it was confirmed.
using TPaperCommentsHook = std::function<bool(TPaperCommentsForm& form)>;
TPaperCommentsHook SetPaperCommentsHook(TPaperCommentsHook hook);

}  // namespace numora
