#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

const QStringList kSolveFor = {QStringLiteral("&Principal"), QStringLiteral("&Rate"),
                               QStringLiteral("&Term"), QStringLiteral("&Payment")};

class RadioGroupTest : public WidgetTest {
 protected:
  void SetUp() override {
    form.setGeometry(100, 100, 400, 300);
    before = new QLineEdit(&form);
    before->setGeometry(10, 10, 100, 22);
    group = new TOrvRadioGroup(QStringLiteral("Solve For?"), kSolveFor, &form);
    group->setObjectName(QStringLiteral("SolveRG"));
    group->setGeometry(10, 40, 200, 120);
    after = new QLineEdit(&form);
    after->setGeometry(10, 200, 100, 22);
    QObject::connect(group, &TOrvCustomRadioGroup::OnStateChange,
                     [this] { events.push_back("state " + std::to_string(group->ItemIndex())); });
    QObject::connect(group, &TOrvCustomRadioGroup::OnNull, [this] { events.push_back("null"); });
  }

  // Puts the focus into the group (on its chosen button) the way a user tabbing in would.
  void Enter() {
    ASSERT_TRUE(ShowAndActivate(&form));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(group->isAncestorOf(QApplication::focusWidget()));
  }

  QWidget form;
  QLineEdit* before = nullptr;
  TOrvRadioGroup* group = nullptr;
  QLineEdit* after = nullptr;
  std::vector<std::string> events;
};

TEST_F(RadioGroupTest, EveryAssignmentRaisesStateChangeAndIsClamped) {
  EXPECT_TRUE(group->Null());
  group->SetItemIndex(1);
  group->SetItemIndex(1);
  EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 1"}));
  EXPECT_TRUE(group->Button(1)->isChecked());
  group->SetItemIndex(10);
  EXPECT_EQ(group->ItemIndex(), 3);
  EXPECT_FALSE(group->Button(1)->isChecked());
  EXPECT_TRUE(group->Button(3)->isChecked());
  group->SetItemIndex(-5);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_TRUE(group->Null());
  group->SetNull(false);
  EXPECT_EQ(events.size(), 4u);
  group->SetItemIndex(2);
  group->SetNull(true);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(events.back(), "state -1");
}

TEST_F(RadioGroupTest, RemovingItemsMovesTheChoiceToTheNewLastItem) {
  group->SetItemIndex(3);
  group->SetItems({QStringLiteral("One"), QStringLiteral("Two")});
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_EQ(group->Count(), 2);
  EXPECT_EQ(group->Button(2), nullptr);
  EXPECT_TRUE(group->Button(1)->isChecked());
  EXPECT_EQ(group->Button(1)->text(), QStringLiteral("Two"));
  group->SetItems({});
  EXPECT_TRUE(group->Null());
}

TEST_F(RadioGroupTest, ColumnsAreClampedAndFilledTopToBottom) {
  group->SetColumns(0);
  EXPECT_EQ(group->Columns(), 1);
  group->SetColumns(20);
  EXPECT_EQ(group->Columns(), 16);
  group->SetColumns(2);
  form.show();
  auto geo = [&](int i) { return group->Button(i)->geometry(); };
  EXPECT_EQ(geo(0).x(), geo(1).x());
  EXPECT_LT(geo(0).y(), geo(1).y());
  EXPECT_EQ(geo(2).x(), geo(3).x());
  EXPECT_GT(geo(2).x(), geo(0).x());
  EXPECT_EQ(geo(2).y(), geo(0).y());
  // Columns share the width inside the item margins; rows share the height below the caption.
  const int h = group->fontMetrics().height();
  const int columnWidth = (200 - 2 * 6) / 2;
  const int space = 120 - h - 5;
  EXPECT_EQ(geo(0), QRect(6 + 2, h + (space % 2) / 2 + 1, columnWidth, space / 2));
  EXPECT_EQ(geo(3).x(), 6 + columnWidth + 2);
  EXPECT_TRUE(group->Button(3)->isVisible());
}

TEST_F(RadioGroupTest, RightToLeftFillsColumnsFromTheRight) {
  group->SetColumns(2);
  group->setLayoutDirection(Qt::RightToLeft);
  EXPECT_GT(group->Button(0)->x(), group->Button(2)->x());
}

TEST_F(RadioGroupTest, ClickChoosesTheItemUnlessReadOnly) {
  form.show();
  int clicks = 0;
  QObject::connect(group, &TOrvCustomRadioGroup::OnClick, [&] { ++clicks; });
  QTest::mouseClick(group->Button(2), Qt::LeftButton);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"state 2"}));
  EXPECT_EQ(clicks, 1);
  group->SetReadOnly(true);
  EXPECT_TRUE(group->Button(0)->ReadOnly());
  QTest::mouseClick(group->Button(0), Qt::LeftButton);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_FALSE(group->Button(0)->isChecked());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(RadioGroupTest, FocusGoesToTheChosenButtonOrTheFirst) {
  Enter();
  EXPECT_TRUE(group->Button(0)->hasFocus());
  EXPECT_TRUE(group->Focused());
  group->SetItemIndex(2);
  after->setFocus();
  EXPECT_FALSE(group->Focused());
  group->setFocus();
  EXPECT_TRUE(group->Button(2)->hasFocus());
  // Shift+Tab from the group leaves it instead of cycling through its buttons.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
}

TEST_F(RadioGroupTest, EscRestoresTheChoiceHeldOnEntryWithoutAnEvent) {
  group->SetItemIndex(1);
  Enter();
  EXPECT_EQ(group->OnEnterValue(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(group->ItemIndex(), 2);
  events.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_TRUE(group->Button(1)->isChecked());
  EXPECT_FALSE(group->Button(2)->isChecked());
  EXPECT_TRUE(events.empty());
}

TEST_F(RadioGroupTest, EnterMovesToTheNextField) {
  Enter();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(RadioGroupTest, CtrlNClearsTheChoiceOnlyWhereAllowed) {
  group->SetItemIndex(2);
  Enter();
  events.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(events, (std::vector<std::string>{"state -1", "null"}));
  EXPECT_TRUE(group->Null());

  TOrvUICtrl grpUICtrl;
  ConfigureGrpUICtrl(grpUICtrl);
  group->SetUICtrl(&grpUICtrl);
  group->SetItemIndex(2);
  group->Button(2)->setFocus();
  events.clear();
  QTest::keyClick(group->Button(2), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(group->ItemIndex(), 2);
  group->SetUICtrl(nullptr);
}

TEST_F(RadioGroupTest, KeyPressHandlerSeesKeysFirst) {
  group->SetItemIndex(1);
  QObject::connect(group, &TOrvGroupBox::OnKeyPress, [](QChar& key) {
    if (key == QChar(27)) key = QChar();
  });
  Enter();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(group->ItemIndex(), 2);
}

TEST_F(RadioGroupTest, ItemEnabledHandlerDisablesItemsAndArrowsSkipThem) {
  QObject::connect(group, &TOrvCustomRadioGroup::OnItemEnabled,
                   [](TOrvCustomRadioGroup*, int index, bool& enabled) { enabled = index != 1; });
  group->UpdateItems();
  EXPECT_FALSE(group->Button(1)->isEnabled());
  Enter();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(group->ItemIndex(), 2);
  group->setEnabled(false);
  EXPECT_FALSE(group->Button(0)->isEnabled());
  group->setEnabled(true);
  EXPECT_TRUE(group->Button(0)->isEnabled());
  EXPECT_FALSE(group->Button(1)->isEnabled());
}

TEST_F(RadioGroupTest, ItemColorHandlerColoursButtonsOnlyWithoutAController) {
  QObject::connect(group, &TOrvCustomRadioGroup::OnItemColor,
                   [](TOrvCustomRadioGroup*, int index, TColor& rw, TColor&, TColor&) {
                     if (index == 2) rw = clRed;
                   });
  group->UpdateItems();
  EXPECT_EQ(group->Button(2)->ColorSet().ItemRWColor(), clRed);
  EXPECT_EQ(group->Button(1)->ColorSet().ItemRWColor(), clWindowText);
  TOrvUICtrl ctrl;
  group->SetUICtrl(&ctrl);
  EXPECT_EQ(group->Button(2)->ColorSet().ItemRWColor(), clWindowText);
  group->SetUICtrl(nullptr);
}

TEST_F(RadioGroupTest, ButtonsFollowTheControllersColoursAtOnce) {
  TOrvUICtrl ctrl;
  ConfigureGrpUICtrl(ctrl);
  group->SetUICtrl(&ctrl);
  EXPECT_EQ(group->ColorSet().GroupFrameStyle(), egfsRound);
  int changes = 0;
  QObject::connect(group, &TOrvGroupBox::OnColorSetChange, [&] { ++changes; });
  ctrl.ColorSet().SetItemRWColor(clRed);
  ctrl.ColorSet().SetHeadingBkColor(clYellow);
  EXPECT_EQ(group->Button(0)->ColorSet().ItemRWColor(), clRed);
  EXPECT_EQ(group->ColorSet().HeadingBkColor(), clYellow);
  EXPECT_GE(changes, 1);
  // Without a controller the buttons take the group's own colours.
  group->SetUICtrl(nullptr);
  group->ColorSet().SetMarkRWColor(clBlue);
  EXPECT_EQ(group->Button(3)->ColorSet().MarkRWColor(), clBlue);
  ctrl.ColorSet().SetItemRWColor(clGreen);
  EXPECT_EQ(group->Button(0)->ColorSet().ItemRWColor(), clRed);
}

TEST_F(RadioGroupTest, ControllerDestroyedFirstLeavesTheGroupUnlinked) {
  {
    TOrvUICtrl ctrl;
    group->SetUICtrl(&ctrl);
  }
  EXPECT_EQ(group->UICtrl(), nullptr);
  EXPECT_EQ(group->Button(0)->UICtrl(), nullptr);
  group->ColorSet().SetItemRWColor(clRed);
}

TEST(GroupBox, CaptionDecidesWhereTheFrameStarts) {
  TOrvGroupBox box;
  box.resize(200, 100);
  EXPECT_EQ(box.FrameTop(), 2);
  EXPECT_TRUE(box.CaptionRect().isEmpty());
  box.SetCaption(QStringLiteral("Timing"));
  EXPECT_EQ(box.FrameTop(), QFontMetrics(box.CaptionFont()).height() / 2 + 1);
  const QRect left = box.CaptionRect();
  EXPECT_EQ(left.left(), 8 - 1);
  box.SetAlignCaption(eacCaptionRight);
  EXPECT_EQ(box.CaptionRect().right(), 200 - 8);
  EXPECT_EQ(box.CaptionRect().width(), left.width());
}

}  // namespace
}  // namespace numora
