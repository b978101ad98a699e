#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "app/widgets/OrvKitCheckBox.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

class CheckBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    form.setGeometry(100, 100, 300, 200);
    before = new QLineEdit(&form);
    before->setGeometry(10, 10, 100, 22);
    box = new TOrvCheckBox(QStringLiteral("&Hot Tracking"), &form);
    box->move(10, 50);
    after = new QLineEdit(&form);
    after->setGeometry(10, 100, 100, 22);
    QObject::connect(box, &TOrvCustomCheckBox::OnStateChange,
                     [this] { events.push_back("state " + std::to_string(box->State())); });
    QObject::connect(box, &TOrvCustomCheckBox::OnNull, [this] { events.push_back("null"); });
  }

  void Focus() {
    ASSERT_TRUE(ShowAndActivate(&form));
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
  }

  QWidget form;
  QLineEdit* before = nullptr;
  TOrvCheckBox* box = nullptr;
  QLineEdit* after = nullptr;
  std::vector<std::string> events;
};

TEST_F(CheckBoxTest, NewBoxIsAnUncheckedTabStopOfTheUsualSize) {
  EXPECT_EQ(box->size(), QSize(100, 17));
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
}

TEST_F(CheckBoxTest, SpaceTogglesOnceFromEveryState) {
  Focus();
  const struct {
    TCheckBoxState from, to;
  } cases[] = {{cbUnchecked, cbChecked}, {cbChecked, cbUnchecked}, {cbGrayed, cbChecked}};
  for (const auto& c : cases) {
    box->SetState(c.from);
    events.clear();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->State(), c.to) << "from " << c.from;
    EXPECT_EQ(events, (std::vector<std::string>{"state " + std::to_string(c.to)}));
  }
}

TEST_F(CheckBoxTest, ClickTogglesAndANullBoxBecomesChecked) {
  form.show();
  box->SetNull(true);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(box->State(), cbChecked);
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_EQ(box->State(), cbUnchecked);
  QTest::mouseClick(box, Qt::RightButton);
  EXPECT_EQ(box->State(), cbUnchecked);
}

TEST_F(CheckBoxTest, AcceleratorFocusesAndToggles) {
  ASSERT_TRUE(ShowAndActivate(&form));
  before->setFocus();
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
  EXPECT_TRUE(box->hasFocus());
  EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBoxTest, EscRestoresTheStateHeldOnEntryWithoutAnEvent) {
  box->SetNull(true);
  Focus();
  EXPECT_EQ(box->OnEnterValue(), cbGrayed);
  QTest::keyClick(box, Qt::Key_Space);
  QTest::keyClick(box, Qt::Key_Space);
  events.clear();
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ(box->State(), cbGrayed);
  EXPECT_TRUE(events.empty());
}

TEST_F(CheckBoxTest, EnterMovesToTheNextField) {
  Focus();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(CheckBoxTest, CtrlNMakesTheBoxNullWhereAllowed) {
  box->SetChecked(true);
  Focus();
  events.clear();
  QTest::keyClick(box, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(events, (std::vector<std::string>{"state 2", "null"}));
  EXPECT_TRUE(box->Null());

  box->SetChecked(true);
  box->SetAllowKbdNull(false);
  events.clear();
  QTest::keyClick(box, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(box->Checked());
  EXPECT_TRUE(events.empty());

  // The controller's setting wins over the box's own.
  TOrvUICtrl ctrl;
  ctrl.SetAllowKbdNull(true);
  box->SetUICtrl(&ctrl);
  EXPECT_TRUE(box->AllowKbdNull());
  ctrl.SetAllowKbdNull(false);
  box->SetAllowKbdNull(true);
  EXPECT_FALSE(box->AllowKbdNull());
  box->SetUICtrl(nullptr);
}

TEST_F(CheckBoxTest, NullFalseUnchecksAndSameStateRaisesNothing) {
  box->SetChecked(true);
  box->SetNull(false);
  EXPECT_EQ(box->State(), cbUnchecked);
  int clicks = 0;
  QObject::connect(box, &TOrvCustomCheckBox::OnClick, [&] { ++clicks; });
  box->SetChecked(false);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"state 1", "state 0"}));
}

TEST_F(CheckBoxTest, ReadOnlyIgnoresSpaceAndClicksButTakesTheFocus) {
  box->SetReadOnly(true);
  ASSERT_TRUE(ShowAndActivate(&form));
  QTest::mouseClick(box, Qt::LeftButton);
  EXPECT_TRUE(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Space);
  QTest::keyClick(box, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(box->State(), cbUnchecked);
  EXPECT_TRUE(events.empty());
}

TEST_F(CheckBoxTest, ReadOnlyLeavesTheTabOrderOnlyWhenTheOptionIsOn) {
  box->SetReadOnly(true);
  EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus);
  TOrvUICtrl ctrl;
  ctrl.SetNoTabStopOnReadOnly(false);
  box->SetUICtrl(&ctrl);
  EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
  box->SetReadOnly(false);
  box->SetReadOnly(true);
  EXPECT_EQ(box->focusPolicy(), Qt::StrongFocus);
  box->SetUICtrl(nullptr);
  EXPECT_EQ(box->focusPolicy(), Qt::ClickFocus);
}

// Colours of the mark and of a null box come from the colour set in force.
TEST_F(CheckBoxTest, DrawsTheMarkAndTheNullBoxInTheSchemesColours) {
  TOrvUICtrl ctrl;
  ctrl.ColorSet().SetMarkRWColor(clRed);
  ctrl.ColorSet().SetBoxNullColor(clBlue);
  box->SetUICtrl(&ctrl);
  box->SetChecked(true);
  // Pixels of the box area mostly in one primary (the mark is antialiased).
  auto countPixels = [&](Qt::GlobalColor primary) {
    const QImage img = box->grab().toImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < 20; ++x) {
        const QColor c = img.pixelColor(x, y);
        const int r = c.red(), g = c.green(), b = c.blue();
        if (primary == Qt::red) n += r - qMax(g, b) > 100;
        if (primary == Qt::green) n += g - qMax(r, b) > 100;
        if (primary == Qt::blue) n += b - qMax(r, g) > 100;
      }
    return n;
  };
  EXPECT_GT(countPixels(Qt::red), 5);
  box->SetNull(true);
  EXPECT_EQ(countPixels(Qt::red), 0);
  EXPECT_GT(countPixels(Qt::blue), 50);
  // A change of the controller's colours shows at once.
  ctrl.ColorSet().SetBoxNullColor(clLime);
  EXPECT_EQ(countPixels(Qt::blue), 0);
  EXPECT_GT(countPixels(Qt::green), 50);
}

}  // namespace
}  // namespace numora
