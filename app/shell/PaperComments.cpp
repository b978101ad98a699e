#include "app/shell/PaperComments.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/platform/RegionalSettings.h"
#include "app/services/HelpViewer.h"
#include "app/services/HintCtrl.h"
#include "app/services/ShellIcons.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {

TPaperCommentsHook& Hook() {
  static TPaperCommentsHook hook;
  return hook;
}

const QString kSeparator = QString(51, QLatin1Char('-'));

}  // namespace

TPaperCommentsHook SetPaperCommentsHook(TPaperCommentsHook hook) {
  TPaperCommentsHook previous = std::move(Hook());
  Hook() = std::move(hook);
  return previous;
}

TPaperCommentsForm::TPaperCommentsForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PaperCommentsForm"));
  setWindowTitle(QStringLiteral("Comments to add to Log"));
  setAccessibleName(windowTitle());
  SetHelpContext(this, kCommentsHelpContext);

  auto* bar = new QToolBar(this);
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  ClearBtn = new QToolButton(bar);
  ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
  ClearBtn->setText(QStringLiteral("&Clear All"));
  ClearBtn->setAccessibleName(QStringLiteral("Clear All"));
  ClearBtn->setIcon(ShellGlyph(TShellGlyph::Clear));
  ClearBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addWidget(ClearBtn);
  HelpBtn = new QToolButton(bar);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setText(QStringLiteral("Help"));
  HelpBtn->setAccessibleName(HelpBtn->text());
  HelpBtn->setIcon(ShellGlyph(TShellGlyph::Help));
  HelpBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bar->addWidget(HelpBtn);

  TitleCB = new TOrvCheckBox(QStringLiteral("Include Title?"), this);
  TitleCB->setObjectName(QStringLiteral("TitleCB"));
  TitleCB->setAccessibleName(TitleCB->text());
  TitleCB->SetAllowKbdNull(false);
  Title = new QLineEdit(this);
  Title->setObjectName(QStringLiteral("Title"));
  Title->setAccessibleName(QStringLiteral("Title"));
  Title->setMinimumWidth(300);
  AuthorCB = new TOrvCheckBox(QStringLiteral("Include Author?"), this);
  AuthorCB->setObjectName(QStringLiteral("AuthorCB"));
  AuthorCB->setAccessibleName(AuthorCB->text());
  AuthorCB->SetAllowKbdNull(false);
  Author = new QLineEdit(this);
  Author->setObjectName(QStringLiteral("Author"));
  Author->setAccessibleName(QStringLiteral("Author"));

  TimeStampRG =
      new TOrvRadioGroup(QStringLiteral(" Time Stamp "),
                         {QStringLiteral("No Time Stamp"), QStringLiteral("Date Only Time Stamp"),
                          QStringLiteral("Full Time Stamp")},
                         this);
  TimeStampRG->setObjectName(QStringLiteral("TimeStampRG"));
  TimeStampRG->setAccessibleName(QStringLiteral("Time Stamp"));
  if (TOrvDM* dm = OrvDM()) TimeStampRG->SetUICtrl(&dm->GrpUICtrl());
  TimeStampRG->setMinimumHeight(100);

  OKBtn = new QPushButton(QStringLiteral("Transfer"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setAccessibleName(OKBtn->text());
  OKBtn->setDefault(true);
  OKBtn->setAutoDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setAccessibleName(CancelBtn->text());
  CancelBtn->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(20, 12, 20, 20);
  grid->setHorizontalSpacing(10);
  grid->addWidget(TitleCB, 0, 0);
  grid->addWidget(Title, 0, 1);
  grid->addWidget(AuthorCB, 1, 0);
  grid->addWidget(Author, 1, 1);
  grid->addWidget(TimeStampRG, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  grid->addLayout(buttons, 3, 0, 1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addLayout(grid);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(TitleCB, &TOrvCheckBox::OnStateChange, this, [this] { UpdateEnabled(); });
  connect(AuthorCB, &TOrvCheckBox::OnStateChange, this, [this] { UpdateEnabled(); });
  connect(ClearBtn, &QToolButton::clicked, this, [this] { ClearBtnClick(); });
  auto* altL = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
  connect(altL, &QShortcut::activated, this, [this] { ClearBtnClick(); });
  connect(HelpBtn, &QToolButton::clicked, this, [] { ContextHelp(); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  UpdateEnabled();
}

void TPaperCommentsForm::LoadFrom(const TPaperCommentsRec& rec) {
  TitleCB->SetChecked(rec.UseTitle);
  Title->setText(ToQString(rec.Title));
  AuthorCB->SetChecked(rec.UseAuthor);
  Author->setText(ToQString(rec.Author));
  TimeStampRG->SetItemIndex(rec.TimeStampType);
  UpdateEnabled();
}

TPaperCommentsRec TPaperCommentsForm::Values() const {
  TPaperCommentsRec rec;
  rec.UseTitle = TitleCB->Checked();
  rec.Title = FromQString(Title->text());
  rec.UseAuthor = AuthorCB->Checked();
  rec.Author = FromQString(Author->text());
  rec.TimeStampType = TimeStampRG->ItemIndex() < 0 ? 0 : TimeStampRG->ItemIndex();
  return rec;
}

void TPaperCommentsForm::ClearBtnClick() {
  TitleCB->SetChecked(true);
  AuthorCB->SetChecked(true);
  Title->clear();
  Author->clear();
  TimeStampRG->SetItemIndex(0);
  UpdateEnabled();
}

void TPaperCommentsForm::UpdateEnabled() {
  Title->setEnabled(TitleCB->Checked());
  Author->setEnabled(AuthorCB->Checked());
}

void TPaperCommentsForm::keyPressEvent(QKeyEvent* event) {
  // Enter transfers from any control, as the default button of the dialog.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      event->modifiers() == Qt::NoModifier) {
    OKBtn->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool RunPaperComments(QWidget* parent, TPaperCommentsRec& rec) {
  TPaperCommentsForm form(parent);
  form.LoadFrom(rec);
  bool confirmed = false;
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  try {
    if (Hook()) {
      form.show();
      confirmed = Hook()(form);
    } else {
      confirmed = form.exec() == QDialog::Accepted;
    }
  } catch (...) {
    QApplication::restoreOverrideCursor();
    throw;
  }
  QApplication::restoreOverrideCursor();
  if (confirmed) rec = form.Values();
  return confirmed;
}

QStringList PaperCommentLines(const TPaperCommentsRec& rec, DateValue now) {
  QStringList lines;
  if (rec.UseTitle) lines << ToQString(rec.Title);
  if (rec.UseAuthor) lines << ToQString(rec.Author);
  if (rec.TimeStampType == 1) lines << ToQString(DateToText(now));
  if (rec.TimeStampType == 2)
    lines << ToQString(DateToText(now)) + QLatin1Char(' ') + ToQString(TimeToText(now));
  lines << kSeparator;
  return lines;
}

}  // namespace numora
