#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "core/settings/GenPref.h"
#include "tests/support/AppTestSupport.h"

namespace numora {

inline void PrintTo(const QString& s, std::ostream* os) {
  *os << '"' << s.toStdString() << '"';
}

// A calculation page shown and active, with two decimals, grouping on and hints on, inside a
// program whose data module (colour controllers) exists; the settings are restored afterwards.
template <class Page>
class PageTest : public WidgetTest {
 protected:
  PageTest()
      : fSavedPrefs(Prefs()),
        fSavedCalc(CalcOptions()),
        fDM(std::make_unique<TOrvDM>(TConfigLocation{FromQString(fDir.path() + "/"), u"tester"})) {
    Prefs().DecimalPlaces = 2;
    Prefs().TrimTrailingZeroes = false;
    Prefs().HintState = 1;
    CalcOptions().ShowThousandsSeparators = true;
    CalcOptions().LakhFormatting = false;
    fPage = std::make_unique<Page>();
    fPage->resize(900, 500);
    EXPECT_TRUE(ShowAndActivate(fPage.get()));
  }
  ~PageTest() override {
    fPage.reset();
    fDM.reset();
    Prefs() = fSavedPrefs;
    CalcOptions() = fSavedCalc;
  }

  static QWidget* Editor(QWidget* field) {
    return field->focusProxy() ? field->focusProxy() : field;
  }
  // Types into a field and leaves it with Tab, as a user does.
  void TypeInto(QWidget* field, const QString& text) {
    QWidget* edit = Editor(field);
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus()) << edit->objectName().toStdString();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QApplication::processEvents();  // a refused exit reports through the event loop
  }
  // Types into a cell of a list and commits it with Enter.
  static void TypeIntoCell(QTableWidget* list, int row, int column, const QString& text) {
    list->setFocus();
    list->setCurrentCell(row, column);
    QTest::keyClick(list, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  }
  void Choose(TOrvRadioGroup* group, int item) {
    QTest::mouseClick(group->Button(item), Qt::LeftButton);
  }
  void ShowTab(int index) { fPage->PC->setCurrentIndex(index); }
  QString Cell(int row, int column) const {
    return fPage->PeriodGrid->model()->index(row, column).data().toString();
  }
  int GridRows() const { return fPage->PeriodGrid->model()->rowCount(); }
  static QString Clipboard() { return QApplication::clipboard()->text(); }
  QString Messages() const { return fMessages.Texts().join(u'|'); }

  TGenPrefs fSavedPrefs;
  TOrvCalcOptions fSavedCalc;
  QTemporaryDir fDir;
  std::unique_ptr<TOrvDM> fDM;
  std::unique_ptr<Page> fPage;
};

}  // namespace numora
