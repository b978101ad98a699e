#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings/OrvKitUICtrl.h"

namespace numora {
namespace {

class Listener final : public IOrvUICtrlListener {
 public:
  explicit Listener(TOrvUICtrl* ctrl = nullptr) : fLink(*this) { fLink.SetUICtrl(ctrl); }
  void UICtrlChanged(TOrvUICtrl& sender) override {
    ++changes;
    colors.Assign(sender.ColorSet());
    if (onChange) onChange();
  }
  void UICtrlFlatChanged(TOrvUICtrl&) override { ++flats; }
  void UICtrlDestroyed(TOrvUICtrl& sender) override { fLink.ControllerDestroyed(sender); }
  TOrvUICtrlLink& Link() { return fLink; }

  int changes = 0;
  int flats = 0;
  TOrvCompleteColorSet colors;
  std::function<void()> onChange;

 private:
  TOrvUICtrlLink fLink;
};

TEST(UICtrl, ChangeReachesListenersInOrderAndOnce) {
  TOrvUICtrl ctrl;
  std::vector<int> order;
  Listener a(&ctrl), b(&ctrl);
  ctrl.AddToNotifyList(&a);  // already listed: ignored
  a.onChange = [&] { order.push_back(1); };
  b.onChange = [&] { order.push_back(2); };
  int events = 0;
  ctrl.SetOnColorSetChange([&](TOrvUICtrl&) { ++events; });

  ctrl.ColorSet().SetFocusColor(clRed);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(events, 1);
  EXPECT_EQ(b.colors.FocusColor(), clRed);

  ctrl.ColorSet().SetFocusColor(clRed);
  EXPECT_EQ(a.changes, 1) << "same value: nobody is told";

  ctrl.ColorSet().SetFlat(true);
  EXPECT_EQ(a.flats, 1);
  EXPECT_EQ(b.flats, 1);
}

TEST(UICtrl, LoadingSuppressesTheEventButNotTheControls) {
  TOrvUICtrl ctrl;
  Listener a(&ctrl);
  int events = 0;
  ctrl.SetOnColorSetChange([&](TOrvUICtrl&) { ++events; });
  ctrl.SetLoading(true);
  ctrl.ColorSet().SetHotColor(clRed);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(a.changes, 1);
}

TEST(UICtrl, UnlinkingDuringNotificationIsSafe) {
  TOrvUICtrl ctrl;
  auto a = std::make_unique<Listener>(&ctrl);
  auto b = std::make_unique<Listener>(&ctrl);
  auto c = std::make_unique<Listener>(&ctrl);
  // a destroys b and unlinks itself while being told.
  a->onChange = [&] {
    b.reset();
    a->Link().SetUICtrl(nullptr);
  };
  ctrl.ColorSet().SetHotColor(clRed);
  EXPECT_EQ(c->changes, 1);
  EXPECT_EQ(ctrl.NotifyCount(), 1u);
  ctrl.ColorSet().SetHotColor(clBlue);
  EXPECT_EQ(a->changes, 1);
  EXPECT_EQ(c->changes, 2);
}

TEST(UICtrl, EitherSideMayBeDestroyedFirst) {
  auto listener = std::make_unique<Listener>();
  {
    TOrvUICtrl ctrl;
    listener->Link().SetUICtrl(&ctrl);
    Listener shortLived(&ctrl);
    EXPECT_EQ(ctrl.NotifyCount(), 2u);
  }
  EXPECT_EQ(listener->Link().UICtrl(), nullptr);
  listener.reset();  // must not touch the destroyed controller
}

TEST(UICtrl, ProgramControllersAreConfigured) {
  TOrvUICtrl ui, grp;
  ConfigureProgramUICtrls(ui, grp);
  const TOrvCompleteColorSet& u = ui.ColorSet();
  const TOrvCompleteColorSet& g = grp.ColorSet();
  EXPECT_TRUE(u.Flat() && u.HotTracking() && u.ShowFocus());
  EXPECT_FALSE(g.HotTracking());
  EXPECT_EQ(u.HotColor(), 16776960);
  EXPECT_EQ(u.BorderFocusColor(), clWindowText);
  EXPECT_EQ(g.BorderFocusColor(), clHighlight);
  EXPECT_EQ(u.MarkRWColor(), 2203937);
  EXPECT_TRUE(g.NumDiff());
  EXPECT_EQ(g.NumPosFontColor(), clWindowText);
  EXPECT_EQ(g.MarkFocusColor(), clWindowText);
  EXPECT_EQ(u.HeadingFontStyle(), TFontStyles(fsBold));
  EXPECT_EQ(u.GroupFrameStyle(), egfsNormal);
  EXPECT_EQ(g.GroupFrameStyle(), egfsRound);
  EXPECT_EQ(ui.NullStr(), u"<unavailable>");
  EXPECT_EQ(grp.NullStr(), u"<empty>");
  EXPECT_TRUE(ui.AllowKbdNull());
  EXPECT_FALSE(grp.AllowKbdNull());
}

TEST(UICtrl, ChangeOfUICtrlIsMirroredIntoGrpUICtrl) {
  TOrvUICtrl ui, grp;
  ConfigureProgramUICtrls(ui, grp);
  Listener grouped(&grp);
  ui.ColorSet().SetItemFocusFontStyle(fsItalic);
  ui.ColorSet().SetItemRWFontStyle(fsBold);
  EXPECT_EQ(grouped.changes, 2);

  ui.ColorSet().SetFocusColor(clRed);
  const TOrvCompleteColorSet& g = grp.ColorSet();
  EXPECT_EQ(g.FocusColor(), clRed);
  EXPECT_TRUE(g.HotTracking()) << "the whole set is copied";
  EXPECT_TRUE(g.ItemRWFontStyle().Empty());
  EXPECT_TRUE(g.ItemFocusFontStyle().Empty());
  EXPECT_EQ(g.GroupFrameStyle(), egfsRound);
  EXPECT_EQ(grouped.changes, 3) << "one notification per mirrored change";
  EXPECT_EQ(grouped.colors.FocusColor(), clRed);
  EXPECT_EQ(grouped.colors.GroupFrameStyle(), egfsRound);
}

}  // namespace
}  // namespace numora
