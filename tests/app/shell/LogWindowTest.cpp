/*
 * Tests the calculation window's log: logging from a page with F4, clearing with F5 and undoing
 * with Ctrl+Z, copying, saving through the save dialog, the comments dialog, and the kept log file
 * that is rewritten on every change. Pages are built when first shown. FakeSimplePage swaps the
 * Simple Interest factory for one that builds FixedLinePage, so the logged line is known, and
 * restores the old factory when it goes out of scope. The fixture answers the comments and save
 * dialogs through hooks instead of showing them, records what each was given, and restores the
 * previous hooks afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/shell/PaperComments.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "core/dates/OrvKitDateTime.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {

namespace {

// A row of 51 dashes, expected as the separator that ends every confirmed comment block.
const QString kSeparator = QString(51, QLatin1Char('-'));

// A page whose log line is fixed.
class FixedLinePage : public CalcPage {
 public:
  FixedLinePage(const QString& line, QWidget* parent)
      : CalcPage({QStringLiteral(" Fixed "), 36000, false, QIcon()}, parent), fLine(line) {
    // Runs after the initialiser list, so fLine is already set when the page is built.
    FormCreate();
  }
  // GetLogInfo and CalcLines both return the fixed line, so F4 logs exactly that text.
  QString GetLogInfo() override { return fLine; }
  // Doing nothing on figures or clear keeps the logged line from changing.
  void ProcessFigures() override {}
  void ClearBtnClick() override {}

 protected:
  QStringList CalcLines() override { return {fLine}; }

 private:
  QString fLine;
};

// The Simple Interest page replaced by one whose log line is fixed.
class FakeSimplePage {
 public:
  explicit FakeSimplePage(const QString& line) {
    // The factory captures the line by value because it is called long after this constructor's
    // argument is gone. The factory it replaces is kept for the destructor.
    fPrevious = SetCalcPageFactory(
        mdSimpleInterest, [line](QWidget* parent) { return new FixedLinePage(line, parent); });
  }
  // The object must exist before Start, since the Simple Interest page is built as soon as the
  // window starts.
  ~FakeSimplePage() { SetCalcPageFactory(mdSimpleInterest, std::move(fPrevious)); }

 private:
  TCalcPageFactory fPrevious;
};

class LogWindowTest : public ShellTest {
 protected:
  // Answers the comments dialog: `edit` changes the loaded dialog, `confirm` presses
  // Transfer or Cancel. Records what the dialog showed when it opened.
  void AnswerComments(std::function<void(TPaperCommentsForm&)> edit, bool confirm) {
    // Each call installs a new hook, but only the first call keeps the hook it replaced. That way
    // the destructor restores the hook that was in place before the test, not an earlier answer of
    // this fixture.
    TPaperCommentsHook previous =
        SetPaperCommentsHook([this, edit, confirm](TPaperCommentsForm& form) {
          // Records the values the dialog was loaded with, before edit changes them.
          fShown = form.Values();
          if (edit) edit(form);
          (confirm ? form.OKBtn : form.CancelBtn)->click();
          // Cancel leaves the result as Rejected, so the hook returns false and the caller adds
          // nothing to the log.
          return form.result() == QDialog::Accepted;
        });
    if (!fCommentsHooked) fPreviousComments = std::move(previous);
    fCommentsHooked = true;
  }
  ~LogWindowTest() override { SetPaperCommentsHook(std::move(fPreviousComments)); }

  void AnswerSave(std::optional<QString> path) {
    // Every request is recorded so tests can check its filter, name and folder. An empty optional
    // answers as a cancelled dialog.
    fPreviousSave = SetSaveDialogHook([this, path](const TSaveDialogRequest& r) {
      fSaveRequests.push_back(r);
      return path;
    });
  }

  TPaperCommentsHook fPreviousComments;
  bool fCommentsHooked = false;
  TPaperCommentsRec fShown;
  TSaveDialogHook fPreviousSave;
  std::vector<TSaveDialogRequest> fSaveRequests;

 public:
  void TearDown() override { SetSaveDialogHook(std::move(fPreviousSave)); }
};

TEST_F(LogWindowTest, F4LogsThePageLineEveryTimeAndOtherModifiersPassThrough) {
  FakeSimplePage page(QStringLiteral("SI(0) PV: 100.00 FV: 112.00 Rate: 1.00% NoPer: 12"));
  Start();
  QWidget* target = Log().Page(mdSimpleInterest);
  ASSERT_NE(target, nullptr);
  // Pressing F4 twice logs the line twice, with no check for duplicates.
  QTest::keyClick(target, Qt::Key_F4);
  QTest::keyClick(target, Qt::Key_F4);
  // Ctrl+F4 and Ctrl+F5 pass through, neither logging nor clearing.
  QTest::keyClick(target, Qt::Key_F4, Qt::ControlModifier);  // not the log's key
  QTest::keyClick(target, Qt::Key_F5, Qt::ControlModifier);
  const QString line = QStringLiteral("SI(0) PV: 100.00 FV: 112.00 Rate: 1.00% NoPer: 12");
  EXPECT_EQ(Log().Entries(), QStringList({line, line}));
  EXPECT_EQ(Log().TrailLB->currentRow(), 1);  // the new entry is selected

  QTest::keyClick(target, Qt::Key_F5);
  EXPECT_TRUE(Log().Entries().isEmpty()) << Log().Entries().join('|').toStdString();
}

// Only the page on show is built; a page shown again is the one built before.
TEST_F(LogWindowTest, APageIsBuiltWhenFirstShownAndKeptAfter) {
  Start();
  // Right after Start, only the page of the module on show at start, Simple Interest, has been
  // built.
  for (const TModuleInfo& m : kModules)
    EXPECT_EQ(Log().Page(m.Module) != nullptr, m.Module == mdSimpleInterest) << m.Caption;
  fMain->ShowCalcs(mdCouponDates);
  CalcPage* coupon = Log().Page(mdCouponDates);
  ASSERT_NE(coupon, nullptr);
  EXPECT_EQ(Log().Page(mdLoans), nullptr);
  fMain->ShowCalcs(mdSimpleInterest);
  fMain->ShowCalcs(mdCouponDates);
  EXPECT_EQ(Log().Page(mdCouponDates), coupon);
  // Only the two pages that were shown exist; Loans was never shown, so it was not built.
  EXPECT_EQ(Log().CalcFD->count(), 2);
}

// Each module keeps the number the settings file stores, and F1 on its page opens its topic.
TEST_F(LogWindowTest, EachModuleKeepsItsStoredNumberAndItsPageOpensItsHelp) {
  const struct {
    int number;
    TModule module;
    int help;
  } cases[] = {
      {1, mdSimpleInterest, 36000}, {2, mdCompoundInterest, 36050}, {3, mdInvestments, 36100},
      {4, mdLoans, 36150},          {5, mdDepreciation, 36200},     {6, mdDaysApart, 36250},
      {7, mdCouponDates, 36300},    {8, mdCashFlows, 36350},        {9, mdBonds, 36400},
      {10, mdStatistics, 36450},    {11, mdIntConversion, 36500},   {12, mdPctChange, 36550},
      {13, mdBreakeven, 36600},     {14, mdProfitMargin, 36650}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    // Maps a stored settings number to its module, and showing the module must write that number
    // back into Prefs().Module.
    EXPECT_EQ(ModuleOfNumber(c.number), c.module);
    fHelp.clear();
    fMain->ShowCalcs(c.module);
    EXPECT_EQ(Prefs().Module, c.number);
    QTest::keyClick(Log().Page(c.module), Qt::Key_F1);
    EXPECT_EQ(fHelp, std::vector<int>{c.help});
  }
  // Zero and one past the highest number map to no module.
  EXPECT_EQ(ModuleOfNumber(0), std::nullopt);
  EXPECT_EQ(ModuleOfNumber(kHighestModule + 1), std::nullopt);
}

TEST_F(LogWindowTest, LoansPageLogsItsCalculationAndFollowsTheSharedSettings) {
  Start();
  fMain->ShowCalcs(mdLoans);
  QWidget* page = Log().Page(mdLoans);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Log().CalcFD->currentWidget(), page);
  QTest::keyClick(page, Qt::Key_F4);
  ASSERT_EQ(Log().Entries().size(), 1);
  // Only the start of the line is compared, which comes from the page's opening figures.
  EXPECT_TRUE(Log().Entries()[0].startsWith(QStringLiteral("Loan(0/1)  PV: 1,000.00Pay: 88.85")))
      << Log().Entries()[0].toStdString();

  QTest::keyClick(page, Qt::Key_F1);
  EXPECT_EQ(fHelp, std::vector<int>{36150});

  auto* hide = page->findChild<QToolButton*>(QStringLiteral("HideLogBtn"));
  ASSERT_NE(hide, nullptr);
  // Each click flips Prefs().HideLog and shows or hides the log panel to match.
  hide->click();
  EXPECT_TRUE(Prefs().HideLog);
  EXPECT_FALSE(Log().LogPanel->isVisible());
  hide->click();
  EXPECT_TRUE(Log().LogPanel->isVisible());
}

TEST_F(LogWindowTest, LogKeepsItsEntriesAcrossPagesAndOtherWindows) {
  Start();
  Log().AddToLog(QStringLiteral("first"));
  Log().AddToLog(QStringLiteral("second"));
  fMain->ShowCalcs(mdLoans);
  fMain->ShowCalcs(mdDaysApart);
  // Opening the options and applying preferences must not clear or rebuild the log.
  fMain->OptionsUI();
  fMain->UpdatePreferences();
  fMain->ShowCalcs(mdSimpleInterest);
  EXPECT_EQ(Log().ActiveModule(), mdSimpleInterest);
  EXPECT_EQ(Log().Entries(), QStringList({"first", "second"}));
}

TEST_F(LogWindowTest, CopyPutsEveryEntryWithCrLfOnTheClipboard) {
  Start();
  // The clipboard is seeded so the check sees an empty log's copy replace it with empty text.
  QGuiApplication::clipboard()->setText(QStringLiteral("old"));
  QTest::keyClick(Log().TrailLB, Qt::Key_F6);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

  Log().AddToLog(QStringLiteral("a"));
  Log().AddToLog(QString());
  Log().AddToLog(QStringLiteral("b"));
  Log().CopyLogBtn->click();
  // Every entry, the empty one included, is followed by CRLF, so three entries give three line
  // ends.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\n\r\nb\r\n"));
}

TEST_F(LogWindowTest, SaveWritesUtf8WithCrLfAndProposesTheLastFileNextTime) {
  Start();
  const QString path = fDir.filePath(QStringLiteral("mine.txt"));
  AnswerSave(path);
  Log().AddToLog(QStringLiteral("Loan 1,000.00"));
  Log().AddToLog(QStringLiteral("\u20ac \u00fc\u00f1 \u65e5\u672c"));
  // F8 on the list saves the same way the button does.
  QTest::keyClick(Log().TrailLB, Qt::Key_F8);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(),
            QStringLiteral("Loan 1,000.00\r\n\u20ac \u00fc\u00f1 \u65e5\u672c\r\n").toUtf8());
  f.close();

  Log().SaveLogBtn->click();
  ASSERT_EQ(fSaveRequests.size(), 2u);
  const TSaveDialogRequest& first = fSaveRequests[0];
  EXPECT_EQ(first.Filter, QStringLiteral("Text File (*.txt)"));
  EXPECT_EQ(first.FileName, QStringLiteral("Numora-log.txt"));
  EXPECT_EQ(first.DefaultExt, QStringLiteral("txt"));
  EXPECT_TRUE(first.OverwritePrompt);
  EXPECT_FALSE(first.InitialDir.isEmpty());
  // The second dialog proposes the absolute path of the file saved the first time.
  EXPECT_EQ(fSaveRequests[1].FileName, QFileInfo(path).absoluteFilePath());
  EXPECT_TRUE(fMessages.Requests().empty());
}

TEST_F(LogWindowTest, SaveOfAnEmptyLogWritesAnEmptyFileAndCancelWritesNothing) {
  Start();
  const QString path = fDir.filePath(QStringLiteral("empty"));
  AnswerSave(path);  // the default extension is added
  Log().SaveLogBtnClick();
  // An empty log still produces a file, with no content.
  EXPECT_EQ(ReadFile(path + QStringLiteral(".txt")), QString());

  SetSaveDialogHook([](const TSaveDialogRequest&) { return std::optional<QString>(); });
  Log().AddToLog(QStringLiteral("x"));
  Log().SaveLogBtnClick();
  // The name filter keeps file names containing txt, so only the file from the first save exists.
  EXPECT_EQ(QDir(fDir.path()).entryList(QDir::Files).filter(QStringLiteral("txt")).size(), 1);
}

// Every failure to save names the file and the reason, and the log stays as it was; a folder
// that does not exist is not made.
TEST_F(LogWindowTest, FailedSaveNamesThePathAndTheReasonAndKeepsTheLog) {
  Start();
  QFile plain(fDir.filePath(QStringLiteral("plain")));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  QDir(fDir.path()).mkdir(QStringLiteral("folder.txt"));
  struct Case {
    QString path, message;
  } cases[] = {
      {fDir.filePath(QStringLiteral("no-such-folder/log.txt")),
       QStringLiteral("The folder \"%1\" does not exist")
           .arg(fDir.filePath(QStringLiteral("no-such-folder")))},
      {fDir.filePath(QStringLiteral("plain/log.txt")),
       QStringLiteral("Cannot write the text file \"%1\": Not a directory")
           .arg(fDir.filePath(QStringLiteral("plain/log.txt")))},
      {fDir.filePath(QStringLiteral("folder.txt")),
       QStringLiteral("Cannot write the text file \"%1\": Is a directory")
           .arg(fDir.filePath(QStringLiteral("folder.txt")))},
  };
  Log().AddToLog(QStringLiteral("kept"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    // Cleared for each case, so every failed save is checked to raise exactly one critical
    // message.
    fMessages.Clear();
    AnswerSave(c.path);
    Log().SaveLogBtnClick();
    ASSERT_EQ(fMessages.Requests().size(), 1u);
    EXPECT_EQ(fMessages.Requests()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(fMessages.Requests()[0].text, c.message);
    EXPECT_EQ(Log().Entries(), QStringList({"kept"}));
  }
  // The missing folder gets a message of its own and is not created.
  EXPECT_FALSE(QFileInfo::exists(fDir.filePath(QStringLiteral("no-such-folder"))));
}

// The first save proposes the documents folder only where it exists, else the home folder.
TEST_F(LogWindowTest, SaveProposesTheDocumentsFolderOrElseHome) {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  // Both variables are set before Start so the program looks up its folders under the temporary
  // home.
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
  AnswerSave(std::nullopt);
  Start();
  Log().SaveLogBtnClick();
  // Documents exists only from here on, and the restart makes the next save look for it again.
  QDir(home.path()).mkdir(QStringLiteral("Documents"));
  Stop();
  Start();
  Log().SaveLogBtnClick();
  // Restored before the assertions, since a failing ASSERT returns early and would leave HOME
  // changed for later tests.
  qputenv("HOME", oldHome);
  qputenv("XDG_CONFIG_HOME", oldConfig);
  ASSERT_EQ(fSaveRequests.size(), 2u);
  EXPECT_EQ(fSaveRequests[0].InitialDir, home.path());
  EXPECT_EQ(fSaveRequests[0].FileName, QStringLiteral("Numora-log.txt"));
  EXPECT_EQ(fSaveRequests[1].InitialDir, home.filePath(QStringLiteral("Documents")));
}

// Every change of the log is in the file beside the configuration file at once, as a killed
// program would leave it, and the log is back at the next start.
TEST_F(LogWindowTest, EveryChangeIsInTheKeptLogAtOnce) {
  Start();
  const QString file = fDir.filePath(QStringLiteral("tester.log"));
  auto fileOf = [](const QStringList& entries) {
    QString text;
    // Builds the expected file content: each entry followed by CRLF.
    for (const QString& e : entries) text += e + QStringLiteral("\r\n");
    return text;
  };
  fMain->ShowCalcs(mdLoans);
  QWidget* page = Log().Page(mdLoans);
  QTest::keyClick(page, Qt::Key_F4);
  EXPECT_EQ(ReadFile(file), fileOf(Log().Entries()));
  Log().AddToLog(QString());
  Log().AddToLog(QStringLiteral("\u20ac note"));
  EXPECT_EQ(ReadFile(file), fileOf(Log().Entries()));
  AnswerComments(nullptr, true);
  // Alt+M opens the comments dialog, which the hook confirms with its loaded values.
  QTest::keyClick(page, Qt::Key_M, Qt::AltModifier);
  const QStringList logged = Log().Entries();
  ASSERT_EQ(logged.size(), 6);  // title, author and separator after the three
  EXPECT_EQ(ReadFile(file), fileOf(logged));
  QTest::keyClick(page, Qt::Key_F5);
  // The file follows a clear at once, and Ctrl+Z writes the undone entries back.
  EXPECT_EQ(ReadFile(file), QString());
  QTest::keyClick(page, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ReadFile(file), fileOf(logged));
  QTest::keyClick(page, Qt::Key_F5);
  Stop();
  EXPECT_EQ(ReadFile(file), QString());  // a cleared log stays cleared

  // The file is removed so the next start begins with an empty log.
  ASSERT_TRUE(QFile::remove(file));
  Start();
  // The page is looked up again because Stop destroyed the page built before.
  QTest::keyClick(page = Log().Page(mdLoans), Qt::Key_F4);
  QTest::keyClick(page, Qt::Key_F4);
  EXPECT_EQ(ReadFile(file), fileOf(Log().Entries()));
  Stop();
  Start();
  EXPECT_EQ(Log().Entries().size(), 2);
  EXPECT_EQ(Log().TrailLB->currentRow(), 1);  // the last entry in view
  EXPECT_TRUE(fMessages.Requests().empty());
}

// What a crash left is read up to the line it cut; the whole file is kept aside, never lost.
TEST_F(LogWindowTest, DamagedKeptLogIsReadUpToTheCutAndTheFileKeptAside) {
  const QString file = fDir.filePath(QStringLiteral("tester.log"));
  // The last line has no CRLF, as a write cut short would leave it.
  const QByteArray damaged = "first\r\nsecond\r\nthi";
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(damaged);
  out.close();
  Start();
  EXPECT_EQ(Log().Entries(), QStringList({"first", "second"}));
  ASSERT_EQ(fMessages.Requests().size(), 1u);
  EXPECT_EQ(fMessages.Requests()[0].text,
            QStringLiteral("The log file \"%1\" was damaged. It was read up to the damage (2 "
                           "entries), and the whole file was kept as \"%1.damaged\".")
                .arg(file));
  QFile aside(file + QStringLiteral(".damaged"));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), damaged);
  // The file is rewritten with only the two complete entries, while the .damaged copy keeps the
  // original bytes.
  EXPECT_EQ(ReadFile(file), QStringLiteral("first\r\nsecond\r\n"));
  Log().AddToLog(QStringLiteral("third"));
  EXPECT_EQ(ReadFile(file), QStringLiteral("first\r\nsecond\r\nthird\r\n"));
}

// A log file that cannot be written is reported once; the log goes on in the window and
// reaches the file whole as soon as the file can be written again.
TEST_F(LogWindowTest, LogThatCannotBeWrittenIsReportedOnceAndKeptInTheWindow) {
  Start();
  const QString file = fDir.filePath(QStringLiteral("tester.log"));
  Log().AddToLog(QStringLiteral("a"));
  // The configuration folder is gone, and a file stands in its place.
  const QString moved = fDir.path() + QStringLiteral("-moved");
  // Moving the folder away and putting a file at its path makes every write fail with Not a
  // directory.
  ASSERT_TRUE(QDir().rename(fDir.path(), moved));
  QFile blocker(fDir.path());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Log().AddToLog(QStringLiteral("b"));
  Log().AddToLog(QStringLiteral("c"));
  // Two writes failed, yet only one message was raised.
  ASSERT_EQ(fMessages.Requests().size(), 1u);
  EXPECT_EQ(fMessages.Requests()[0].text,
            QStringLiteral("Cannot write the log file \"%1\": Not a directory").arg(file));
  EXPECT_EQ(Log().Entries(), QStringList({"a", "b", "c"}));
  ASSERT_TRUE(blocker.remove());
  ASSERT_TRUE(QDir().rename(moved, fDir.path()));
  Log().AddToLog(QStringLiteral("d"));
  // The first write that succeeds puts every entry into the file, including those added while
  // writing failed.
  EXPECT_EQ(ReadFile(file), QStringLiteral("a\r\nb\r\nc\r\nd\r\n"));
  EXPECT_EQ(fMessages.Requests().size(), 1u);
}

// A kept log that cannot be read is reported and never overwritten.
TEST_F(LogWindowTest, UnreadableKeptLogIsReportedAndLeftAlone) {
  // A folder named like the log file cannot be read as a file.
  QDir(fDir.path()).mkdir(QStringLiteral("tester.log"));
  Start();
  ASSERT_EQ(fMessages.Requests().size(), 1u);
  EXPECT_TRUE(fMessages.Requests()[0].text.startsWith(
      QStringLiteral("Cannot read the log file \"") + fDir.filePath(QStringLiteral("tester.log"))))
      << fMessages.Requests()[0].text.toStdString();
  Log().AddToLog(QStringLiteral("new"));
  Stop();
  // Still a folder after an entry is added and the program stops, so the kept log was not written
  // over.
  EXPECT_TRUE(QFileInfo(fDir.filePath(QStringLiteral("tester.log"))).isDir());
  EXPECT_EQ(fMessages.Requests().size(), 1u);
}

// Ctrl+Z brings back what the last Clear removed, ahead of anything logged since; a text field
// with typing to undo takes the key first.
TEST_F(LogWindowTest, CtrlZUndoesTheLastClear) {
  Start();
  fMain->ShowCalcs(mdLoans);
  QWidget* page = Log().Page(mdLoans);
  Log().AddToLog(QStringLiteral("a"));
  Log().AddToLog(QStringLiteral("b"));
  // The undo action in the log's menu stays disabled until something has been cleared.
  auto* undo = Log().LogPM->findChild<QAction*>(QStringLiteral("UndoClear1"));
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->isEnabled());
  QTest::keyClick(page, Qt::Key_F5);
  QTest::keyClick(page, Qt::Key_F5);  // clearing an empty log keeps what can be undone
  EXPECT_TRUE(undo->isEnabled());
  // Logged after the clear; the undo below puts a and b ahead of it.
  Log().AddToLog(QStringLiteral("c"));

  // A text field with typing of its own to undo keeps the key until that is undone.
  auto* note = new QLineEdit(page);
  note->show();
  note->setFocus();
  QTest::keyClicks(note, QStringLiteral("x"));
  // Ctrl+Z undoes the typing in the line edit and leaves the log alone.
  QTest::keyClick(note, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(note->text(), QString());
  EXPECT_EQ(Log().Entries(), QStringList({"c"}));
  // Deleted so it no longer holds focus for the keys that follow.
  delete note;

  // The page's fields have no typing to undo: from PV, Ctrl+Z undoes the clear.
  auto* money = page->findChild<TOrvCalcEdit*>(QStringLiteral("PV"));
  ASSERT_NE(money, nullptr);
  money->ValueEdit()->setFocus();
  QTest::keyClick(money->ValueEdit(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Log().Entries(), QStringList({"a", "b", "c"}));
  // Only the last clear can be undone, so the action is disabled again after one undo.
  EXPECT_FALSE(undo->isEnabled());

  QTest::keyClick(Log().TrailLB, Qt::Key_Z, Qt::ControlModifier);  // nothing more to undo
  EXPECT_EQ(Log().Entries(), QStringList({"a", "b", "c"}));
  // Clearing and triggering the action directly restores all three entries.
  Log().ClearLogBtnClick();
  undo->trigger();
  EXPECT_EQ(Log().Entries(), QStringList({"a", "b", "c"}));
}

struct CommentCase {
  const char* name;
  std::function<void(TPaperCommentsForm&)> edit;
  QStringList expected;
};

TEST_F(LogWindowTest, ConfirmedCommentsAppendTheirLinesAndTheSeparator) {
  // 14 March 2026 at 09:05 in the morning.
  ScopedFixedToday now(YMDToDate(2026, 3, 14) + (9 * 60 + 5) / 1440.0);
  const std::vector<CommentCase> cases = {
      {"nothing but the separator",
       [](TPaperCommentsForm& f) {
         f.TitleCB->SetChecked(false);
         f.AuthorCB->SetChecked(false);
         // Index 0 adds no stamp, 1 the date, and 2 the date with the time, as the cases below
         // expect.
         f.TimeStampRG->SetItemIndex(0);
       },
       {kSeparator}},
      {"checked empty title gives an empty entry",
       [](TPaperCommentsForm& f) {
         // Clearing checks both boxes and empties both fields, so the checked empty title is
         // logged as an empty entry.
         f.ClearBtnClick();
         f.Author->setText(QStringLiteral("ann"));
       },
       {QString(), "ann", kSeparator}},
      {"full time stamp",
       [](TPaperCommentsForm& f) {
         f.TitleCB->SetChecked(false);
         f.AuthorCB->SetChecked(false);
         f.TimeStampRG->SetItemIndex(2);
       },
       {"14/03/2026 9:05", kSeparator}},
      {"date only",
       [](TPaperCommentsForm& f) {
         f.Title->setText(QStringLiteral("Car loan"));
         f.TitleCB->SetChecked(true);
         f.AuthorCB->SetChecked(false);
         f.TimeStampRG->SetItemIndex(1);
       },
       {"Car loan", "14/03/2026", kSeparator}},
  };
  Start();
  for (const CommentCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case so Entries holds only the lines this case added.
    Log().ClearLogBtnClick();
    AnswerComments(c.edit, true);
    Log().LogCommentsBtnClick();
    EXPECT_EQ(Log().Entries(), c.expected);
  }
}

TEST_F(LogWindowTest, CommentsDialogRemembersTransferredValuesAndCancelChangesNothing) {
  Start();
  // At start: both boxes checked, no title, the configuration name as author, no stamp.
  AnswerComments(
      [](TPaperCommentsForm& f) {
        EXPECT_TRUE(f.Title->isEnabled());
        f.TitleCB->SetChecked(false);
        EXPECT_FALSE(f.Title->isEnabled());
        f.Author->setText(QStringLiteral("Bob"));
        f.TimeStampRG->SetItemIndex(1);
      },
      true);
  QTest::keyClick(Log().TrailLB, Qt::Key_M, Qt::AltModifier);
  // The first opening shows the start values, before the edit changes them.
  EXPECT_TRUE(fShown.UseTitle);
  EXPECT_EQ(fShown.Author, u"tester");
  EXPECT_EQ(fShown.TimeStampType, 0);
  const int added = Log().Entries().size();
  // With the title unchecked, only the author, the date and the separator are logged.
  EXPECT_EQ(added, 3);  // author, date, separator

  AnswerComments([](TPaperCommentsForm& f) { f.Author->setText(QStringLiteral("gone")); }, false);
  Log().LogCommentsBtnClick();
  EXPECT_FALSE(fShown.UseTitle);
  EXPECT_EQ(fShown.Author, u"Bob");
  EXPECT_EQ(fShown.TimeStampType, 1);
  EXPECT_EQ(Log().Entries().size(), added);
  // The stored record keeps the values from the confirmed dialog; the cancelled change to gone is
  // dropped.
  EXPECT_EQ(PaperCommentsRec().Author, u"Bob");
}

TEST_F(LogWindowTest, CommentsDialogClearAllAndItsKeys) {
  TPaperCommentsForm form;
  TPaperCommentsRec rec;
  rec.UseTitle = false;
  rec.Title = u"T";
  rec.UseAuthor = false;
  rec.Author = u"A";
  rec.TimeStampType = 2;
  form.LoadFrom(rec);
  EXPECT_FALSE(form.Author->isEnabled());
  ASSERT_TRUE(ShowAndActivate(&form));
  // Alt+L clears everything: both boxes checked, both fields empty and no time stamp.
  QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
  const TPaperCommentsRec cleared = form.Values();
  EXPECT_TRUE(cleared.UseTitle && cleared.UseAuthor);
  EXPECT_TRUE(cleared.Title.empty() && cleared.Author.empty());
  EXPECT_EQ(cleared.TimeStampType, 0);
  EXPECT_TRUE(form.Title->isEnabled() && form.Author->isEnabled());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Comments to add to Log"));
  EXPECT_EQ(HelpContextOf(form.Title), kCommentsHelpContext);
}

TEST_F(LogWindowTest, LogLinesSetTheListHeightAndHideLogGivesThePageEverything) {
  Start();
  TDoCalcsForm& log = Log();
  // Each list item is 18 pixels high, so four lines plus 9 give a 81-pixel list, and the panel
  // adds the toolbar's height.
  EXPECT_EQ(log.ItemHeight(), 18);
  EXPECT_EQ(log.TrailLB->height(), 4 * 18 + 9);
  EXPECT_EQ(log.LogPanel->height(), 81 + log.LogTB->sizeHint().height());
  // The calculation area ends directly above the log panel, and the panel reaches the bottom of
  // the window.
  EXPECT_EQ(log.CalcFD->geometry().bottom() + 1, log.LogPanel->y());
  EXPECT_EQ(log.LogPanel->geometry().bottom() + 1, log.height());

  auto* hideBtn = log.Page(mdSimpleInterest)->findChild<QToolButton*>(QStringLiteral("HideLogBtn"));
  ASSERT_NE(hideBtn, nullptr);
  log.HideLog1Click();
  EXPECT_TRUE(Prefs().HideLog);
  EXPECT_TRUE(hideBtn->isChecked());
  EXPECT_FALSE(log.LogPanel->isVisible());
  // With the log hidden, the calculation area takes the window's whole height.
  EXPECT_EQ(log.CalcFD->height(), log.height());

  hideBtn->click();  // the page's toggle brings the log back
  EXPECT_FALSE(Prefs().HideLog);
  EXPECT_TRUE(log.LogPanel->isVisible());
  // Showing the log again restores the list to 81 pixels.
  EXPECT_EQ(log.TrailLB->height(), 81);
}

}  // namespace
}  // namespace numora
