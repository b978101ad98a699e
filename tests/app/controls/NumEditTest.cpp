/*
 * Drives the numeric edits on a shown form from FormTest: each test adds fields with Add, sets
 * their options, then uses TabInto, Type and Leave and compares the shown text with the stored
 * value. The stored value and the shown text are separate. Full accuracy, scale and percent
 * scaling make them differ, and Leave applies exit formatting such as grouping and padding to the
 * places. Messages raised by the fields are read from fMessages, and linked formatting comes from
 * the fixture's fUICtrl.
 */
#include <QSignalSpy>

#include "app/controls/OrvKitNumEdit.h"
#include "tests/app/controls/ControlsTestSupport.h"

namespace numora {
namespace {

class NumEditTest : public FormTest {};

// With 2 places, 1234.56789 shows as "1234.57" but keeps every digit; only text that differs from
// what is shown replaces the value.
TEST_F(NumEditTest, FullAccuracyKeepsTheValueUntilTheTextReallyChanges) {
  auto* next = Add<TOrvFloatEdit>("Previous");
  auto* edit = Add<TOrvFloatEdit>("Interest");
  edit->SetDecimalPlaces(2);
  edit->SetFullAccuracy(true);
  Show();
  edit->SetAsFloat(1234.56789L);
  EXPECT_EQ(edit->text(), "1234.57");
  EXPECT_EQ(edit->AsFloat(), 1234.56789L);

  TabInto(edit);
  Type(edit, "1234.57");
  Leave(edit);
  // "Previous" was added before "Interest", so Tab from the last field wraps round to it.
  EXPECT_EQ(Focused(), next) << "Tab goes round to the first field";
  EXPECT_EQ(edit->AsFloat(), 1234.56789L) << "retyping the shown text keeps every digit";

  TabInto(edit);
  Type(edit, "1234.58");
  Leave(edit);
  EXPECT_EQ(edit->text(), "1234.58");
  EXPECT_EQ(edit->AsFloat(), 1234.58L);

  // Turning full accuracy off does not round the kept value; the next SetAsFloat stores the
  // rounded 1234.57.
  edit->SetFullAccuracy(false);
  edit->SetAsFloat(1234.56789L);
  EXPECT_EQ(edit->AsFloat(), 1234.57L) << "without full accuracy the value is what is shown";
}

// Full accuracy edit shows "1234.56789" while focused and "1234.57" after leaving, with the value
// unchanged either way.
TEST_F(NumEditTest, FullAccuracyEditShowsAllDigitsOnlyWhileEditing) {
  auto* edit = Add<TOrvFloatEdit>("Rate");
  Add<TOrvFloatEdit>("Next");
  edit->SetDecimalPlaces(2);
  edit->SetFullAccuracy(true);
  edit->SetFullAccuracyEdit(true);
  Show();
  edit->SetAsFloat(1234.56789L);
  TabInto(edit);
  EXPECT_EQ(edit->text(), "1234.56789");
  Leave(edit);
  EXPECT_EQ(edit->text(), "1234.57");
  EXPECT_EQ(edit->AsFloat(), 1234.56789L);
}

// SetAsPercentage(12) stores the fraction 0.12; SetAsFloat(0.055) is shown as 5.50 with the sign.
TEST_F(NumEditTest, PercentEditShowsThePercentageAndReadsTheFraction) {
  auto* edit = Add<TOrvPercentEdit>("RatePA");
  edit->SetShowPercent(true);
  edit->SetAsPercentage(12);
  EXPECT_EQ(edit->text(), "12.00%");
  EXPECT_EQ(edit->AsFloat(), 0.12L);
  edit->SetAsFloat(0.055L);
  EXPECT_EQ(edit->text(), "5.50%");
  edit->SetFullAccuracy(true);
  // Unscaled, AsPercentage reads the same as AsFloat, while AsFloat still gives the fraction
  // 0.055.
  edit->SetScaled(false);
  EXPECT_EQ(edit->AsFloat(), edit->AsPercentage());
  EXPECT_NEAR(static_cast<double>(edit->AsFloat()), 0.055, 1e-12) << "the meaning of AsFloat stays";
}

// ShowPercent is not set on the percent edit, so its zero has two places and no sign.
TEST_F(NumEditTest, NewEditsShowZeroInTheirFormat) {
  EXPECT_EQ(Add<TOrvPosEdit>("A")->text(), "0");
  EXPECT_EQ(Add<TOrvPosFloatEdit>("B")->text(), "0.0000");
  EXPECT_EQ(Add<TOrvPercentEdit>("C")->text(), "0.00");
}

TEST_F(NumEditTest, PlusAndMinusToggleTheSignAtOnce) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  edit->SetDecimalPlaces(2);
  // The spy is made before SetAsFloat(12.5), so its first count is the 0 to + change from that
  // call.
  QSignalSpy signs(edit, &TOrvBaseNumericEdit::OnSignChange);
  Show();
  edit->SetAsFloat(12.5L);
  edit->setFocus();
  // Without deselecting, the typed sign would replace the selected text instead of toggling.
  edit->deselect();
  Type(edit, "-");
  EXPECT_EQ(edit->text(), "-12.50");
  EXPECT_EQ(edit->AsFloat(), -12.5L);
  EXPECT_EQ(edit->Sign(), -1);
  Type(edit, "+");
  EXPECT_EQ(edit->text(), "12.50");
  EXPECT_EQ(signs.count(), 3) << "0 to +, + to -, - to +";

  // On an empty field "+" adds nothing, a lone "-" reads 0, and the next digit makes -3.
  edit->setText(QString());
  Type(edit, "+");
  EXPECT_EQ(edit->text(), "") << "+ into an empty field types nothing";
  Type(edit, "-");
  EXPECT_EQ(edit->text(), "-");
  EXPECT_EQ(edit->AsFloat(), 0);
  Type(edit, "3");
  EXPECT_EQ(edit->AsFloat(), -3);
}

TEST_F(NumEditTest, TypingRefusesWhatTheKindDoesNotTake) {
  auto* flt = Add<TOrvFloatEdit>("Float");
  auto* pos = Add<TOrvPosEdit>("Pos");
  auto* posFloat = Add<TOrvPosFloatEdit>("PosFloat");
  auto* pct = Add<TOrvPercentEdit>("Pct");
  auto* ro = Add<TOrvFloatEdit>("ReadOnly");
  Show();
  ro->SetReadOnly(true);
  ro->SetAsFloat(5);
  struct Case {
    TOrvBaseNumericEdit* edit;
    const char* typed;
    const char* shown;
  };
  // A float takes one decimal point, so "1.2.3" becomes "1.23". Positive kinds drop "-", and only
  // the percent edit keeps "%". A read-only field keeps the 5.0000 written in code.
  const Case cases[] = {
      {flt, "1.2.3", "1.23"}, {pos, "-12", "12"}, {posFloat, "-1.5", "1.5"}, {pct, "12%", "12%"},
      {flt, "12%", "12"},     {flt, "(5)", "5"},  {flt, "12ab", "12"},       {ro, "7-+.", "5.0000"},
  };
  for (const auto& c : cases) {
    c.edit->setFocus();
    // The read-only field is not cleared, so its set text stays to compare.
    if (!c.edit->ReadOnly()) c.edit->setText(QString());
    Type(c.edit, c.typed);
    EXPECT_EQ(c.edit->text(), QString::fromLatin1(c.shown))
        << c.edit->objectName().toStdString() << " typed " << c.typed;
  }
}

TEST_F(NumEditTest, LiveGroupingRegroupsWhileTypingAndKeepsTheCaret) {
  auto* edit = Add<TOrvIntEdit>("Count");
  auto* exitOnly = Add<TOrvFloatEdit>("Exit");
  Add<TOrvIntEdit>("Next");
  // essAuto groups while typing: seven digits become "1,234,567" with the caret at its end, 9.
  edit->SetThousandSeparators(TOrvSeparatorStyle::essAuto);
  exitOnly->SetShowThousandSeparators(true);
  exitOnly->SetDecimalPlaces(2);
  Show();
  TabInto(edit);
  Type(edit, "1234567");
  EXPECT_EQ(edit->text(), "1,234,567");
  EXPECT_EQ(edit->cursorPosition(), 9);
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->AsInt64(), 1234567);

  // Typing in the middle keeps the caret beside the digit typed.
  edit->setCursorPosition(1);
  Type(edit, "9");
  EXPECT_EQ(edit->text(), "19,234,567");
  EXPECT_EQ(edit->cursorPosition(), 2);

  // With ShowThousandSeparators alone the grouping and the two places are applied only on Leave.
  TabInto(exitOnly);
  Type(exitOnly, "1234.5");
  EXPECT_EQ(exitOnly->text(), "1234.5");
  Leave(exitOnly);
  EXPECT_EQ(exitOnly->text(), "1,234.50");
}

TEST_F(NumEditTest, NegativesInBracketsAreShownAndRead) {
  auto* edit = Add<TOrvFloatEdit>("Balance");
  auto* viaCtrl = Add<TOrvFloatEdit>("ViaCtrl");
  Add<TOrvFloatEdit>("Next");
  edit->SetDecimalPlaces(2);
  edit->SetNegAsBrackets(true);
  Show();
  edit->SetAsFloat(-5);
  EXPECT_EQ(edit->text(), "(5.00)");
  TabInto(edit);
  Type(edit, "(5)");
  Leave(edit);
  EXPECT_EQ(edit->AsFloat(), -5);
  EXPECT_EQ(edit->text(), "(5.00)");

  // The format group of the UI control decides for a linked field.
  fUICtrl.SetNegAsBrackets(true);
  viaCtrl->SetDecimalPlaces(2);
  viaCtrl->SetAsFloat(-5);
  viaCtrl->SetUICtrl(&fUICtrl);
  EXPECT_EQ(viaCtrl->text(), "(5.00)");
  // With an empty usage set the control's bracket format no longer applies, so -5 shows with a
  // minus.
  viaCtrl->SetUIUsage(TOrvUIUsageTypes::FromBits(0));
  EXPECT_EQ(viaCtrl->text(), "-5.00");
}

TEST_F(NumEditTest, ScaleDividesTheShownNumber) {
  auto* edit = Add<TOrvPosFloatEdit>("Thousands");
  Add<TOrvPosFloatEdit>("Next");
  Show();
  // Scale 1000: 5000 shows as 5.0000 and a typed 7 is stored as 7000.
  edit->SetScale(1000);
  edit->SetAsFloat(5000);
  EXPECT_EQ(edit->text(), "5.0000");
  TabInto(edit);
  Type(edit, "7");
  Leave(edit);
  EXPECT_EQ(edit->AsFloat(), 7000);
  EXPECT_EQ(edit->AsScaledFloat(), 7);
  // A zero scale reads 1 and a negative one reads as its absolute value.
  edit->SetScale(0);
  EXPECT_EQ(edit->Scale(), 1);
  edit->SetScale(-10);
  EXPECT_EQ(edit->Scale(), 10);
}

TEST_F(NumEditTest, BoundsAreReportedOnLeavingAndTheFocusComesBack) {
  auto* edit = Add<TOrvIntEdit>("Periods");
  auto* next = Add<TOrvIntEdit>("Next");
  edit->SetBoundsEnabled(true);
  edit->SetBoundLower(1);
  edit->SetBoundUpper(100);
  // OnExit is counted across both cases: the bounds message does not cut the exit short.
  QSignalSpy exits(edit, &TOrvCustomStartEdit::OnExit);
  Show();
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"0", "Your entered Value is below the acceptable limit of 1"},
      {"101", "Your entered Value is above the acceptable limit of 100"},
  };
  for (const auto& c : cases) {
    fMessages.Clear();
    TabInto(edit);
    Type(edit, c.typed);
    Leave(edit);
    ASSERT_EQ(fMessages.Texts().size(), 1) << c.typed;
    EXPECT_EQ(fMessages.Texts()[0], QString::fromLatin1(c.message));
    EXPECT_EQ(fMessages.Requests()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Focused(), edit) << "the field takes the focus back";
    // The out-of-range number stays as the value; only focus is taken back.
    EXPECT_EQ(edit->AsInt64(), std::atoi(c.typed)) << "the value is kept as entered";
  }
  EXPECT_EQ(exits.count(), 2) << "the exit sequence still ends with OnExit";

  // A handler replaces the message.
  fMessages.Clear();
  QString seen;
  TOrvBoundsValidationtype seenType = TOrvBoundsValidationtype::evtNone;
  // With a handler set, it gets the typed text and the kind of breach, no message box is shown,
  // and the focus moves on.
  edit->SetOnBoundsError([&](QObject*, const QString& text, TOrvBoundsValidationtype t) {
    seen = text;
    seenType = t;
  });
  TabInto(edit);
  Type(edit, "500");
  Leave(edit);
  EXPECT_TRUE(fMessages.Texts().isEmpty());
  EXPECT_EQ(seen, "500");
  EXPECT_EQ(seenType, TOrvBoundsValidationtype::evtAboveUpper);
  EXPECT_EQ(Focused(), next);
}

// The bounds message formats 1234.5 with the custom decimal comma and two places: "1234,50".
TEST_F(NumEditTest, RealBoundsMessageUsesTheDecimalsAndSeparators) {
  auto* edit = Add<TOrvPercentEdit>("Rate");
  Add<TOrvPercentEdit>("Next");
  edit->SetBoundsEnabled(true);
  edit->SetBoundUpper(1234.5L);
  edit->SetCustomSeparators(true);
  edit->SetCustomDecimal(u',');
  edit->SetCustomThousands(u'.');
  Show();
  TabInto(edit);
  Type(edit, "2000");
  Leave(edit);
  EXPECT_EQ(fMessages.Texts(),
            QStringList{"Your entered Value is above the acceptable limit of 1234,50"});
  EXPECT_EQ(edit->text(), "2000,00");
}

// The prefix defaults to "= ". A blank typed after ">=" is refused, and leaving writes the
// operator and number with a blank between them.
TEST_F(NumEditTest, ComparisonPrefixIsTypedAndShown) {
  auto* edit = Add<TOrvPosFloatEdit>("Limit");
  Add<TOrvPosFloatEdit>("Next");
  edit->SetShowComparisonType(true);
  Show();
  EXPECT_EQ(edit->text(), "= 0.0000");
  TabInto(edit);
  Type(edit, ">= 100");
  // The comparison type and value are already read from the text while the field still has focus.
  EXPECT_EQ(edit->text(), ">=100") << "a typed blank is refused";
  EXPECT_EQ(edit->ComparisonType(), TOrvComparisonType::ecGreaterEq);
  EXPECT_EQ(edit->AsFloat(), 100);
  Leave(edit);
  EXPECT_EQ(edit->text(), ">= 100.0000");
  TabInto(edit);
  Type(edit, "<5");
  EXPECT_EQ(edit->ComparisonType(), TOrvComparisonType::ecLess);
  EXPECT_EQ(edit->AsFloat(), 5);
}

// Force decimals refuses a third digit after the point at the end: "1.234" shows "1.23".
TEST_F(NumEditTest, ForceDecimalsRefusesDigitsBeyondThePlaces) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  edit->SetDecimalPlaces(2);
  edit->SetForceDecimals(true);
  Show();
  TabInto(edit);
  Type(edit, "1.234");
  EXPECT_EQ(edit->text(), "1.23");
  // Position 2 is just after the point in "1.23".
  edit->setCursorPosition(2);
  Type(edit, "9");
  EXPECT_EQ(edit->text(), "1.923") << "a digit right after the separator is still taken";
}

TEST_F(NumEditTest, WritingTheStoredValueAgainChangesNothing) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  edit->SetAsFloat(3);
  QSignalSpy changes(edit, &TOrvBaseEdit::OnChange);
  // Writing the stored 3 again emits no OnChange.
  edit->SetAsFloat(3);
  EXPECT_EQ(changes.count(), 0);
  edit->SetNull(true);
  EXPECT_TRUE(edit->Null());
  EXPECT_EQ(edit->AsFloat(), 0) << "a null field reads 0";
  // Writing any value, even the 0 a null field reads, clears Null.
  edit->SetAsFloat(0);
  EXPECT_FALSE(edit->Null());
  EXPECT_EQ(edit->text(), "0.0000");
}

TEST_F(NumEditTest, BlankWhenZeroAndZeroPadding) {
  auto* flt = Add<TOrvFloatEdit>("Blank");
  flt->SetShowComparisonType(true);
  // BlankWhenZero leaves the field empty even with the comparison prefix on.
  flt->SetBlankWhenZero(true);
  EXPECT_EQ(flt->text(), "");
  EXPECT_EQ(flt->AsFloat(), 0);

  auto* padded = Add<TOrvIntEdit>("Padded");
  padded->SetMaxLength(6);
  // Zero padding fills to MaxLength with the sign included: -42 becomes "-00042", six characters.
  padded->SetZeroPad(true);
  padded->SetAsInt64(-42);
  EXPECT_EQ(padded->text(), "-00042");
  padded->SetAsInt64(42);
  EXPECT_EQ(padded->text(), "000042");
  EXPECT_EQ(padded->AsInteger(), 42);
  // With MaxLength 0 the long word 4000000000 is held in full; AsInteger gives its 32-bit
  // conversion.
  padded->SetMaxLength(0);
  padded->SetAsLongWord(4000000000u);
  EXPECT_EQ(padded->AsInt64(), 4000000000LL);
  EXPECT_EQ(padded->AsInteger(), static_cast<std::int32_t>(4000000000u));
}

TEST_F(NumEditTest, WritingTheTextConvertsAndRedisplays) {
  auto* edit = Add<TOrvFloatEdit>("Amount");
  edit->SetDecimalPlaces(2);
  edit->SetText("5");
  EXPECT_EQ(edit->text(), "5.00");
  EXPECT_EQ(edit->AsFloat(), 5);
  auto* pct = Add<TOrvPercentEdit>("Rate");
  // SetText drops the grouping comma and "%", keeps the sign and redisplays in the percent format.
  pct->SetText("-1,234.5%");
  EXPECT_EQ(pct->text(), "-1234.50");
  EXPECT_EQ(pct->Sign(), -1);
}

TEST_F(NumEditTest, OnConvertReplacesTheParsing) {
  auto* edit = Add<TOrvFloatEdit>("Expr");
  // AllowAllChars lets "half" reach the field; the OnConvert handler then turns it into 0.5.
  edit->SetAllowAllChars(true);
  edit->SetOnConvert([](QObject*, const QString& text, Extended& v) {
    if (text == "half") v = 0.5L;
  });
  edit->setText("half");
  EXPECT_EQ(edit->AsFloat(), 0.5L);
}

}  // namespace
}  // namespace numora
