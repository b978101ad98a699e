/*
 * Checks the behaviour that the edit fields share: Ctrl+N nulls, read-only handling, moving
 * between fields by key, the order of the exit steps and what a failing step does, blank-as-null
 * and the modified flag, auto-advance, pasting, the keypad decimal, trimming, and colours taken
 * from the field's state and its UI controller. Each test stacks fields on a FormTest form in tab
 * order, wires some to the two configured controllers and drives them by key presses. The null
 * texts "<unavailable>" and "<empty>" come from the controller or from the field's own settings,
 * as the tests show.
 */
#include <QClipboard>
#include <QSignalSpy>
#include <stdexcept>

#include "app/controls/OrvKitNumEdit.h"
#include "app/platform/Colors.h"
#include "tests/app/controls/ControlsTestSupport.h"

namespace numora {
namespace {

class EditBaseTest : public FormTest {};

// The main controller lets Ctrl+N null a field. The grouped one does not: its field stays non-null
// and the typed "5" is appended to 2024.
TEST_F(EditBaseTest, CtrlNMakesANullFieldThatTheNextDigitReplaces) {
  auto* main = Add<TOrvFloatEdit>("PV");
  auto* grouped = Add<TOrvIntEdit>("Year");
  main->SetUICtrl(&fUICtrl);
  grouped->SetUICtrl(&fGrpUICtrl);
  QSignalSpy nulls(main, &TOrvCustomEdit::OnNull);
  QSignalSpy nullChanges(main, &TOrvCustomEdit::OnNullChange);
  Show();
  main->SetDecimalPlaces(2);
  main->SetAsFloat(12.5L);
  TabInto(main);
  Key(main, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(main->Null());
  EXPECT_EQ(main->text(), "<unavailable>");
  // text() shows the controller's null text, while Text() and AsFloat() read an empty value.
  EXPECT_EQ(main->Text(), "") << "a null field's text reads empty";
  EXPECT_EQ(main->AsFloat(), 0);
  EXPECT_EQ(nulls.count(), 1);
  main->end(false);
  // The typed digit replaces the whole null text, giving "7" rather than "<unavailable>7", and the
  // field stops being null.
  Type(main, "7");
  EXPECT_FALSE(main->Null());
  EXPECT_EQ(main->text(), "7");
  EXPECT_EQ(main->AsFloat(), 7);
  // Two null changes are counted: one into null and one out of it.
  EXPECT_EQ(nullChanges.count(), 2);

  grouped->SetAsInt64(2024);
  TabInto(grouped);
  // Dropping the selection that TabInto made puts the caret at the end, so "5" is appended rather
  // than replacing "2024".
  grouped->end(false);
  Key(grouped, Qt::Key_N, Qt::ControlModifier);
  EXPECT_FALSE(grouped->Null());
  Type(grouped, "5");
  EXPECT_EQ(grouped->text(), "20245");

  // The grouped controller's null text.
  grouped->SetNull(true);
  EXPECT_EQ(grouped->text(), "<empty>");
}

TEST_F(EditBaseTest, ReadOnlyFieldKeepsItsTextButSelectsAndMovesOn) {
  auto* edit = Add<TOrvKitEdit>("Notes");
  auto* next = Add<TOrvKitEdit>("Next");
  edit->setText("fixed");
  Show();
  edit->SetReadOnly(true);
  edit->setFocus();
  QGuiApplication::clipboard()->setText("pasted");
  edit->setCursorPosition(0);
  Type(edit, "abc");
  Key(edit, Qt::Key_Delete);
  Key(edit, Qt::Key_Insert, Qt::ShiftModifier);
  Key(edit, Qt::Key_V, Qt::ControlModifier);
  edit->selectAll();
  Key(edit, Qt::Key_X, Qt::ControlModifier);
  edit->PasteFromClipboard();
  edit->CutToClipboard();
  // None of the typing, deleting, pasting or cutting keys, nor the paste and cut methods, changes
  // a read-only field.
  EXPECT_EQ(edit->text(), "fixed");
  edit->deselect();
  Key(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), "fixed");
  Key(edit, Qt::Key_Return);
  // A read-only field still lets Ctrl+A select its text and Return move on.
  EXPECT_EQ(Focused(), next);
}

TEST_F(EditBaseTest, ReadOnlyLeavesTheTabOrderWhileTheControllerSaysSo) {
  auto* edit = Add<TOrvFloatEdit>("Interest");
  edit->SetUICtrl(&fUICtrl);
  edit->SetReadOnly(true);
  // ClickFocus takes a read-only field out of the tab order, but only while the controller's
  // NoTabStopOnReadOnly is on; once it is off, read-only keeps StrongFocus.
  EXPECT_EQ(edit->focusPolicy(), Qt::ClickFocus);
  edit->SetReadOnly(false);
  EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
  fUICtrl.SetNoTabStopOnReadOnly(false);
  edit->SetReadOnly(true);
  EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus);
}

TEST_F(EditBaseTest, EnterAndArrowsMoveBetweenFieldsAndEscUndoes) {
  auto* first = Add<TOrvKitEdit>("First");
  auto* second = Add<TOrvKitEdit>("Second");
  Show();
  TabInto(first);
  Type(first, "ab");
  Key(first, Qt::Key_Return);
  EXPECT_EQ(Focused(), second);
  EXPECT_EQ(first->text(), "ab") << "Enter types nothing";
  Key(second, Qt::Key_Up);
  EXPECT_EQ(Focused(), first);
  Key(first, Qt::Key_Down);
  EXPECT_EQ(Focused(), second);
  Type(second, "xy");
  // Escape restores the text the field had on entry, which was empty, so the typed "xy" goes.
  Key(second, Qt::Key_Escape);
  EXPECT_EQ(second->text(), "");
}

TEST_F(EditBaseTest, ExitSequenceRewritesConvertsChecksBoundsThenRaisesOnExit) {
  auto* rate = Add<TOrvPercentEdit>("RatePA");
  Add<TOrvPercentEdit>("Next");
  rate->SetAllowAllChars(true);
  rate->SetShowPercent(true);
  rate->SetBoundsEnabled(true);
  rate->SetBoundUpper(50);
  QStringList order;
  bool furtherChecking = true;
  // The handler sees the raw text and may rewrite it. It reads furtherChecking by reference, so
  // changing that variable later changes the later exits.
  rate->SetOnExitStart([&](QObject*, QString& text, bool& further) {
    order << "ExitStart:" + text;
    if (text == "2*3") text = "6";
    further = furtherChecking;
  });
  QObject::connect(rate, &TOrvCustomStartEdit::OnExit, [&] {
    order << "Exit:" + rate->text() + " messages " + QString::number(fMessages.Texts().size());
  });
  Show();
  TabInto(rate);
  Type(rate, "2*3");
  Leave(rate);
  // The rewrite from "2*3" to "6" happens before conversion, which formats 6 as "6.00%" before
  // OnExit runs.
  EXPECT_EQ(order, (QStringList{"ExitStart:2*3", "Exit:6.00% messages 0"}));
  EXPECT_EQ(rate->AsPercentage(), 6);

  // Bounds come before OnExit; FurtherChecking off skips them but still converts.
  order.clear();
  TabInto(rate);
  Type(rate, "60");
  Leave(rate);
  // 60 is above the bound of 50, so the message is already shown when OnExit runs, and OnExit
  // still runs.
  EXPECT_EQ(order, (QStringList{"ExitStart:60", "Exit:60.00% messages 1"}));
  fMessages.Clear();
  furtherChecking = false;
  TabInto(rate);
  Type(rate, "70");
  Leave(rate);
  EXPECT_TRUE(fMessages.Texts().isEmpty());
  // With further checking off, 70 passes the bound of 50 without a message but is still formatted.
  EXPECT_EQ(rate->text(), "70.00%");
}

TEST_F(EditBaseTest, FailingExitStartKeepsTheFieldEnteredWithItsMessage) {
  auto* rate = Add<TOrvPercentEdit>("RatePA");
  Add<TOrvPercentEdit>("Next");
  // The exception's text becomes the message; OnExit is not raised and the field keeps the focus.
  rate->SetOnExitStart([](QObject*, QString&, bool&) { throw std::runtime_error("Bad"); });
  QSignalSpy exits(rate, &TOrvCustomStartEdit::OnExit);
  Show();
  TabInto(rate);
  Type(rate, "5");
  Leave(rate);
  EXPECT_EQ(fMessages.Texts(), QStringList{"Bad"});
  EXPECT_EQ(exits.count(), 0);
  EXPECT_EQ(Focused(), rate);
  EXPECT_TRUE(rate->IsFocusedFlag());
}

TEST_F(EditBaseTest, BlankIsNullAndModifiedFlag) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  auto* next = Add<TOrvFloatEdit>("Next");
  edit->SetBlankIsNull(true);
  Show();
  TabInto(edit);
  EXPECT_FALSE(edit->Modified());
  Key(edit, Qt::Key_Delete);
  Leave(edit);
  EXPECT_TRUE(edit->Null());
  // With no controller set, the null field shows its own null text, "<empty>".
  EXPECT_EQ(edit->text(), "<empty>");
  EXPECT_TRUE(edit->Modified());

  edit->SetAsFloat(1);
  edit->SetText(QString());
  EXPECT_TRUE(edit->Null()) << "writing empty text makes it null at once";

  // Entering clears the flag; leaving unchanged keeps it clear; display never clears it.
  TabInto(edit);
  // The flag is set before entering so the next steps show that entering clears it.
  next->SetModified(true);
  TabInto(next);
  EXPECT_FALSE(next->Modified());
  Leave(next);
  EXPECT_FALSE(next->Modified());
  TabInto(next);
  Type(next, "3");
  next->SetAsFloat(4);
  Leave(next);
  // Typing sets the flag, and the later SetAsFloat does not clear it.
  EXPECT_TRUE(next->Modified());
}

TEST_F(EditBaseTest, AutoAdvanceMovesOnWhenTheFieldIsFull) {
  auto* code = Add<TOrvIntEdit>("Code");
  auto* next = Add<TOrvIntEdit>("Next");
  // With four characters allowed, the fourth digit moves the focus on, but caret keys at full
  // length do not.
  code->SetMaxLength(4);
  code->SetAutoAdvance(true);
  Show();
  TabInto(code);
  Type(code, "123");
  EXPECT_EQ(Focused(), code);
  Type(code, "4");
  EXPECT_EQ(Focused(), next);
  TabInto(code);
  Key(code, Qt::Key_Left);
  Key(code, Qt::Key_End);
  EXPECT_EQ(Focused(), code) << "caret keys at full length stay";
}

TEST_F(EditBaseTest, AutoAdvDecimalsMovesOnOnceTheDecimalsAreTyped) {
  auto* amount = Add<TOrvFloatEdit>("Amount");
  auto* next = Add<TOrvFloatEdit>("Next");
  amount->SetDecimalPlaces(2);
  amount->SetAutoAdvDecimals(true);
  // Turning on decimal auto-advance also turns AutoAdvance on; with two places set, "12.3" stays
  // and the fourth character, the second decimal, moves on.
  EXPECT_TRUE(amount->AutoAdvance());
  Show();
  TabInto(amount);
  Type(amount, "12.3");
  EXPECT_EQ(Focused(), amount);
  Type(amount, "4");
  EXPECT_EQ(Focused(), next);
  EXPECT_EQ(amount->AsFloat(), 12.34L);
}

TEST_F(EditBaseTest, PasteIntoANullFieldReplacesTheNullText) {
  auto* edit = Add<TOrvKitEdit>("Name");
  Show();
  edit->SetNull(true);
  TabInto(edit);
  QGuiApplication::clipboard()->setText("pasted");
  Key(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(edit->Null());
  EXPECT_EQ(edit->text(), "pasted");
  EXPECT_TRUE(edit->Modified());
}

TEST_F(EditBaseTest, KeypadDecimalTypesTheFieldsSeparator) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  edit->SetCustomSeparators(true);
  edit->SetCustomDecimal(u',');
  edit->SetCustomThousands(u'.');
  edit->SetNumPadDecimal(true);
  Show();
  TabInto(edit);
  Type(edit, "1");
  // The keypad period types the field's custom decimal comma, so "1,5" reads as 1.5.
  QTest::keyClick(edit, Qt::Key_Period, Qt::KeypadModifier);
  Type(edit, "5");
  EXPECT_EQ(edit->text(), "1,5");
  EXPECT_EQ(edit->AsFloat(), 1.5L);
}

TEST_F(EditBaseTest, KitEditTrimsAndAdjustsOnLeaving) {
  auto* name = Add<TOrvKitEdit>("Name");
  Add<TOrvKitEdit>("Next");
  name->SetTrimLeading(true);
  name->SetProperAdjust(true);
  Show();
  TabInto(name);
  Type(name, "  john SMITH  ");
  Leave(name);
  // Leaving trims the spaces and gives each word a capital first letter followed by lower case;
  // UpperText gives the text in capitals.
  EXPECT_EQ(name->text(), "John Smith");
  EXPECT_TRUE(name->Modified());
  EXPECT_EQ(name->UpperText(), "JOHN SMITH");
}

TEST_F(EditBaseTest, ColoursFollowTheStateAndTheControllerAtOnce) {
  auto* edit = Add<TOrvFloatEdit>("PV");
  auto* other = Add<TOrvFloatEdit>("FV");
  edit->SetUICtrl(&fUICtrl);
  other->SetUICtrl(&fUICtrl);
  Show();
  TabInto(other);
  const TOrvCompleteColorSet& set = fUICtrl.ColorSet();
  EXPECT_EQ(edit->AppliedColors().Color, set.RWColor());
  EXPECT_EQ(edit->AppliedFrameColor(), set.BorderColor());
  TabInto(edit);
  EXPECT_EQ(edit->AppliedColors().Color, set.FocusColor());
  EXPECT_EQ(edit->AppliedFrameColor(), set.BorderFocusColor());
  EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(set.FocusColor()));

  // Changing the controller's colour set recolours the focused field at once, without leaving or
  // entering it.
  fUICtrl.ColorSet().SetFocusColor(clLime);
  EXPECT_EQ(edit->palette().color(QPalette::Base), ToQColor(clLime)) << "follows at once";

  edit->SetReadOnly(true);
  // Read-only colouring takes precedence over focus colouring.
  EXPECT_EQ(edit->AppliedColors().Color, set.ROColor()) << "read-only wins over focus";
  edit->SetReadOnly(false);

  // The Enter and Leave events are sent directly, which gives the hot colour without moving the
  // mouse.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(other, &enter);
  EXPECT_EQ(other->AppliedColors().Color, set.HotColor());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(other, &leave);
  EXPECT_EQ(other->AppliedColors().Color, set.RWColor());

  other->setEnabled(false);
  EXPECT_EQ(other->AppliedColors().Color, set.DisabledColor());
}

TEST_F(EditBaseTest, NegativeNumbersTakeTheirColourWhenTheSetSaysSo) {
  auto* edit = Add<TOrvFloatEdit>("Balance");
  // With NumDiff on, the font colour follows the sign: the negative colour below zero, the normal
  // colour at zero and the positive colour above it.
  edit->ColorSet().SetNumDiff(true);
  edit->SetAsFloat(-1);
  EXPECT_EQ(edit->AppliedColors().FontColor, edit->ColorSet().NumNegFontColor());
  edit->SetAsFloat(0);
  EXPECT_EQ(edit->AppliedColors().FontColor, edit->ColorSet().RWFontColor());
  edit->SetAsFloat(2);
  EXPECT_EQ(edit->AppliedColors().FontColor, edit->ColorSet().NumPosFontColor());
  QSignalSpy changes(edit, &TOrvCustomStartEdit::OnColorSetChange);
  // A colour change in the field's own set raises OnColorSetChange once.
  edit->ColorSet().SetNumNegFontColor(clMaroon);
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(EditBaseTest, DestroyedControllerLeavesTheFieldWithItsOwnSettings) {
  auto* edit = Add<TOrvFloatEdit>("PV");
  {
    TOrvUICtrl temporary;
    ConfigureUICtrl(temporary);
    edit->SetUICtrl(&temporary);
    edit->SetNull(true);
    EXPECT_EQ(edit->text(), "<unavailable>");
  }
  // When the controller is destroyed, the field's pointer to it is reset to null and the null text
  // falls back to the field's own "<empty>".
  EXPECT_EQ(edit->UICtrl(), nullptr);
  EXPECT_EQ(edit->text(), "<empty>");
}

}  // namespace
}  // namespace numora
