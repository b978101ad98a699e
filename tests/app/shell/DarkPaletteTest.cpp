#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

#include "app/platform/Colors.h"
#include "app/shell/PageRegistry.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitRadioBtn.h"
#include "core/settings/PrefDefaults.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {
namespace {

// A dark desktop palette of the usual kind: light text on dark window, base and button.
QPalette DarkPalette() {
  QPalette p;
  auto set = [&p](QPalette::ColorRole role, const char* color) {
    p.setColor(QPalette::Active, role, QColor(color));
    p.setColor(QPalette::Inactive, role, QColor(color));
  };
  set(QPalette::Window, "#2a2e32");
  set(QPalette::WindowText, "#fcfcfc");
  set(QPalette::Base, "#1b1e20");
  set(QPalette::AlternateBase, "#232629");
  set(QPalette::Text, "#fcfcfc");
  set(QPalette::Button, "#31363b");
  set(QPalette::ButtonText, "#fcfcfc");
  set(QPalette::Highlight, "#3daee9");
  set(QPalette::HighlightedText, "#fcfcfc");
  set(QPalette::ToolTipBase, "#31363b");
  set(QPalette::ToolTipText, "#fcfcfc");
  set(QPalette::Link, "#1d99f3");
  set(QPalette::LinkVisited, "#9b59b6");
  set(QPalette::Light, "#40464c");
  set(QPalette::Midlight, "#363b40");
  set(QPalette::Mid, "#24282b");
  set(QPalette::Dark, "#181b1d");
  set(QPalette::Shadow, "#0e0f10");
  set(QPalette::PlaceholderText, "#a1a9b1");
  return p;
}

QColor BackgroundOf(const QWidget* w) {
  return BackgroundBehind(w);
}

// A choice that is not transparent fills itself with its own background.
template <class Choice>
QColor ChoiceBackground(const Choice* b) {
  return b->Transparent() ? BackgroundBehind(b->parentWidget())
                          : b->palette().color(b->backgroundRole());
}

class DarkPaletteTest : public ShellTest {
 protected:
  void SetUp() override {
    fSaved = QApplication::palette();
    QApplication::setPalette(DarkPalette());
  }
  void TearDown() override { QApplication::setPalette(fSaved); }

  void Expect(const QString& what, const QColor& text, const QColor& background) {
    const double ratio = ContrastRatio(text, background);
    EXPECT_GE(ratio, kReadableContrast) << what.toStdString() << ": " << text.name().toStdString()
                                        << " on " << background.name().toStdString();
  }

  QPalette fSaved;
};

// Conservative colours are the desktop's own; the factory set puts light forms and fields under
// the desktop's text colours, which must then read on them too.
TEST_F(DarkPaletteTest, BothColourSetsReadEverywhereOnADarkPalette) {
  Start();
  for (TPrefDefaults set : {pdConservative, pdFactory}) {
    SCOPED_TRACE(set == pdFactory ? "Factory" : "Conservative");
    ApplyUIDefaults(set, Prefs(), fDM->UICtrl(), fDM->GrpUICtrl(), CalcOptions());
    ApplyHintDefaults(set, Prefs());
    fMain->UpdatePreferences();
    for (const TModuleInfo& m : kModules) {
      fMain->ShowCalcs(m.Module);
      CalcPage* page = Log().Page(m.Module);
      page->ComputeBtn->click();  // the solved field turns read-only
      QApplication::processEvents();
      const QString at = QString::fromUtf8(m.Caption) + QStringLiteral(": ");
      for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        if (!e->isVisibleTo(page) || !e->isEnabled()) continue;  // dimmed on purpose
        e->setFocus();
        QApplication::processEvents();
        Expect(at + e->objectName() + QStringLiteral(" focused"),
               e->palette().color(QPalette::Text), e->palette().color(QPalette::Base));
        e->clearFocus();
        QApplication::processEvents();
        Expect(at + e->objectName(), e->palette().color(QPalette::Text),
               e->palette().color(QPalette::Base));
      }
      for (QLabel* l : page->findChildren<QLabel*>())
        if (l->isVisibleTo(page) && l->isEnabled() && !l->text().trimmed().isEmpty())
          Expect(at + l->text(), l->palette().color(l->foregroundRole()), BackgroundOf(l));
      for (TOrvRadioBtn* b : page->findChildren<TOrvRadioBtn*>())
        if (!b->text().isEmpty()) Expect(at + b->text(), b->CaptionColor(), ChoiceBackground(b));
      for (TOrvCustomCheckBox* b : page->findChildren<TOrvCustomCheckBox*>())
        if (!b->text().isEmpty()) Expect(at + b->text(), b->CaptionColor(), ChoiceBackground(b));
      for (TOrvGroupBox* g : page->findChildren<TOrvGroupBox*>())
        if (!g->Caption().isEmpty())
          Expect(at + g->accessibleName(), g->HeadingTextColor(), g->HeadingBackground());
      for (QToolButton* b : page->findChildren<QToolButton*>())
        if (b->isVisibleTo(page) && !b->text().isEmpty())
          Expect(at + b->text(), b->palette().color(QPalette::ButtonText), BackgroundOf(b));
      if (QTableView* grid = page->PeriodGrid) {
        const QPalette& p = grid->palette();
        Expect(at + QStringLiteral("grid"), p.color(QPalette::Text), p.color(QPalette::Base));
        Expect(at + QStringLiteral("grid selection"), p.color(QPalette::HighlightedText),
               p.color(QPalette::Highlight));
        const QPalette& h = grid->horizontalHeader()->palette();
        Expect(at + QStringLiteral("grid header"), h.color(QPalette::ButtonText),
               h.color(QPalette::Button));
      }
    }
    for (QListWidget* list : fMain->findChildren<QListWidget*>())
      Expect(list->objectName(), list->palette().color(QPalette::Text),
             list->palette().color(QPalette::Base));
    for (QLabel* l : fMain->findChildren<QLabel*>())
      if (l->isVisible() && l->isEnabled() && !l->text().trimmed().isEmpty())
        Expect(l->objectName() + QStringLiteral(" ") + l->text(),
               l->palette().color(l->foregroundRole()), BackgroundOf(l));
    for (auto group : {QPalette::Active, QPalette::Inactive})
      Expect(QStringLiteral("selection"),
             QApplication::palette().color(group, QPalette::HighlightedText),
             QApplication::palette().color(group, QPalette::Highlight));
    Expect(QStringLiteral("hints"), ToQColor(Prefs().HintFontColour), ToQColor(Prefs().HintColour));
  }
}

}  // namespace
}  // namespace numora
