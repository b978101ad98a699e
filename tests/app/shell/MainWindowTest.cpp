/*
 * Tests of the main window, driven through the ShellTest fixture. Start and Stop open and close
 * the program against a config file. fMain is the window, Log() is the log form holding the
 * calculation pages, and Prefs() holds the settings that Stop writes out. The tests use the
 * navigation bar (IBar, a tool box with one list per panel), mouse clicks and keys, the hosted
 * forms shown in FD, and help contexts and hints. They also check the layout at the minimum size
 * for several font sizes, and what a restart restores from the single write made at the end of a
 * run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QToolTip>

#include "app/calculator/OrvKitCalculator.h"
#include "app/platform/Colors.h"
#include "app/services/HintCtrl.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {

namespace {

// Adds two helpers to the shell fixture: one clicks a navigation item as a user would, the other
// seeds the config file before Start.
class MainWindowTest : public ShellTest {
 protected:
  // Looks the caption up by exact match and requires exactly one hit, so a renamed or duplicated
  // caption fails here rather than clicking the wrong item. A failed ASSERT returns only from this
  // helper, and the test goes on.
  void ClickItem(TNavPanel panel, const QString& caption) {
    QListWidget* list = fMain->PanelList(panel);
    const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << caption.toStdString();
    fMain->IBar->setCurrentIndex(panel);  // the user opens the panel first
    // The item's rectangle is taken after its panel is current, so the click lands in the centre
    // of the list that is actually shown.
    const QRect r = list->visualItemRect(found[0]);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  // The file is opened write-only, which truncates it, so any file an earlier Stop wrote is
  // replaced. QFile closes it when f leaves scope, so the bytes are on disk before the next Start
  // reads them.
  void WriteConfig(const QByteArray& text) {
    QFile f(ConfigFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
};

// With no config file, the first start uses the built-in placement and size and the Simple
// Interest page. Merely starting writes no file.
TEST_F(MainWindowTest, FirstStartWithoutConfigurationShowsSimpleInterestAt20x20) {
  Start();
  EXPECT_EQ(fMain->pos(), QPoint(20, 20));
  EXPECT_EQ(fMain->size(), QSize(950, 650));
  EXPECT_FALSE(fMain->isMaximized());
  EXPECT_EQ(fMain->windowTitle(), QStringLiteral("Numora Pro v1.1.1"));
  EXPECT_EQ(fMain->IBar->currentIndex(), npCalculations);
  ASSERT_NE(fMain->LogForm(), nullptr);
  EXPECT_EQ(fMain->FD->currentWidget(), fMain->LogForm());
  EXPECT_EQ(Log().ActiveModule(), mdSimpleInterest);
  EXPECT_EQ(Log().CalcFD->currentWidget(), Log().Page(mdSimpleInterest));
  EXPECT_EQ(fMain->BottomPanel->height(), 46);
  EXPECT_FALSE(QFile::exists(ConfigFile()));
}

// From 8 to 14 points the window's parts keep their room at the minimum window size: none is
// squeezed below the height it needs, hidden in a tool bar's overflow, or over its neighbour;
// the tool bar buttons and the navigation bar keep their width.
TEST_F(MainWindowTest, NothingOverlapsOrClipsAtTheMinimumSizeWithFontsFrom8To14Points) {
  Start();
  // The Loans page is shown so that its sheet and detail tabs are the ones measured at each font
  // size.
  fMain->ShowCalcs(mdLoans);
  for (int points = 8; points <= 14; ++points) {
    SCOPED_TRACE(points);
    QFont f = fMain->font();
    f.setPointSize(points);
    fMain->setFont(f);
    // Resizing to minimumSize puts every layout at its tightest. processEvents then lets the
    // posted layout requests run before the geometry is read.
    fMain->resize(fMain->minimumSize());
    QApplication::processEvents();
    const std::vector<QWidget*> parts = {
        fMain->IBar,      fMain->FD,        fMain->BottomPanel,   fMain->HelpLbl,
        fMain->NoticeLbl, fMain->WebLbl,    Log().CalcFD,         Log().LogPanel,
        Log().LogTB,      Log().LogLbl,     Log().LogBtn,         Log().ClearLogBtn,
        Log().CopyLogBtn, Log().SaveLogBtn, Log().LogCommentsBtn, Log().TrailLB};
    for (QWidget* w : parts) {
      SCOPED_TRACE(w->objectName().toStdString());
      EXPECT_TRUE(w->isVisible());
      // Each dimension takes the larger of the hint and the set minimum. For example, a hint of
      // 80x24 and a minimum of 100x0 give 100x24.
      const QSize need = w->minimumSizeHint().expandedTo(w->minimumSize());
      // Width is checked only for the log tool bar's buttons and the navigation bar. Every part in
      // the list must still keep its needed height.
      if (w->parentWidget() == Log().LogTB || w == fMain->IBar) {
        EXPECT_GE(w->width(), need.width());
      }
      EXPECT_GE(w->height(), need.height());
      for (QWidget* other : parts) {
        // Geometry is relative to the parent, so overlap is compared only between siblings, which
        // share a coordinate system.
        if (other != w && other->parentWidget() == w->parentWidget()) {
          EXPECT_FALSE(w->geometry().intersects(other->geometry()))
              << other->objectName().toStdString();
        }
      }
    }
    // The page keeps the room its fields need: a window too small for it scrolls the sheet.
    QWidget* sheet = Log().Page(mdLoans)->SolveSheet();
    EXPECT_GE(sheet->width(), sheet->minimumSizeHint().width());
    EXPECT_GE(sheet->height(), sheet->minimumSizeHint().height());
    // The extra payments above the schedule keep their room, and the schedule some rows.
    CalcPage* loans = Log().Page(mdLoans);
    loans->PC->setCurrentIndex(1);
    QApplication::processEvents();
    // So do the rate changes and dates on their tab beside them.
    auto* details = loans->findChild<QTabWidget*>(QStringLiteral("DetailsPC"));
    ASSERT_NE(details, nullptr);
    for (const char* name : {"ExtrasPanel", "RatesPanel"}) {
      SCOPED_TRACE(name);
      auto* extras = loans->findChild<QWidget*>(QString::fromLatin1(name));
      ASSERT_NE(extras, nullptr);
      details->setCurrentWidget(extras);
      QApplication::processEvents();
      EXPECT_GE(extras->width(), extras->minimumSizeHint().width());
      EXPECT_GE(extras->height(), extras->minimumSizeHint().height());
      // The panel's top-left is mapped into page coordinates, and its whole rectangle must lie
      // inside the page, so nothing is cut off at the page's edge.
      EXPECT_TRUE(
          loans->rect().contains(QRect(extras->mapTo(loans, QPoint(0, 0)), extras->size())));
      // The schedule must show at least four rows. With a default row height of 30 px, for
      // example, it needs 120 px.
      EXPECT_GE(loans->PeriodGrid->height(),
                4 * loans->PeriodGrid->verticalHeader()->defaultSectionSize());
    }
    // Both tab widgets go back to their first tab, so each font size starts from the same state.
    details->setCurrentIndex(0);
    loans->PC->setCurrentIndex(0);
    // The help and notice lines show their whole text, wrapped when the window is narrow.
    for (QLabel* line : {fMain->HelpLbl, fMain->NoticeLbl}) {
      SCOPED_TRACE(line->objectName().toStdString());
      // A wrapped label needs the height its text takes at the current width. An unwrapped one
      // needs the full advance width of its text.
      if (line->wordWrap()) {
        EXPECT_GE(line->height(), line->heightForWidth(line->width()));
      } else {
        EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
      }
    }
    // Navigation captions wrap at spaces: every word fits the bar.
    const QFontMetrics fm(fMain->IBar->font());
    // Each space-separated word must be strictly narrower than the Calculations list's viewport,
    // so wrapping never has to break inside a word.
    for (const QString& word :
         QStringLiteral("Investments (Annuities) Amortization) Calculations").split(' '))
      EXPECT_LT(fm.horizontalAdvance(word), fMain->PanelList(npCalculations)->viewport()->width())
          << word.toStdString();
  }
}

// Settings changed during a run reach the file only at Stop. The saved module number for Loans is
// 4, and for Compound Interest it is 2.
TEST_F(MainWindowTest, RestartRestoresPagePlacementAndDecimalsFromOneWriteAtTheEnd) {
  Start();
  fMain->ShowCalcs(mdLoans);
  Prefs().DecimalPlaces = 5;
  OrvCalculator1().SetRadians(false);  // the calculator's angle mode is saved at the end
  fMain->move(60, 70);
  fMain->resize(1000, 700);
  EXPECT_FALSE(QFile::exists(ConfigFile()));  // nothing is written while running
  Stop();
  // The config file uses CRLF line ends, so the expected lines include "\r\n".
  const QString text = ReadFile(ConfigFile());
  EXPECT_TRUE(text.contains(QStringLiteral("Module=4\r\n"))) << text.toStdString();

  Start();
  EXPECT_EQ(Log().ActiveModule(), mdLoans);
  EXPECT_EQ(fMain->IBar->currentIndex(), npCalculations);
  EXPECT_EQ(fMain->pos(), QPoint(60, 70));
  EXPECT_EQ(fMain->size(), QSize(1000, 700));
  EXPECT_EQ(Prefs().DecimalPlaces, 5);
  EXPECT_FALSE(OrvCalculator1().Radians());
  OrvCalculator1().SetRadians(true);
  // Deleting the file mid-run, then changing the page, shows that nothing recreates it until Stop.
  QFile::remove(ConfigFile());
  fMain->ShowCalcs(mdCompoundInterest);
  EXPECT_FALSE(QFile::exists(ConfigFile()));
  Stop();
  EXPECT_TRUE(ReadFile(ConfigFile()).contains(QStringLiteral("Module=2\r\n")));
}

// While maximised, the window still saves the normal placement it loaded (40, 30, 990x660)
// alongside WinMaximized=1. After the next start, showNormal returns to exactly that placement.
TEST_F(MainWindowTest, MaximisedWindowKeepsTheNormalPlacementItLoaded) {
  WriteConfig("[Defaults]\r\nWinLeft=40\r\nWinTop=30\r\nWinWidth=990\r\nWinHeight=660\r\n");
  Start();
  fMain->showMaximized();
  EXPECT_TRUE(fMain->isMaximized());
  Stop();
  const QString text = ReadFile(ConfigFile());
  EXPECT_TRUE(text.contains(QStringLiteral("WinMaximized=1\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("WinLeft=40\r\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("WinWidth=990\r\n")));

  Start();
  EXPECT_TRUE(fMain->isMaximized());
  fMain->showNormal();
  EXPECT_EQ(fMain->pos(), QPoint(40, 30));
  EXPECT_EQ(fMain->size(), QSize(990, 660));
}

// Stored modules that name no page fall back to Simple Interest: zero, one past the last module, a
// negative number and a non-number. Prefs().Module is reset to 1 as well. Each pass writes its own
// file before Start and stops afterwards, so each start reads only its own value.
TEST_F(MainWindowTest, StoredModuleOfNoPageFallsBackToSimpleInterest) {
  for (const QByteArray& module :
       {QByteArray("0"), QByteArray::number(kModuleCount + 1), QByteArray("-3"), QByteArray("x")}) {
    SCOPED_TRACE(module.toStdString());
    WriteConfig(QByteArray("[Defaults]\r\nModule=") + module + "\r\n");
    Start();
    EXPECT_EQ(Log().ActiveModule(), mdSimpleInterest);
    EXPECT_EQ(Prefs().Module, 1);
    Stop();
  }
}

TEST_F(MainWindowTest, DaysApartOpensOtherCalculationsAndShiftF2ShowsItAgain) {
  Start();
  ClickItem(npOtherCalculations, QStringLiteral("Days Apart"));
  EXPECT_EQ(fMain->IBar->currentIndex(), npOtherCalculations);
  EXPECT_EQ(Log().ActiveModule(), mdDaysApart);

  // The spy records every change of the navigation bar's current panel that Shift+F2 causes.
  QSignalSpy panels(fMain->IBar, &QToolBox::currentChanged);
  QTest::keyClick(Log().Page(mdDaysApart), Qt::Key_F2, Qt::ShiftModifier);
  // "Calculations" comes to the top, then showing Days Apart again opens its own panel.
  ASSERT_EQ(panels.count(), 2);
  EXPECT_EQ(panels[0][0].toInt(), npCalculations);
  EXPECT_EQ(panels[1][0].toInt(), npOtherCalculations);
  EXPECT_EQ(Log().ActiveModule(), mdDaysApart);

  // Opening "Calculations" by hand keeps it open, so its items can be reached.
  fMain->IBar->setCurrentIndex(npCalculations);
  EXPECT_EQ(fMain->IBar->currentIndex(), npCalculations);
  ClickItem(npCalculations, QStringLiteral("Loans (Annuities / Amortization)"));
  EXPECT_EQ(Log().ActiveModule(), mdLoans);
  // Leaving the panel and coming back to Calculations must not replace the page that was picked
  // there by hand.
  fMain->IBar->setCurrentIndex(npSetup);
  fMain->IBar->setCurrentIndex(npCalculations);  // shows the stored module
  EXPECT_EQ(Log().ActiveModule(), mdLoans);
}

// The creator for form 305 is swapped for one that counts its calls and returns a bare widget. The
// previous creator is put back at the end so other tests get the real form.
TEST_F(MainWindowTest, AtMostOneWindowIsHostedOnTopOfTheLog) {
  int created = 0;
  const THostedFormCreator previous = SetHostedFormCreator(305, [&created](TMainForm&) {
    ++created;
    return new QWidget;
  });
  Start();
  QTest::keyClick(fMain.get(), Qt::Key_F10);
  QPointer<QWidget> first = fMain->ActiveHostedForm();
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(fMain->FD->currentWidget(), first.data());
  EXPECT_EQ(fMain->IBar->currentIndex(), npInfo);
  EXPECT_EQ(fMain->PanelList(npInfo)->currentItem()->text(), QStringLiteral("About"));

  QTest::keyClick(fMain.get(), Qt::Key_F10);  // a new about box replaces the old one
  // The second F10 builds a new form and deletes the first, which the QPointer sees as null. FD
  // holds the log form and one hosted form, so its count stays at 2.
  EXPECT_EQ(created, 2);
  EXPECT_TRUE(first.isNull());
  EXPECT_EQ(fMain->FD->count(), 2);

  QTest::keyClick(fMain.get(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(fMain->IBar->currentIndex(), npSetup);
  EXPECT_EQ(fMain->PanelList(npSetup)->currentItem()->text(), QStringLiteral("User Interface"));
  // Shift+F3 shows the Setup page in place of the hosted form rather than adding to FD.
  EXPECT_EQ(fMain->FD->count(), 2);

  ClickItem(npCalculations, QStringLiteral("Compound Interest"));
  // Choosing a calculation removes the hosted form and brings the log form back to the front.
  EXPECT_EQ(fMain->ActiveHostedForm(), nullptr);
  EXPECT_EQ(fMain->FD->currentWidget(), fMain->LogForm());
  EXPECT_EQ(Log().ActiveModule(), mdCompoundInterest);
  SetHostedFormCreator(305, previous);
}

TEST_F(MainWindowTest, LeavingTheUserInterfacePageReappliesTheColoursEverywhere) {
  // The creator for form 201 changes FormColor as a side effect. The colours must not be applied
  // while that page is shown, and must be applied to the bottom panel and the log tool bar once
  // another page replaces it.
  const THostedFormCreator previous = SetHostedFormCreator(201, [](TMainForm&) {
    Prefs().FormColor = RGBColor(10, 20, 30);  // as a colour change on that page would
    return new QWidget;
  });
  Start();
  fMain->OptionsUI();
  EXPECT_NE(fMain->BottomPanel->palette().color(QPalette::Window), QColor(10, 20, 30));
  fMain->ShowCalcs(mdInvestments);
  EXPECT_EQ(fMain->BottomPanel->palette().color(QPalette::Window), QColor(10, 20, 30));
  EXPECT_EQ(Log().LogTB->palette().color(QPalette::Window), QColor(10, 20, 30));
  SetHostedFormCreator(201, previous);
}

TEST_F(MainWindowTest, F1OpensTheHelpOfTheControlOrItsNearestWindowPart) {
  Start();
  // Each F1 records the context of the widget pressed or its nearest window part. The shifted F1
  // records nothing, so fHelp ends with four entries.
  QTest::keyClick(Log().TrailLB, Qt::Key_F1);
  QTest::keyClick(Log().LogBtn, Qt::Key_F1);
  QTest::keyClick(Log().Page(mdSimpleInterest), Qt::Key_F1);
  QTest::keyClick(fMain->PanelList(npSetup), Qt::Key_F1);
  QTest::keyClick(Log().Page(mdSimpleInterest), Qt::Key_F1, Qt::ShiftModifier);  // not help
  EXPECT_EQ(fHelp, (std::vector<int>{kLogPanelHelpContext, kLogToolBarHelpContext, 36000,
                                     kMainHelpContext}));
}

TEST_F(MainWindowTest, EveryHelpContextHasATopicInTheProgram) {
  // Maps each context to its topic file. A context with no topic of its own, such as 12345 here,
  // falls to index.html.
  const std::vector<std::pair<int, QString>> topics = {{kMainHelpContext, "main.html"},
                                                       {kLogPanelHelpContext, "log.html"},
                                                       {kLogToolBarHelpContext, "log.html"},
                                                       {kCommentsHelpContext, "comments.html"},
                                                       {36000, "simple-interest.html"},
                                                       {36050, "compound-interest.html"},
                                                       {36100, "investments.html"},
                                                       {36150, "loans.html"},
                                                       {36200, "depreciation.html"},
                                                       {36250, "days-apart.html"},
                                                       {36300, "coupon-dates.html"},
                                                       {36400, "bonds.html"},
                                                       {36450, "statistics.html"},
                                                       {36500, "interest-conversion.html"},
                                                       {36550, "percent-change.html"},
                                                       {36600, "breakeven.html"},
                                                       {36650, "profit-margin.html"},
                                                       {60100, "file-viewer.html"},
                                                       {60120, "file-viewer.html"},
                                                       {60130, "file-viewer.html"},
                                                       {9000, "about.html"},
                                                       {12345, "index.html"}};
  TOrvDM dm(Location());  // registers the resources
  for (const auto& [context, file] : topics) {
    SCOPED_TRACE(context);
    const QUrl url = HelpTopicUrl(context);
    EXPECT_EQ(url.fileName(), file);
    // Prefixing the URL path with ":" forms the Qt resource path the topic must exist under.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":") + url.path()));
  }
  // The loans topic must contain the figure 88.85, which the viewer test looks for again in the
  // rendered text.
  EXPECT_TRUE(ReadFile(QStringLiteral(":/help/loans.html")).contains(QStringLiteral("88.85")));
}

TEST_F(MainWindowTest, HelpViewerShowsTheTopicOfTheContext) {
  // With an empty help hook, ShowHelp opens the real viewer rather than only recording the
  // context. The test deletes the viewer so it does not outlive the test.
  SetHelpHook({});
  Start();
  ShowHelp(36150);
  THelpViewerForm* viewer = HelpViewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->Browser->source(), HelpTopicUrl(36150));
  EXPECT_TRUE(viewer->Browser->toPlainText().contains(QStringLiteral("88.85")));
  delete viewer;
}

TEST_F(MainWindowTest, HintSettingsReachTheToolTips) {
  Start();
  Prefs().HintPause = 700;
  Prefs().HintShortPause = 30;
  Prefs().HintColour = RGBColor(1, 2, 3);
  Prefs().HintFontSize = 14;
  // UpdatePreferences passes the pause to the style's tool tip wake-up delay, the colour to the
  // tool tip palette and the font size to the tool tip font.
  fMain->UpdatePreferences();
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 700);
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(1, 2, 3));
  EXPECT_EQ(QToolTip::font().pointSize(), 14);
  EXPECT_TRUE(fDM->HintCtrl().ShowHints());

  // A HintState of 0, applied by UpdateHintSettings, turns hints off. A synthetic ToolTip help
  // event on the log button then shows no tool tip.
  Prefs().HintState = 0;
  fMain->UpdateHintSettings();
  EXPECT_FALSE(fDM->HintCtrl().ShowHints());
  QToolButton* b = Log().LogBtn;
  QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), b->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(b, &tip);
  EXPECT_FALSE(QToolTip::isVisible());
}

// A keyboard user reaches every page: Enter or Space on the highlighted item of the navigation
// bar, or Ctrl+1 to Ctrl+9 from anywhere, as the items' hints say.
TEST_F(MainWindowTest, NavigationBarAndCtrlDigitsOpenThePagesFromTheKeyboard) {
  Start();
  QListWidget* calcs = fMain->PanelList(npCalculations);
  calcs->setFocus();
  // Starting from row 0, two Down keys reach row 2, Investments, which Return opens. Opening a
  // page leaves the highlight on that row.
  calcs->setCurrentRow(0);
  QTest::keyClick(calcs, Qt::Key_Down);
  QTest::keyClick(calcs, Qt::Key_Down);
  QTest::keyClick(calcs, Qt::Key_Return);
  EXPECT_EQ(Log().ActiveModule(), mdInvestments);
  EXPECT_EQ(calcs->currentRow(), 2) << "the highlight stays where the user is";
  QTest::keyClick(calcs, Qt::Key_Down);
  QTest::keyClick(calcs, Qt::Key_Space);
  EXPECT_EQ(Log().ActiveModule(), mdLoans);

  fMain->IBar->setCurrentIndex(npOtherCalculations);
  QListWidget* others = fMain->PanelList(npOtherCalculations);
  others->setFocus();
  others->setCurrentRow(1);
  // The keypad Enter, which carries KeypadModifier, opens the highlighted item just as Return
  // does.
  QTest::keyClick(others, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(Log().ActiveModule(), mdCouponDates);

  // Ctrl+digit uses module % 10 as the digit. Modules 1 to 5 are rows 0 to 4 of Calculations, and
  // later ones are rows module - 6 of Other Calculations. For example, module 7 is row 1 there.
  // The key is sent from the previous page, and module 1 starts from Coupon Dates because module 0
  // has no page.
  for (int module = 1; module <= kHighestShortcutModule; ++module) {
    SCOPED_TRACE(module);
    // From the page before (for the first, a page the test has shown already).
    QTest::keyClick(Log().Page(TModule(module == 1 ? mdCouponDates : module - 1)),
                    Qt::Key(Qt::Key_0 + module % 10), Qt::ControlModifier);
    EXPECT_EQ(Log().ActiveModule(), module);
    EXPECT_EQ(fMain->IBar->currentIndex(), module <= 5 ? npCalculations : npOtherCalculations);
    QListWidget* list = fMain->PanelList(module <= 5 ? npCalculations : npOtherCalculations);
    const QListWidgetItem* item = list->item(module <= 5 ? module - 1 : module - 6);
    EXPECT_TRUE(
        item->toolTip().endsWith(QStringLiteral("<br>ShortCut: [Ctrl-%1]").arg(module % 10)))
        << item->toolTip().toStdString();
    // The page's picture beside its title is its navigation tile.
    const auto* picture =
        Log().Page(TModule(module))->findChild<QLabel*>(QStringLiteral("Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->pixmap().isNull());
    // The page's picture must be pixel for pixel the 24x24 rendering of its navigation icon.
    EXPECT_EQ(picture->pixmap().toImage(), item->icon().pixmap(24, 24).toImage());
  }
  // The Setup items carry no shortcut, and the first one has no tool tip at all.
  EXPECT_TRUE(fMain->PanelList(npSetup)->item(0)->toolTip().isEmpty());
}

// The business worksheets have no Ctrl+digit: the key after Ctrl+9 opens nothing, and each is
// reached from its own panel.
TEST_F(MainWindowTest, BusinessPanelOpensTheWorksheets) {
  Start();
  QTest::keyClick(Log().Page(mdSimpleInterest), Qt::Key_Colon, Qt::ControlModifier);
  EXPECT_EQ(Log().ActiveModule(), mdSimpleInterest);

  // The four Business rows open their worksheets in order, and the bar stays on Business after
  // each.
  fMain->IBar->setCurrentIndex(npBusiness);
  EXPECT_EQ(fMain->IBar->itemText(npBusiness), QStringLiteral("Business"));
  QListWidget* business = fMain->PanelList(npBusiness);
  ASSERT_EQ(business->count(), 4);
  const TModule modules[] = {mdIntConversion, mdPctChange, mdBreakeven, mdProfitMargin};
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    business->setFocus();
    business->setCurrentRow(row);
    QTest::keyClick(business, Qt::Key_Return);
    EXPECT_EQ(Log().ActiveModule(), modules[row]);
    EXPECT_EQ(fMain->IBar->currentIndex(), npBusiness);
    const QListWidgetItem* item = business->item(row);
    // A worksheet's hint is just its bold caption, with no shortcut line.
    EXPECT_EQ(item->toolTip(), QStringLiteral("<b>%1</b>").arg(item->text()));
    const auto* picture = Log().Page(modules[row])->findChild<QLabel*>(QStringLiteral("Picture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().toImage(), item->icon().pixmap(24, 24).toImage());
  }
  // The page opened last is stored in Prefs().Module while the program runs, so the last worksheet
  // opened is the one held.
  EXPECT_EQ(Prefs().Module, mdProfitMargin);
}

}  // namespace
}  // namespace numora
