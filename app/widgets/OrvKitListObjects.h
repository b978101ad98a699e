#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QPalette>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "app/widgets/OrvKitSchemeLink.h"
#include "core/settings/OrvKitColorLists.h"

class QPainter;

namespace numora {

// The colours one list item is drawn in.
struct TOrvListItemColors {
  QColor Background;
  QColor Text;
  bool Selected = false;
};

// What the owner-drawn lists share: the sample box at the left of each item and the styled
// text beside it.
class TOrvGenListObject {
 public:
  virtual ~TOrvGenListObject() = default;

  int ShowBoxWidth() const { return fShowBoxWidth; }
  void SetShowBoxWidth(int value);
  bool ShowBox() const { return fShowBoxWidth > 0; }
  // True brings back the default width when there was no box; false removes the box.
  void SetShowBox(bool value);
  bool ShowBoxBorder() const { return fShowBoxBorder; }
  void SetShowBoxBorder(bool value);
  bool ShowStyledText() const { return fShowStyledText; }
  void SetShowStyledText(bool value);

  virtual int Count() const = 0;
  virtual QString ItemText(int index) const = 0;

  // Draws item `index` into `rect` in the given colours, with `font` for its text.
  void DrawItem(QPainter& painter, const QRect& rect, int index, const TOrvListItemColors& colors,
                const QFont& font, const QPalette& palette) const;

  // Told when the items or their look change.
  void SetOnChange(std::function<void()> handler) { fOnChange = std::move(handler); }

 protected:
  void Changed() const {
    if (fOnChange) fOnChange();
  }
  // The whole item before the box is drawn (the colour list may fill it with the colour).
  virtual void FillItem(QPainter& painter, const QRect& rect, int index,
                        const TOrvListItemColors& colors, const QPalette& palette) const;
  // The inside of the sample box.
  virtual void DrawSample(QPainter& painter, const QRect& sample, int index, const QFont& font,
                          const QPalette& palette) const = 0;
  // The item's own colour or font for its text (ShowStyledText).
  virtual void StyleText(int index, QFont& font, QColor& color, const QPalette& palette) const = 0;

 private:
  int fShowBoxWidth = 40;
  bool fShowBoxBorder = true;
  bool fShowStyledText = false;
  std::function<void()> fOnChange;
};

// The named colours of a colour combo box.
class TOrvColorListObject : public TOrvGenListObject {
 public:
  TOrvColorList& List() { return fList; }
  const TOrvColorList& List() const { return fList; }
  bool TextOnColorBackground() const { return fTextOnColorBackground; }
  void SetTextOnColorBackground(bool value);

  int Count() const override { return fList.Count(); }
  QString ItemText(int index) const override;
  TColor ItemColor(int index) const;
  // The colour an item stands for as drawn; invalid for "Default", "No Colour" and an unset
  // custom entry.
  QColor ItemQColor(int index, const QPalette& palette) const;

 protected:
  void FillItem(QPainter& painter, const QRect& rect, int index, const TOrvListItemColors& colors,
                const QPalette& palette) const override;
  void DrawSample(QPainter& painter, const QRect& sample, int index, const QFont& font,
                  const QPalette& palette) const override;
  void StyleText(int index, QFont& font, QColor& color, const QPalette& palette) const override;

 private:
  TOrvColorList fList;
  bool fTextOnColorBackground = false;
};

// The installed fonts of a font combo box.
class TOrvFontListObject : public TOrvGenListObject {
 public:
  TOrvFontListObject() { Fill(); }

  TOrvFontDevices Devices() const { return fDevices; }
  void SetDevices(TOrvFontDevices value);
  TOrvFontTypes FontTypes() const { return fTypes; }
  void SetFontTypes(TOrvFontTypes value);
  TOrvFontPitches FontPitches() const { return fPitches; }
  void SetFontPitches(TOrvFontPitches value);
  QString FontSample() const { return fSample; }
  void SetFontSample(const QString& value);

  // Lists the fonts again (after the process-wide lists changed).
  void Fill();
  int Count() const override { return static_cast<int>(fNames.size()); }
  QString ItemText(int index) const override;
  // The index of a font name (letter case ignored); else of the family Qt draws for it; else -1.
  int IndexOfFont(const QString& name) const;

 protected:
  void DrawSample(QPainter& painter, const QRect& sample, int index, const QFont& font,
                  const QPalette& palette) const override;
  void StyleText(int index, QFont& font, QColor& color, const QPalette& palette) const override;

 private:
  QFont ItemFont(int index, const QFont& base) const;

  TOrvFontDevices fDevices{edScreen, edPrinter};
  TOrvFontTypes fTypes{eftDevice, eftRaster, eftTrueType, eftOther};
  TOrvFontPitches fPitches{efpFixed, efpVariable, efpDefault};
  QString fSample = QStringLiteral("AaBb");
  std::vector<String> fNames;
};

// The process-wide font lists, built once from the installed fonts. Qt prints with the fonts
// it shows, so the printer list holds the same fonts as the screen list.
const TOrvFontList& ScreenFontList();
const TOrvFontList& PrinterFontList();
// Replaces both lists (tests); empty lists are built from the installed fonts again.
void SetFontLists(TOrvFontList screen, TOrvFontList printer);
// The family Qt draws for a font name: the name itself when installed, else its substitute.
QString UsedFontFamily(const QString& name);

// An owner-drawn, read-only drop-down list whose items a list object draws, in the colours of
// the colour scheme (list, highlight and read-only colours).
class TOrvCustomComboBox : public QComboBox {
  Q_OBJECT

 public:
  TOrvCustomComboBox(std::unique_ptr<TOrvGenListObject> list, QWidget* parent = nullptr);
  ~TOrvCustomComboBox() override;

  TOrvComboColorSet& ColorSet() { return fScheme.ColorSet(); }
  const TOrvComboColorSet& ColorSet() const { return fScheme.ColorSet(); }
  TOrvUICtrl* UICtrl() const { return fScheme.UICtrl(); }
  void SetUICtrl(TOrvUICtrl* ctrl) { fScheme.SetUICtrl(ctrl); }

  // A read-only box shows its choice but neither drops down nor changes by key or wheel.
  bool ReadOnly() const { return fReadOnly; }
  void SetReadOnly(bool value);
  int ItemHeight() const { return fItemHeight; }
  void SetItemHeight(int value);

  // The colours of an item: highlighted when selected, read-only or list colours otherwise.
  TOrvListItemColors ItemColors(bool selected) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  void showPopup() override;

 Q_SIGNALS:
  // The user changed the choice.
  void OnChange();

 protected:
  TOrvGenListObject& ListObject() const { return *fList; }
  // Puts one item per list entry into the box and chooses `index`, raising nothing.
  void Reload(int index);
  // Chooses an item without raising anything.
  void SetIndexQuietly(int index);
  // The row height the items need in the box's font.
  int RowHeight() const;

  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SchemeChanged();

  std::unique_ptr<TOrvGenListObject> fList;
  TOrvSchemeLink<TOrvComboColorSet> fScheme{[this] { SchemeChanged(); }};
  bool fReadOnly = false;
  int fItemHeight = 0;
};

}  // namespace numora
