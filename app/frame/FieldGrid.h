#pragma once

#include <QObject>
#include <vector>

#include "app/widgets/OrvKitLabel.h"

class QGridLayout;
class QSpacerItem;
class QWidget;

namespace numora {

// Lays out a sheet of fields in columns, each field with its attached captions: the caption
// at its left in the column's caption lane, a note at its right in the space up to the next
// column. Widths come from the fields' and captions' fonts and follow a font change, so a
// field always shows its widest value. Boxes and groups take whole cells or rows.
class FieldGrid : public QObject {
  Q_OBJECT
 public:
  explicit FieldGrid(QWidget* sheet);

  // A field (or a box of fields) in `column`, spanning `rowSpan` rows.
  void Field(QWidget* field, int row, int column = 0, int rowSpan = 1);
  // A box that brings its own captions: in `column` from its caption lane on, so that it
  // lines up with the captions above and below and takes no room beside them.
  void Box(QWidget* box, int row, int column, int rowSpan = 1);
  // A group across the sheet from `column` on.
  void Wide(QWidget* w, int row, int column = 0, int rowSpan = 1);

  // Widths from the current fonts and decimal places; runs again by itself on a font or style
  // change, and the page runs it when the decimal places change.
  void Refresh();

  QGridLayout* Layout() const { return fLayout; }

  // The property by which a plain text field names the widest text it must show (a QString).
  static constexpr const char* kWidestTextProperty = "widestText";
  // A field's width: room for the widest value of its kind at its font and decimal places.
  static int FieldWidth(const QWidget* field);
  // The label attached to a field on the given side, if any.
  static TOrvKitLabel* AttachedLabel(const QWidget* field, TOrvLabelAttachType side);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placed {
    QWidget* widget;
    int row;
    int column;
  };
  QWidget* fSheet;
  QGridLayout* fLayout;
  // The fields, not the groups across: only fields have widths and captions to size.
  std::vector<Placed> fPlaced;
  std::vector<QSpacerItem*> fNoteSpaces;
  int fColumns = 1;
};

}  // namespace numora
