#include "app/frame/PageStyle.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"

namespace numora {

void ApplyGridStyle(QTableView* grid) {
  const TGenPrefs& prefs = Prefs();
  QPalette p = grid->palette();
  const QColor base = ToQColor(prefs.GridColor);
  SetFormColors(p, ToQColor(prefs.FormColor));
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, base);
  p.setColor(QPalette::Text, TextColorOn(prefs.GridFontColor, base));
  grid->setPalette(p);
  QPalette header = grid->horizontalHeader()->palette();
  const QColor headerFace = header.color(QPalette::Button);
  // The header's face is the desktop's, whatever colour the cells' text was given.
  const QColor headerText = ReadableOn(ToQColor(prefs.GridFontColor), headerFace);
  header.setColor(QPalette::ButtonText, headerText);
  header.setColor(QPalette::WindowText, headerText);
  grid->horizontalHeader()->setPalette(header);

  QFont font(ToQString(prefs.GridFont));
  if (prefs.GridFontSize > 0) font.setPointSize(prefs.GridFontSize);
  font.setBold(false);
  font.setItalic(false);
  grid->setFont(font);
  grid->horizontalHeader()->setFont(font);
  // Rows keep one fixed height, taken from the font.
  grid->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
  grid->setAttribute(Qt::WA_AlwaysShowToolTips, false);
  grid->setToolTip(QString());
}

void ApplyPageControlStyle(QTabWidget* pages) {
  const QColor form = ToQColor(Prefs().FormColor);
  const QColor hot = ReadableOn(pages->palette().color(QPalette::Link), form);
  const QColor text = ReadableOn(QGuiApplication::palette().color(QPalette::WindowText), form);
  QFont font = QGuiApplication::font();
  font.setPixelSize(11);
  pages->tabBar()->setFont(font);
  pages->tabBar()->setUsesScrollButtons(false);
  pages->tabBar()->setStyleSheet(
      // The padding leaves room for the bold active tab, which is measured in the plain font.
      QStringLiteral("QTabBar::tab { background: %1; color: %3; padding: 3px 14px; }"
                     "QTabBar::tab:hover { color: %2; }"
                     "QTabBar::tab:selected { font-weight: bold; color: %2; }")
          .arg(form.name(), hot.name(), text.name()));
  for (int i = 0; i < pages->count(); ++i) {
    QWidget* sheet = pages->widget(i);
    QPalette p = sheet->palette();
    SetFormColors(p, form);
    sheet->setPalette(p);
    sheet->setAutoFillBackground(true);
  }
}

}  // namespace numora
