#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <optional>

#include "app/calculator/OrvKitCalculator.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/Colors.h"
#include "app/services/HintCtrl.h"
#include "app/settings/PrefColours.h"
#include "app/settings/PrefHints.h"
#include "app/settings/PrefPrinting.h"
#include "app/settings/PrefUpdates.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitColorComboBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "tests/app/shell/ShellTestSupport.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace numora {
namespace {

// The program running, with a preference page open in it as the user opens it.
class PrefPagesTest : public ShellTest {
 protected:
  PrefPagesTest() {
    fPreviousDialog = SetColorDialogHook([this](const QColor&, QWidget*) { return fDialogAnswer; });
  }
  ~PrefPagesTest() override { SetColorDialogHook(std::move(fPreviousDialog)); }

  template <class Page>
  Page* Open(int key) {
    QTest::keyClick(fMain.get(), static_cast<Qt::Key>(key), Qt::ShiftModifier);
    auto* page = qobject_cast<Page*>(fMain->ActiveHostedForm());
    EXPECT_NE(page, nullptr);
    return page;
  }
  TPrefColoursForm* OpenUI() { return Open<TPrefColoursForm>(Qt::Key_F3); }
  TPrefHintsForm* OpenHints() { return Open<TPrefHintsForm>(Qt::Key_F4); }
  TPrefUpdatesForm* OpenUpdates() { return Open<TPrefUpdatesForm>(Qt::Key_F6); }
  TPrefPrintingForm* OpenPrinting() { return Open<TPrefPrintingForm>(Qt::Key_F5); }

  // Picks a colour with the box's "..." button and the colour dialog.
  void PickColour(QWidget* page, TOrvColorComboBox* box, const QColor& colour) {
    fDialogAnswer = colour;
    auto* picker = page->findChild<QToolButton*>(box->objectName() + QStringLiteral("Btn"));
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker, Qt::LeftButton);
  }

  std::optional<QColor> fDialogAnswer;
  TOrvColorDialogHook fPreviousDialog;
};

TEST_F(PrefPagesTest, NavigationOpensEachPageWithItsHelpContexts) {
  Start();
  ASSERT_TRUE(ShowAndActivate(fMain.get()));
  TPrefPage* pages[] = {OpenUI(), OpenHints(), OpenUpdates()};
  EXPECT_EQ(fMain->ActiveHostedForm(), pages[2]);
  EXPECT_EQ(pages[2]->TitleLbl->text(), QStringLiteral(" Updates "));
  EXPECT_EQ(pages[2]->HelpContext(), 30100);
  QTest::keyClick(pages[2]->ToolBar, Qt::Key_F1);
  QTest::keyClick(pages[2]->findChild<QWidget*>(QStringLiteral("ProxyName")), Qt::Key_F1);
  EXPECT_EQ(fHelp, (std::vector<int>{kPrefToolBarHelpContext, 30100}));
  for (int context : {10800, 10900, 30100, kPrefToolBarHelpContext}) {
    const QUrl url = HelpTopicUrl(context);
    EXPECT_NE(url.fileName(), QStringLiteral("index.html")) << context;
    EXPECT_TRUE(QFile::exists(QStringLiteral(":") + url.path())) << context;
  }
  EXPECT_EQ(TPrefPage::Hint(pages[2]->SaveBtn),
            QStringLiteral("<b>Saves</b> ALL the Settings to the Config File.<br>This also "
                           "happens automatically when the program exits."));
}

TEST_F(PrefPagesTest, AColourChangeShowsAtOnceInTheOpenCalculationPage) {
  Start();
  fMain->ShowCalcs(mdLoans);
  auto* pvPercent = Log().Page(mdLoans)->findChild<TOrvPercentEdit*>(QStringLiteral("PVPercent"));
  ASSERT_NE(pvPercent, nullptr);
  ASSERT_TRUE(pvPercent->ReadOnly());
  TPrefColoursForm* page = OpenUI();
  PickColour(page, page->ROCCB, QColor(250, 200, 150));
  // Still on the preference page: the hidden Loans page has already taken the colour.
  EXPECT_EQ(fMain->ActiveHostedForm(), page);
  EXPECT_EQ(pvPercent->AppliedColors().Color, RGBColor(250, 200, 150));
  EXPECT_EQ(page->SampleROEdit->AppliedColors().Color, RGBColor(250, 200, 150));
  EXPECT_EQ(fDM->GrpUICtrl().ColorSet().ROColor(), RGBColor(250, 200, 150));

  PickColour(page, page->FormCCB, QColor(20, 30, 40));
  EXPECT_EQ(Prefs().FormColor, RGBColor(20, 30, 40));
  EXPECT_EQ(fDM->UICtrl().ColorSet().HeadingBkColor(), RGBColor(20, 30, 40));
  EXPECT_EQ(page->palette().color(QPalette::Window), QColor(20, 30, 40));
  EXPECT_EQ(fMain->BottomPanel->palette().color(QPalette::Window), QColor(20, 30, 40));

  PickColour(page, page->GridCCB, QColor(5, 6, 7));
  EXPECT_EQ(page->SampleGrid->palette().color(QPalette::Base), QColor(5, 6, 7));
  EXPECT_EQ(Log().TrailLB->palette().color(QPalette::Base), QColor(5, 6, 7));
}

// Save writes the file at once: a program killed afterwards starts with what was saved.
TEST_F(PrefPagesTest, SaveWritesTheFileAtOnce) {
  Start();
  TPrefColoursForm* page = OpenUI();
  page->LogHeight->SetValue(9);
  EXPECT_FALSE(ReadFile(ConfigFile()).contains(QStringLiteral("Log Lines=9")));
  Click(page->SaveBtn);
  const QString saved = ReadFile(ConfigFile());
  EXPECT_TRUE(saved.contains(QStringLiteral("\r\nLog Lines=9\r\n"))) << saved.toStdString();
  EXPECT_EQ(saved.count(QLatin1Char('=')), 47);
}

TEST_F(PrefPagesTest, RestoreAfterFactoryWithoutSaveBringsBackTheLastSavedValues) {
  Start();
  TPrefColoursForm* page = OpenUI();
  PickColour(page, page->ROCCB, QColor(1, 2, 3));
  PickColour(page, page->GridCCB, QColor(4, 5, 6));
  Click(page->HotCB);
  page->LogHeight->SetValue(9);
  Click(page->SaveBtn);

  Click(page->Def1Btn);
  EXPECT_EQ(fDM->UICtrl().ColorSet().ROColor(), RGBColor(240, 255, 255));
  EXPECT_EQ(Prefs().GridColor, RGBColor(240, 255, 255));
  EXPECT_TRUE(fDM->UICtrl().ColorSet().HotTracking());
  EXPECT_EQ(Prefs().LogLines, 4);
  EXPECT_EQ(page->ROCCB->currentText(), QStringLiteral("Pale Blue"));

  Click(page->RestoreBtn);
  EXPECT_EQ(fDM->UICtrl().ColorSet().ROColor(), RGBColor(1, 2, 3));
  EXPECT_EQ(fDM->GrpUICtrl().ColorSet().ROColor(), RGBColor(1, 2, 3));
  EXPECT_EQ(Prefs().GridColor, RGBColor(4, 5, 6));
  EXPECT_FALSE(fDM->UICtrl().ColorSet().HotTracking());
  EXPECT_EQ(Prefs().LogLines, 9);
  // The page shows what was restored.
  EXPECT_EQ(page->ROCCB->SelectColor(), RGBColor(1, 2, 3));
  EXPECT_FALSE(page->HotCB->Checked());
  EXPECT_EQ(page->LogHeight->Value(), 9);
}

TEST_F(PrefPagesTest, ConservativeSetsThePlainLookAndFactoryBringsItBack) {
  Start();
  TPrefColoursForm* page = OpenUI();
  Click(page->Def2Btn);
  const TOrvCompleteColorSet& s = fDM->UICtrl().ColorSet();
  EXPECT_EQ(s.ROColor(), clBtnFace);
  EXPECT_EQ(s.FocusColor(), clWindow);
  EXPECT_FALSE(s.ShowFocus());
  EXPECT_EQ(Prefs().GridFont, u"Arial");
  EXPECT_EQ(page->GridFCB->SelectedFont(), UsedFontFamily(QStringLiteral("Arial")));
  EXPECT_EQ(page->ThousSepRG->ItemIndex(), 0);
  EXPECT_EQ(page->ROCCB->currentText(), QStringLiteral("Button Face"));
  EXPECT_EQ(Prefs().HintFont, u"Verdana");  // another page's setting
  Click(page->Def1Btn);
  EXPECT_EQ(s.FocusColor(), RGBColor(255, 255, 128));
  EXPECT_EQ(page->ThousSepRG->ItemIndex(), 1);
  EXPECT_TRUE(page->FocusCB->Checked());
}

TEST_F(PrefPagesTest, LakhFormattingTurnsTheSeparatorsOnToo) {
  Start();
  TPrefColoursForm* page = OpenUI();
  Click(page->ThousSepRG->Button(0));
  EXPECT_FALSE(OrvCalculator1().ShowThousandsSeparators());
  EXPECT_EQ(page->SampleROEdit->text(), QStringLiteral("123456789.123400"));
  Click(page->ThousSepRG->Button(2));
  EXPECT_TRUE(OrvCalculator1().ShowThousandsSeparators());
  EXPECT_TRUE(OrvCalculator1().LakhFormatting());
  EXPECT_EQ(page->SampleROEdit->text(), QStringLiteral("12,34,56,789.123400"));
  Click(page->ThousSepRG->Button(1));
  EXPECT_FALSE(OrvCalculator1().LakhFormatting());
  EXPECT_EQ(page->SampleROEdit->text(), QStringLiteral("123,456,789.123400"));
}

TEST_F(PrefPagesTest, ToolTipSettingsTakeEffectAtOnce) {
  Start();
  ASSERT_TRUE(ShowAndActivate(fMain.get()));
  TPrefHintsForm* page = OpenHints();
  TypeInto(page->TTPause, QStringLiteral("800"));
  EXPECT_EQ(Prefs().HintPause, 800);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 800);
  PickColour(page, page->HintCCB, QColor(9, 8, 7));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(9, 8, 7));

  Click(page->ToolTipCB);
  EXPECT_EQ(Prefs().HintState, 0);
  EXPECT_FALSE(fDM->HintCtrl().ShowHints());
  EXPECT_TRUE(page->HintCCB->toolTip().isEmpty());
  Click(page->ToolTipCB);
  EXPECT_EQ(page->HintCCB->toolTip(),
            QStringLiteral("Backgound Colour for <b>Tool Tips</b> or Hints."));

  // A pause typed and not yet left is kept when a key leaves the page.
  page->TTHidePause->setFocus(Qt::TabFocusReason);
  QTest::keyClick(page->TTHidePause, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(page->TTHidePause, QStringLiteral("900"));
  QTest::keyClick(page->TTHidePause, Qt::Key_F2, Qt::ShiftModifier);
  EXPECT_EQ(fMain->ActiveHostedForm(), nullptr);
  EXPECT_EQ(Prefs().HintHidePause, 900);
}

TEST_F(PrefPagesTest, ConservativeToolTipFontIsArial6) {
  Start();
  TPrefHintsForm* page = OpenHints();
  Click(page->Def2Btn);
  EXPECT_EQ(Prefs().HintFont, u"Arial");
  EXPECT_EQ(Prefs().HintFontSize, 6);
  EXPECT_EQ(page->HintFCB->SelectedFont(), UsedFontFamily(QStringLiteral("Arial")));
  EXPECT_EQ(QToolTip::font().pointSize(), 6);
  EXPECT_EQ(QFontInfo(QToolTip::font()).family(), UsedFontFamily(QStringLiteral("Arial")));
  EXPECT_EQ(Prefs().GridFont, u"Segoe UI");  // the User Interface page's own setting stays
  Click(page->Def1Btn);
  EXPECT_EQ(Prefs().HintFont, u"Verdana");
  EXPECT_EQ(QToolTip::font().pointSize(), 12);
}

TEST_F(PrefPagesTest, PrintingSettingsFollowTheFieldsAndTheValueSets) {
  Start();
  ASSERT_TRUE(ShowAndActivate(fMain.get()));
  TPrefPrintingForm* page = OpenPrinting();
  EXPECT_EQ(page->TitleLbl->text(), QStringLiteral(" Printing "));
  Click(page->Def2Btn);
  EXPECT_EQ(Prefs().PrinterFont, u"Courier New");
  EXPECT_EQ(page->MarginLeftSE->Value(), 50);
  // A margin typed keeps the font the settings name, whatever stands in for it here.
  const auto editor = [](QWidget* spin) { return spin->focusProxy() ? spin->focusProxy() : spin; };
  TypeInto(editor(page->MarginTopSE), QStringLiteral("75"));
  EXPECT_EQ(Prefs().MarginTop, 75);
  EXPECT_EQ(Prefs().PrinterFont, u"Courier New");
  TypeInto(editor(page->PrinterFontSize), QStringLiteral("12"));
  EXPECT_EQ(Prefs().PrinterFontSize, 12);
  page->PreviewPanel->repaint();
  Click(page->Def1Btn);
  EXPECT_EQ(Prefs().PrinterFont, u"Segoe UI");
  EXPECT_EQ(Prefs().MarginTop, 50);
  EXPECT_EQ(page->MarginTopSE->Value(), 50);
  EXPECT_EQ(Prefs().GridFont, u"Segoe UI");  // another page's setting stays
}

TEST_F(PrefPagesTest, BrowserSettingsDisableTheProxyEvenWhenUseProxyIsChecked) {
  Start();
  TPrefUpdatesForm* page = OpenUpdates();
  const QList<QWidget*> fields = {page->ProxyName, page->ProxyPort, page->ProxyUser,
                                  page->ProxyPassword};
  auto enabledFields = [&] {
    int n = 0;
    for (QWidget* f : fields) {
      n += f->isEnabled();
      n += page->findChild<QLabel*>(f->objectName() + QStringLiteral("Lbl"))->isEnabled();
    }
    return n;
  };
  EXPECT_TRUE(page->UseBrowserCB->Checked());
  EXPECT_FALSE(page->UseProxyCB->isEnabled());
  EXPECT_EQ(enabledFields(), 0);

  Click(page->UseBrowserCB);
  EXPECT_FALSE(Prefs().BrowserDefault);
  EXPECT_TRUE(page->UseProxyCB->isEnabled());
  EXPECT_EQ(enabledFields(), 0);
  Click(page->UseProxyCB);
  EXPECT_TRUE(Prefs().UseProxy);
  EXPECT_EQ(enabledFields(), 8);

  Click(page->UseBrowserCB);
  EXPECT_TRUE(page->UseProxyCB->Checked());
  EXPECT_FALSE(page->UseProxyCB->isEnabled());
  EXPECT_EQ(enabledFields(), 0);
}

TEST_F(PrefPagesTest, ProxyPasswordShowsStarsAndNeverReachesTheFile) {
  Start();
  ASSERT_TRUE(ShowAndActivate(fMain.get()));
  TPrefUpdatesForm* page = OpenUpdates();
  Click(page->UseBrowserCB);
  Click(page->UseProxyCB);
  TypeInto(page->ProxyName, QStringLiteral("proxy.example"));
  TypeInto(page->ProxyPort, QStringLiteral("3128"));
  TypeInto(page->ProxyPassword, QStringLiteral("s3cret "));
  EXPECT_EQ(page->ProxyPassword->displayText(), QStringLiteral("*******"));
  EXPECT_EQ(Prefs().ProxyPassword, u"s3cret ");  // kept exactly, the blank included
  EXPECT_EQ(Prefs().ProxyName, u"proxy.example");
  EXPECT_EQ(Prefs().ProxyPort, 3128);
  Click(page->SaveBtn);
  Stop();
  const QString file = ReadFile(ConfigFile());
  EXPECT_TRUE(file.contains(QStringLiteral("Proxy Name=proxy.example\r\n")));
  EXPECT_TRUE(file.contains(QStringLiteral("Proxy Password=\r\n")));
  EXPECT_FALSE(file.contains(QStringLiteral("s3cret")));
}

TEST_F(PrefPagesTest, FactoryOnTheUpdatesPageKeepsTheTypedProxy) {
  Start();
  TPrefUpdatesForm* page = OpenUpdates();
  Click(page->UseBrowserCB);
  Click(page->UseProxyCB);
  page->ProxyUser->SetText(QStringLiteral("me"));  // typed, not yet left
  page->ProxyPort->SetAsInteger(1);
  Click(page->Def2Btn);
  EXPECT_TRUE(Prefs().BrowserDefault);
  EXPECT_EQ(Prefs().ProxyPort, 8080);
  EXPECT_TRUE(Prefs().UseProxy);
  EXPECT_EQ(Prefs().ProxyUser, u"me");
  EXPECT_EQ(page->ProxyPort->AsInteger(), 8080);
  EXPECT_FALSE(page->ProxyUser->isEnabled());
}

TEST_F(PrefPagesTest, VersionCheckReportsEqualityIgnoringLetterCase) {
  Start();
  TPrefUpdatesForm* page = OpenUpdates();
  EXPECT_EQ(page->CurrentVersion->text(), QStringLiteral("Numora Pro v1.1.1"));
  EXPECT_TRUE(page->VersionCheckLbl->text().isEmpty());
  EXPECT_EQ(page->CurrentVersion->focusPolicy(), Qt::ClickFocus);

  int checks = 0;
  const TCheckWebsiteHandler previous = SetCheckWebsiteHandler([&checks](TPrefUpdatesForm& p) {
    ++checks;
    p.UpdateVersionCheckLbl(QStringLiteral("numora pro V1.1.1"));
  });
  fMain->DisplayVersionCheck(true);  // opens the page and presses the button
  page = qobject_cast<TPrefUpdatesForm*>(fMain->ActiveHostedForm());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have the current version."));
  page->UpdateVersionCheckLbl(QStringLiteral("Numora Pro v2.0.0"));
  EXPECT_EQ(page->VersionCheckLbl->text(), QStringLiteral("You have a different version."));
  page->UpdateVersionCheckLbl(QString());
  EXPECT_TRUE(page->VersionCheckLbl->text().isEmpty());
  SetCheckWebsiteHandler(previous);
}

}  // namespace
}  // namespace numora
