/*
 * Tests spin edits, a value edit with up and down buttons on a panel, on a shown form. Tests send
 * keys to ValueEdit and clicks to UpBtn and DownBtn. They check stepping, wrapping, clamping of
 * typed values and limits, disabled and read-only editing, arrow navigation, the panel layout, and
 * destruction while focused. Periods builds the common spin that several tests step from.
 */
#include <QElapsedTimer>
#include <QSignalSpy>

#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "tests/app/controls/ControlsTestSupport.h"

namespace numora {
namespace {

class SpinEditTest : public FormTest {
 protected:
  // Limits are set before the value because a new limit pushes the value into range.
  TOrvIntSpinEdit* Periods() {
    auto* spin = Add<TOrvIntSpinEdit>("NoOfPeriods");
    spin->SetMin(1);
    spin->SetMax(100000);
    spin->SetValue(12);
    return spin;
  }
};

// Up 12→13, PageUp steps 10 to 23, Down 22, Ctrl+PageDown goes to the minimum 1, and Down stays
// there. Ctrl+PageUp goes to 100000, and PageUp stays there.
TEST_F(SpinEditTest, KeysStepByStepPageStepAndToTheLimits) {
  auto* spin = Periods();
  spin->SetUICtrl(&fUICtrl);
  QSignalSpy ups(spin, &TOrvBaseSpinEdit::OnUpClick);
  QSignalSpy afterUps(spin, &TOrvBaseSpinEdit::OnAfterUpClick);
  Show();
  TabInto(spin->ValueEdit());
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    std::int32_t expected;
  };
  const Step steps[] = {
      {Qt::Key_Up, Qt::NoModifier, 13},         {Qt::Key_PageUp, Qt::NoModifier, 23},
      {Qt::Key_Down, Qt::NoModifier, 22},       {Qt::Key_PageDown, Qt::ControlModifier, 1},
      {Qt::Key_Down, Qt::NoModifier, 1},        {Qt::Key_PageUp, Qt::ControlModifier, 100000},
      {Qt::Key_PageUp, Qt::NoModifier, 100000},
  };
  for (const auto& s : steps) {
    Key(spin->ValueEdit(), s.key, s.mods);
    EXPECT_EQ(spin->Value(), s.expected) << "key " << s.key;
    EXPECT_EQ(spin->ValueEdit()->text(), QString::number(s.expected));
  }
  // Only the single Up key raised OnUpClick; Down and page keys add none.
  EXPECT_EQ(ups.count(), 1) << "page steps raise no click events";
  EXPECT_EQ(afterUps.count(), 1);
  EXPECT_EQ(Focused(), spin->ValueEdit());
}

// Wrapping happens only from a limit: 5 with PageDown stops at 0, and only a second PageDown from
// 0 wraps to 18.
TEST_F(SpinEditTest, WrapContinuesAtTheOtherLimitOnlyFromTheLimit) {
  auto* spin = Add<TOrvPosSpinEdit>("Decimals");
  spin->SetMax(18);
  spin->SetWrap(true);
  Show();
  struct Step {
    std::uint32_t from;
    Qt::Key key;
    std::uint32_t expected;
  };
  const Step steps[] = {{18, Qt::Key_Up, 0},
                        {0, Qt::Key_Down, 18},
                        {5, Qt::Key_PageDown, 0},
                        {0, Qt::Key_PageDown, 18},
                        {15, Qt::Key_PageUp, 18}};
  TabInto(spin->ValueEdit());
  for (const auto& s : steps) {
    spin->SetValue(s.from);
    Key(spin->ValueEdit(), s.key);
    EXPECT_EQ(spin->Value(), s.expected) << s.from << " key " << s.key;
  }
}

// Down from 0 stays at 0 rather than becoming the largest unsigned value; likewise Up from
// 4294967295 stays put.
TEST_F(SpinEditTest, PositiveSpinStopsAtZeroInsteadOfWrappingRound) {
  auto* spin = Add<TOrvPosSpinEdit>("FontSize");
  Show();
  TabInto(spin->ValueEdit());
  Key(spin->ValueEdit(), Qt::Key_Down);
  EXPECT_EQ(spin->Value(), 0u);
  spin->SetUnbounded(true);
  spin->SetValue(4294967295u);
  Key(spin->ValueEdit(), Qt::Key_Up);
  EXPECT_EQ(spin->Value(), 4294967295u);
  EXPECT_EQ(spin->ValueEdit()->text(), "4294967295");
}

// A default int spin tops out at 100, so 250 becomes 100 on leaving, with one OnExit and the focus
// moved on.
TEST_F(SpinEditTest, TypedValueIsClampedOnReadingAndOnLeaving) {
  auto* spin = Add<TOrvIntSpinEdit>("PerYear");
  auto* other = Add<TOrvIntSpinEdit>("Other");
  QSignalSpy exits(spin, &TOrvBaseSpinEdit::OnExit);
  Show();
  TabInto(spin->ValueEdit());
  Type(spin->ValueEdit(), "250");
  Leave(spin->ValueEdit());
  EXPECT_EQ(spin->ValueEdit()->text(), "100");
  EXPECT_EQ(exits.count(), 1);
  EXPECT_EQ(Focused(), other->ValueEdit());

  // Reading Value while still focused clamps too and rewrites the text.
  TabInto(other->ValueEdit());
  Type(other->ValueEdit(), "250");
  EXPECT_EQ(other->Value(), 100) << "reading repairs the value";
  EXPECT_EQ(other->ValueEdit()->text(), "100");
}

TEST_F(SpinEditTest, LimitsPushTheValueAndEachOther) {
  auto* spin = Add<TOrvIntSpinEdit>("Spin");
  spin->SetValue(80);
  // Lowering the maximum below the value pushes 80 down to 50.
  spin->SetMax(50);
  EXPECT_EQ(spin->Value(), 50);
  spin->SetMin(10);
  // A maximum below the minimum pulls the minimum and the value down to 5.
  spin->SetMax(5);
  EXPECT_EQ(spin->Min(), 5);
  EXPECT_EQ(spin->Value(), 5);
  spin->SetUnbounded(true);
  EXPECT_EQ(spin->Min(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(spin->Max(), std::numeric_limits<std::int32_t>::max());
  // Setting a limit turns Unbounded off, but the minimum keeps the int32 minimum, so -7 is held.
  spin->SetMax(50);
  EXPECT_FALSE(spin->Unbounded());
  spin->SetValue(-7);
  EXPECT_EQ(spin->Value(), -7);
}

TEST_F(SpinEditTest, EditorDisabledAndReadOnly) {
  auto* spin = Periods();
  QSignalSpy ups(spin, &TOrvBaseSpinEdit::OnUpClick);
  Show();
  // With the editor disabled, typing is refused, but keys and buttons still step.
  spin->SetEditorEnabled(false);
  TabInto(spin->ValueEdit());
  Type(spin->ValueEdit(), "7");
  EXPECT_EQ(spin->ValueEdit()->text(), "12") << "digits are refused";
  Key(spin->ValueEdit(), Qt::Key_Up);
  EXPECT_EQ(spin->Value(), 13) << "keys still step";
  QTest::mouseClick(spin->UpBtn(), Qt::LeftButton);
  EXPECT_EQ(spin->Value(), 14) << "buttons still step";

  spin->SetReadOnly(true);
  // Clearing the spy counts only the clicks after read-only is set, and none are raised then.
  ups.clear();
  QTest::mouseClick(spin->UpBtn(), Qt::LeftButton);
  Key(spin->ValueEdit(), Qt::Key_Up);
  Key(spin->ValueEdit(), Qt::Key_PageUp);
  EXPECT_EQ(spin->Value(), 14);
  EXPECT_EQ(ups.count(), 0);
}

// With the UI control, Down on a plain field moves to the next field, while on the spin it steps
// 12→11 and keeps focus.
TEST_F(SpinEditTest, ArrowsMovePlainFieldsButStepASpinEdit) {
  auto* first = Add<TOrvKitEdit>("First");
  auto* spin = Periods();
  auto* last = Add<TOrvKitEdit>("Last");
  for (auto* e : {static_cast<TOrvCustomEdit*>(first), static_cast<TOrvCustomEdit*>(last)}) {
    e->SetUICtrl(&fUICtrl);
  }
  spin->SetUICtrl(&fUICtrl);
  Show();
  TabInto(first);
  Key(first, Qt::Key_Down);
  EXPECT_EQ(Focused(), spin->ValueEdit());
  Key(spin->ValueEdit(), Qt::Key_Down);
  EXPECT_EQ(spin->Value(), 11);
  EXPECT_EQ(Focused(), spin->ValueEdit());
  TabInto(last);
  Key(last, Qt::Key_Up);
  EXPECT_EQ(Focused(), spin->ValueEdit());

  // Without Arrows the spin edit follows the field navigation.
  spin->SetArrows(false);
  Key(spin->ValueEdit(), Qt::Key_Up);
  EXPECT_EQ(Focused(), first);
  EXPECT_EQ(spin->Value(), 11);
}

// A short click steps once on release: 12→13.
TEST_F(SpinEditTest, HeldButtonRepeatsEveryIntervalAndStepsOnRelease) {
  auto* spin = Periods();
  spin->SetInterval(100);
  QSignalSpy afterUps(spin, &TOrvBaseSpinEdit::OnAfterUpClick);
  Show();
  QTest::mouseClick(spin->UpBtn(), Qt::LeftButton);
  EXPECT_EQ(spin->Value(), 13) << "a short click steps once, on release";

  QElapsedTimer held;
  QTest::mousePress(spin->UpBtn(), Qt::LeftButton);
  held.start();
  QTest::qWait(550);
  const qint64 ms = held.elapsed();
  // With a 100 ms interval, 550 ms held gives at least 2 repeats, and never more than one per
  // elapsed 100 ms.
  const int whileHeld = spin->Value() - 13;
  QTest::mouseRelease(spin->UpBtn(), Qt::LeftButton);
  EXPECT_GE(whileHeld, 2) << "held " << ms << " ms";
  EXPECT_LE(whileHeld, static_cast<int>(ms / 100));
  // Release adds one more step, and OnAfterUpClick counts every step from 12.
  EXPECT_EQ(spin->Value(), 13 + whileHeld + 1);
  EXPECT_EQ(afterUps.count(), spin->Value() - 12);
}

TEST_F(SpinEditTest, PanelLaysOutTheValuePartAndButtons) {
  auto* spin = Add<TOrvIntSpinEdit>("Spin");
  Show();
  const int w = spin->width();
  EXPECT_EQ(spin->height(), spin->ValueEdit()->sizeHint().height());
  // The value edit fills all but a 16-pixel column on the right, where the two buttons split the
  // height.
  EXPECT_EQ(spin->ValueEdit()->geometry(), QRect(0, 0, w - 16, spin->height()));
  EXPECT_EQ(spin->UpBtn()->geometry().right(), w - 1);
  EXPECT_EQ(spin->DownBtn()->height(), spin->height() / 2);
  EXPECT_EQ(spin->UpBtn()->height() + spin->DownBtn()->height(), spin->height());
  EXPECT_EQ(spin->ValueEdit()->Alignment(), Qt::AlignRight);
}

// Destruction takes the focus from a field; its exit steps would then run on (and signal) a
// half-destroyed control. Run under the sanitizers, this catches any such call.
TEST_F(SpinEditTest, DestroyingFocusedControlsRunsNoExitSteps) {
  auto* spin = Periods();
  auto* amount = Add<TOrvFloatEdit>("Amount");
  auto* last = Add<TOrvPosSpinEdit>("Last");
  // The probe is the connection context, so the lambdas capturing exits are cut when the test body
  // ends, before the fixture destroys what is left.
  QObject probe;
  int exits = 0;
  for (TOrvCustomEdit* e :
       {spin->InnerEdit(), static_cast<TOrvCustomEdit*>(amount), last->InnerEdit()})
    QObject::connect(e, &TOrvCustomStartEdit::OnExit, &probe, [&] { ++exits; });
  QObject::connect(spin, &TOrvBaseSpinEdit::OnExit, &probe, [&] { ++exits; });
  Show();

  TabInto(spin->ValueEdit());
  Type(spin->ValueEdit(), "0");  // below the minimum: an exit would repair it
  ASSERT_EQ(Focused(), spin->ValueEdit());
  delete spin;
  EXPECT_EQ(exits, 0);

  TabInto(amount);
  Type(amount, "1.5");
  ASSERT_EQ(Focused(), amount);
  delete amount;
  EXPECT_EQ(exits, 0);

  TabInto(last->InnerEdit());
  ASSERT_EQ(Focused(), last->InnerEdit());
  // Resetting the form destroys the whole window while an inner edit of Last has focus.
  fForm.reset();  // the whole window with the focus inside a spin edit
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(Focused(), nullptr);
}

}  // namespace
}  // namespace numora
