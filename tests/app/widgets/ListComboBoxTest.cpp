#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFontInfo>
#include <QImage>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>
#include <optional>
#include <vector>

#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitColorComboBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "tests/support/AppTestSupport.h"

// Readable failures.
inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

namespace numora {
namespace {

// Answers the colour dialog with the given colours in turn (nothing: cancelled) and counts it.
class DialogAnswers {
 public:
  explicit DialogAnswers(std::vector<std::optional<QColor>> answers)
      : fAnswers(std::move(answers)) {
    fPrevious = SetColorDialogHook([this](const QColor& initial, QWidget*) {
      fInitial.push_back(initial);
      if (fAnswers.empty()) return std::optional<QColor>();
      const std::optional<QColor> a = fAnswers.front();
      fAnswers.erase(fAnswers.begin());
      return a;
    });
  }
  ~DialogAnswers() { SetColorDialogHook(std::move(fPrevious)); }
  int Opened() const { return static_cast<int>(fInitial.size()); }
  const std::vector<QColor>& Initial() const { return fInitial; }

 private:
  std::vector<std::optional<QColor>> fAnswers;
  std::vector<QColor> fInitial;
  TOrvColorDialogHook fPrevious;
};

class ColorComboBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    box = new TOrvColorComboBox(&form);
    box->move(10, 10);
    box->resize(box->sizeHint());
    QObject::connect(box, &TOrvColorComboBox::OnChange, [this] { ++changes; });
  }
  int Last() const { return box->count() - 1; }
  TColor CustomColor() const { return box->ColorList().ItemColor(Last()); }
  // The colour in the middle of the closed box's sample.
  QColor SampleColor() {
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    const QRect field =
        box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    const QImage image = box->grab().toImage();
    return image.pixelColor(field.left() + box->ColorList().ShowBoxWidth() / 2, field.center().y());
  }

  QWidget form;
  TOrvColorComboBox* box = nullptr;
  int changes = 0;
};

TEST_F(ColorComboBoxTest, DefaultBoxLists87ColoursAnd227WithHTMLColours) {
  EXPECT_EQ(box->count(), 87);
  EXPECT_EQ(box->itemText(0), QStringLiteral("Black"));
  EXPECT_EQ(box->itemText(20), QStringLiteral("Pink"));
  EXPECT_EQ(box->itemText(54), QStringLiteral("Desktop Background"));
  EXPECT_EQ(box->itemText(Last()), QStringLiteral("Custom Colour ..."));
  box->SetShowHTMLColors(true);
  EXPECT_EQ(box->count(), 227);
  EXPECT_EQ(box->itemText(20), QStringLiteral("Alice Blue (HTML)"));
  EXPECT_EQ(box->itemText(Last()), QStringLiteral("Custom Colour ..."));
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorComboBoxTest, HTMLColoursHaveTheValuesOfTheirKeywords) {
  const auto html = HTMLColors();
  for (std::size_t i = 0; i < html.size(); ++i) {
    const QString keyword = ToQString(HTMLColorKeyword(i));
    const QColor expected = QColor::fromString(keyword);
    ASSERT_TRUE(expected.isValid()) << keyword.toStdString();
    EXPECT_EQ(ToQColor(html[i].Color), expected) << keyword.toStdString();
  }
}

TEST_F(ColorComboBoxTest, BlackIsTheFirstEntryNeverTheCustomOne) {
  box->SetSelectColor(clRed);
  box->SetSelectColor(clBlack);
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(box->currentText(), QStringLiteral("Black"));
  EXPECT_NE(CustomColor(), clBlack);
}

TEST_F(ColorComboBoxTest, AnUnlistedColourSelectsTheCustomEntryWithoutTheDialog) {
  DialogAnswers dialog({});
  box->SetSelectColor(RGBColor(10, 200, 30));
  EXPECT_EQ(box->currentIndex(), Last());
  EXPECT_EQ(box->currentText(), QStringLiteral("Custom Colour ..."));
  EXPECT_EQ(CustomColor(), RGBColor(10, 200, 30));
  EXPECT_EQ(SampleColor(), QColor(10, 200, 30));
  EXPECT_EQ(dialog.Opened(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorComboBoxTest, ChoosingTheCustomEntryOpensTheDialogOnTheChosenColour) {
  box->SetSelectColor(RGBColor(1, 2, 3));
  box->SetSelectColor(clRed);
  // Cancelled: the box stays as it was, the custom entry keeps its colour.
  {
    DialogAnswers dialog({std::nullopt});
    QTest::keyClick(box, Qt::Key_End);
    EXPECT_EQ(dialog.Opened(), 1);
    EXPECT_EQ(dialog.Initial()[0], QColor(255, 0, 0));
  }
  EXPECT_EQ(box->currentText(), QStringLiteral("Red"));
  EXPECT_EQ(box->SelectColor(), clRed);
  EXPECT_EQ(CustomColor(), RGBColor(1, 2, 3));
  EXPECT_EQ(changes, 0);

  // Accepted: the custom entry takes the colour and is chosen.
  {
    DialogAnswers dialog({QColor(40, 50, 60)});
    QTest::keyClick(box, Qt::Key_End);
  }
  EXPECT_EQ(box->currentIndex(), Last());
  EXPECT_EQ(box->SelectColor(), RGBColor(40, 50, 60));
  EXPECT_EQ(CustomColor(), RGBColor(40, 50, 60));
  EXPECT_EQ(changes, 1);

  // A listed colour from the dialog is chosen under its name.
  {
    DialogAnswers dialog({QColor(0, 0, 255)});
    EXPECT_TRUE(box->ChooseCustomColor());
  }
  EXPECT_EQ(box->currentText(), QStringLiteral("Blue"));
  EXPECT_EQ(CustomColor(), RGBColor(40, 50, 60));
  EXPECT_EQ(changes, 2);
}

TEST_F(ColorComboBoxTest, UserChoiceRaisesOnChangeOnlyWhenTheColourChanges) {
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->currentText(), QStringLiteral("Maroon"));
  EXPECT_EQ(box->SelectColor(), RGBColor(128, 0, 0));
  EXPECT_EQ(changes, 1);
  box->SetSelectColor(clWindow);
  EXPECT_EQ(box->currentText(), QStringLiteral("Window Background"));
  EXPECT_EQ(changes, 1);
}

TEST_F(ColorComboBoxTest, AReadOnlyBoxNeitherChangesNorOpensTheDialog) {
  DialogAnswers dialog({QColor(1, 1, 1)});
  box->SetReadOnly(true);
  QTest::keyClick(box, Qt::Key_Down);
  QTest::keyClick(box, Qt::Key_End);
  EXPECT_FALSE(box->ChooseCustomColor());
  box->showPopup();
  EXPECT_FALSE(box->view()->isVisible());
  EXPECT_EQ(box->currentIndex(), 0);
  EXPECT_EQ(dialog.Opened(), 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ColorComboBoxTest, ItemsAreDrawnInTheSchemeColoursWithTheirSample) {
  TOrvUICtrl ui;
  ui.ColorSet().SetListColor(RGBColor(200, 210, 220));
  ui.ColorSet().SetListHighlightColor(RGBColor(10, 20, 30));
  box->SetUICtrl(&ui);
  box->SetSelectColor(clLime);
  EXPECT_EQ(SampleColor(), QColor(0, 255, 0));
  const TOrvListItemColors normal = box->ItemColors(false);
  EXPECT_EQ(normal.Background, QColor(200, 210, 220));
  EXPECT_EQ(box->ItemColors(true).Background, QColor(10, 20, 30));
  ui.ColorSet().SetListColor(RGBColor(1, 2, 3));  // the box follows its scheme
  EXPECT_EQ(box->ItemColors(false).Background, QColor(1, 2, 3));
  box->SetReadOnly(true);
  EXPECT_EQ(box->ItemColors(false).Background, ToQColor(ui.ColorSet().ROColor()));
  box->SetUICtrl(nullptr);
}

// Font lists fixed for a test, put back afterwards.
class FontListsFixture {
 public:
  FontListsFixture(TOrvFontList screen, TOrvFontList printer) {
    SetFontLists(std::move(screen), std::move(printer));
  }
  ~FontListsFixture() { SetFontLists({}, {}); }
};

QStringList Items(const QComboBox& box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
  return items;
}

TEST(FontComboBox, AFontOnBothListsAppearsOnceAndFiltersApply) {
  FontListsFixture fonts(
      {{u"DejaVu Sans", efpVariable, eftTrueType}, {u"DejaVu Sans Mono", efpFixed, eftTrueType}},
      {{u"dejavu sans", efpVariable, eftTrueType}, {u"Printer Only", efpVariable, eftTrueType}});
  TOrvFontComboBox box;
  EXPECT_EQ(Items(box), (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "Printer Only"}));
  box.SetSelectedFont(QStringLiteral("Printer Only"));
  box.SetFontPitches({efpVariable});
  EXPECT_EQ(Items(box), (QStringList{"DejaVu Sans", "Printer Only"}));
  EXPECT_EQ(box.SelectedFont(), QStringLiteral("Printer Only"));  // kept through the refill
  box.SetDevices({edScreen});
  EXPECT_EQ(Items(box), (QStringList{"DejaVu Sans"}));
  // A chosen font no longer listed shows as the family drawn in its place.
  EXPECT_EQ(box.SelectedFont(), UsedFontFamily(QStringLiteral("Printer Only")));
}

TEST(FontComboBox, AFontThatIsNotInstalledShowsTheFamilyDrawnInItsPlace) {
  TOrvFontComboBox box;  // the installed fonts
  ASSERT_GT(box.count(), 0);
  QSignalSpy changes(&box, &TOrvFontComboBox::OnChange);
  for (const QString& name : {QStringLiteral("Arial"), QStringLiteral("Segoe UI")}) {
    box.SetSelectedFont(name);
    EXPECT_EQ(box.SelectedFont(), UsedFontFamily(name)) << name.toStdString();
  }
  box.SetSelectedFont(QStringLiteral("dejavu sans"));
  EXPECT_EQ(box.SelectedFont(), QStringLiteral("DejaVu Sans"));
  EXPECT_EQ(changes.count(), 0);
  ASSERT_GT(box.count(), 1);
  box.SetSelectedFont(box.itemText(0));
  QTest::keyClick(&box, Qt::Key_Down);  // the user's choice
  EXPECT_EQ(box.SelectedFont(), box.itemText(1));
  EXPECT_EQ(changes.count(), 1);
}

// The font system lists its aliases among the families; they draw in another family and are
// no font of their own.
TEST(FontComboBox, ListsInstalledFamiliesOnlyNotTheFontSystemsAliases) {
  TOrvFontComboBox box;
  ASSERT_GT(box.count(), 0);
  for (const char* alias : {"Sans Serif", "Serif", "Monospace"})
    EXPECT_FALSE(Items(box).contains(QLatin1String(alias))) << alias;
  for (const QString& family : Items(box))
    EXPECT_EQ(UsedFontFamily(family).toLower(), family.toLower());
}

}  // namespace
}  // namespace numora
