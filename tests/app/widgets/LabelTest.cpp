#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "app/widgets/OrvKitLabel.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

class LabelTest : public WidgetTest {
 protected:
  void SetUp() override {
    form.resize(400, 300);
    field = new QLineEdit(&form);
    field->setGeometry(150, 60, 100, 24);
    label = new TOrvKitLabel(QStringLiteral("&Name:"), &form);
    form.show();
  }

  QWidget form;
  QLineEdit* field = nullptr;
  TOrvKitLabel* label = nullptr;
};

TEST_F(LabelTest, DefaultsPutTheLabelLeftOfTheFieldAndFollowItsMoves) {
  label->SetAttachToControl(field);
  EXPECT_EQ(label->pos(), QPoint(150 - label->width() - 2, 62));
  field->move(200, 120);
  EXPECT_EQ(label->pos(), QPoint(200 - label->width() - 2, 122));
  // The label cannot be dragged away from its field.
  label->move(0, 0);
  EXPECT_EQ(label->pos(), QPoint(200 - label->width() - 2, 122));
  EXPECT_EQ(label->Right(), 198);
}

TEST_F(LabelTest, PlacementByAttachTypeAndAlignment) {
  label->SetAutoSize(false);
  label->resize(40, 16);
  struct Case {
    TOrvLabelAttachType type;
    TOrvLabelAttachAlignH alignH;
    TOrvLabelAttachAlignV alignV;
    int marginH, marginV;
    QPoint expected;
  };
  // Field: left 150, top 60, width 100, height 24; label 40 x 16.
  const std::vector<Case> cases = {
      {elaLeft, elhLeft, elvTop, 2, 2, {108, 62}},
      {elaRight, elhLeft, elvTop, 3, 1, {253, 61}},
      {elaRight, elhLeft, elvCenter, 0, 0, {250, 64}},
      {elaLeft, elhLeft, elvBottom, 2, 0, {108, 68}},
      {elaTop, elhLeft, elvTop, 2, 2, {152, 42}},
      {elaTop, elhCenter, elvTop, 0, 2, {180, 42}},
      {elaBottom, elhRight, elvTop, 0, 4, {210, 88}},
      {elaBottom, elhCenter, elvTop, -3, 0, {177, 84}},
  };
  for (const Case& c : cases) {
    TOrvKitLabel l(QStringLiteral("x"), &form);
    l.SetAutoSize(false);
    l.resize(40, 16);
    l.SetAttachType(c.type);
    l.SetAttachAlignH(c.alignH);
    l.SetAttachAlignV(c.alignV);
    l.SetAttachMarginH(c.marginH);
    l.SetAttachMarginV(c.marginV);
    l.SetAttachToControl(field);
    EXPECT_EQ(l.pos(), c.expected)
        << "type " << c.type << " alignH " << c.alignH << " alignV " << c.alignV;
  }
}

TEST_F(LabelTest, RightCentredLabelStaysCentredWhenTheFieldGrows) {
  label->SetAttachType(elaRight);
  label->SetAttachAlignV(elvCenter);
  label->SetAttachToControl(field);
  const int centre = 60 + 12;
  EXPECT_NEAR(label->y() + label->height() / 2.0, centre, 1);
  field->resize(100, 60);
  EXPECT_NEAR(label->y() + label->height() / 2.0, 60 + 30, 1);
  EXPECT_EQ(label->x(), 150 + 100 + 2);
}

TEST_F(LabelTest, ChoosingAnAlignmentResetsThatMargin) {
  label->SetAttachMarginH(5);
  label->SetAttachMarginV(7);
  label->SetAttachAlignH(elhCenter);
  EXPECT_EQ(label->AttachMarginH(), 0);
  EXPECT_EQ(label->AttachMarginV(), 7);
  label->SetAttachAlignV(elvBottom);
  EXPECT_EQ(label->AttachMarginV(), 0);
}

TEST_F(LabelTest, EmptyCaptionKeepsTheHeightOfALine) {
  TOrvKitLabel empty(QString(), &form);
  EXPECT_GT(empty.height(), 0);
  EXPECT_EQ(empty.height(), label->height());
  empty.SetCaption(QStringLiteral("&"));
  EXPECT_EQ(empty.height(), label->height());
}

TEST_F(LabelTest, WiderCaptionKeepsTheLabelEndingAtTheField) {
  label->SetAttachToControl(field);
  label->SetCaption(QStringLiteral("A much longer caption:"));
  EXPECT_EQ(label->Right(), 148);
  const int wide = label->width();
  label->setText(QStringLiteral("Short:"));
  EXPECT_LT(label->width(), wide);
  EXPECT_EQ(label->Right(), 148);
}

TEST_F(LabelTest, AcceleratorFocusesTheField) {
  QLineEdit other(&form);
  other.setGeometry(10, 200, 50, 20);
  label->SetAttachToControl(field);
  ASSERT_TRUE(ShowAndActivate(&form));
  other.setFocus();
  QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(field->hasFocus());
}

TEST_F(LabelTest, FieldDestroyedFirstLeavesTheLabelDetached) {
  label->SetAttachToControl(field);
  delete field;
  field = nullptr;
  EXPECT_EQ(label->AttachToControl(), nullptr);
  label->move(5, 5);
  EXPECT_EQ(label->pos(), QPoint(5, 5));
}

TEST_F(LabelTest, DestroyedOrDetachedLabelNoLongerWatchesTheField) {
  auto* second = new TOrvKitLabel(QStringLiteral("Other"), &form);
  second->SetAttachToControl(field);
  label->SetAttachToControl(field);
  label->SetAttachToControl(nullptr);
  delete second;
  const QPoint before = label->pos();
  field->move(10, 10);
  EXPECT_EQ(label->pos(), before);
  EXPECT_EQ(label->buddy(), nullptr);
}

TEST_F(LabelTest, HotTrackingColoursAndUnderlinesUntilTheMouseLeaves) {
  label->SetHotTrack(true);
  label->SetHotColor(Qt::red);
  const QColor normal = label->FontColor();
  int entered = 0, left = 0;
  QObject::connect(label, &TOrvCustomLabel::OnMouseEnter, [&] { ++entered; });
  QObject::connect(label, &TOrvCustomLabel::OnMouseExit, [&] { ++left; });
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(label, &enter);
  EXPECT_TRUE(label->MouseOver());
  EXPECT_EQ(label->FontColor(), QColor(Qt::red));
  EXPECT_TRUE(label->font().underline());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(label, &leave);
  EXPECT_FALSE(label->MouseOver());
  EXPECT_EQ(label->FontColor(), normal);
  EXPECT_FALSE(label->font().underline());
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST(UrlLabel, SchemeIsPutInFrontOnlyWhenMissing) {
  struct Case {
    TOrvUrlType type;
    const char* url;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {urlHTTP, "www.example.com", "http://www.example.com"},
      {urlHTTP, "HTTP://WWW.EXAMPLE.COM", "HTTP://WWW.EXAMPLE.COM"},
      {urlHTTPS, "example.com", "https://example.com"},
      {urlMailTo, "me@example.com", "mailto:me@example.com"},
      {urlFTP, "ftp.example.com", "ftp://ftp.example.com"},
      {urlFile, "/tmp/a.txt", "file:///tmp/a.txt"},
      {urlSkypeCall, "skype://someone?chat now", "skype:someone?call"},
      {urlSkypeCall, "Skype:someone", "Skype:someone?call"},
      {urlCallTo, "CALLTO:// someone ", "callto:someone"},
      {urlCustom, "anything:here", "anything:here"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PrepareUrl(c.type, QString::fromUtf8(c.url)), QString::fromUtf8(c.expected)) << c.url;
  EXPECT_EQ(PrepareUrl(urlCustomPrefix, QStringLiteral("x"), QStringLiteral("Numora:")),
            QStringLiteral("numora:x"));
  EXPECT_EQ(PrepareUrl(urlCustomPrefix, QStringLiteral("NUMORA:x"), QStringLiteral("numora:")),
            QStringLiteral("NUMORA:x"));
}

class UrlLabelTest : public WidgetTest {
 protected:
  void SetUp() override {
    fPrevious = SetUrlOpener([this](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { SetUrlOpener(std::move(fPrevious)); }

  std::vector<QUrl> opened;
  TOrvUrlOpener fPrevious;
};

TEST_F(UrlLabelTest, ClickOpensTheAddressWithItsScheme) {
  TOrvUrlLabel link(QStringLiteral("Web site"));
  link.SetURL(QStringLiteral("www.example.com/numora"));
  link.show();
  EXPECT_TRUE(link.font().underline());
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(&link, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl(QStringLiteral("http://www.example.com/numora")));
}

TEST_F(UrlLabelTest, WithoutSingleClickOnlyADoubleClickOpens) {
  TOrvUrlLabel link(QStringLiteral("Mail"));
  link.SetURLType(urlMailTo);
  link.SetURL(QStringLiteral("support@example.com"));
  link.SetSingleClick(false);
  link.show();
  QTest::mouseClick(&link, Qt::LeftButton);
  EXPECT_TRUE(opened.empty());
  QTest::mouseDClick(&link, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].toString(), QStringLiteral("mailto:support@example.com"));
}

TEST_F(UrlLabelTest, FailureOfTheHandlerIsReported) {
  SetUrlOpener([](const QUrl&) { return false; });
  TOrvUrlLabel link;
  link.SetURL(QStringLiteral("example.com"));
  EXPECT_FALSE(link.Open());
  link.SetURLType(urlCustom);
  link.SetURL(QStringLiteral("no scheme at all"));
  SetUrlOpener([](const QUrl&) { return true; });
  EXPECT_FALSE(link.Open());
}

}  // namespace
}  // namespace numora
