#include "app/frame/FieldGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QSpacerItem>
#include <QStyle>
#include <QVariant>
#include <algorithm>

#include "app/calculator/OrvKitCalcEdit.h"
#include "app/controls/OrvKitCalEdit.h"
#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/RegionalSettings.h"
#include "app/widgets/OrvKitGroupCtrls.h"
#include "app/widgets/OrvKitLabel.h"
#include "core/dates/OrvKitDateTime.h"

namespace numora {

namespace {

// The narrowest field, as the pages have always had it.
constexpr int kMinFieldWidth = 130;
// The drop-down button beside a money or date field and the arrows of a spin edit.
constexpr int kButtonWidth = 21;
constexpr int kLaneGap = 6;

// Each column takes three grid columns: its caption lane, its field and its note lane.
int CaptionLane(int column) {
  return 3 * column;
}

int FieldLane(int column) {
  return 3 * column + 1;
}

bool IsBox(const QWidget* w) {
  return qobject_cast<const QGroupBox*>(w) || qobject_cast<const TOrvGroupBox*>(w);
}

int LabelRoom(const TOrvKitLabel* label) {
  return label ? label->sizeHint().width() + std::abs(label->AttachMarginH()) + kLaneGap : 0;
}

}  // namespace

TOrvKitLabel* FieldGrid::AttachedLabel(const QWidget* field, TOrvLabelAttachType side) {
  if (!field->parentWidget()) return nullptr;
  for (auto* label :
       field->parentWidget()->findChildren<TOrvKitLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->AttachToControl() == field && label->AttachType() == side) return label;
  }
  return nullptr;
}

int FieldGrid::FieldWidth(const QWidget* field) {
  // Wide enough for the widest value the field can hold, at the field's own font: a number cut
  // off at the left reads as another number.
  const QFontMetrics fm(field->font());
  const int frame = 2 * field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
  // As many decimals as the field shows, at least the two of money and six of a rate.
  const auto amount = [](int decimals) {
    return QStringLiteral("-999,999,999,999.") + QString(std::max(2, decimals), u'9');
  };
  int text = 0;
  if (const auto* money = qobject_cast<const TOrvCalcEdit*>(field)) {
    text = fm.horizontalAdvance(amount(money->DecimalPlaces())) + kButtonWidth;
  } else if (const auto* rate = qobject_cast<const TOrvPercentEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("-99,999.") +
                                QString(std::max(6, rate->DecimalPlaces()), u'9') + u'%');
  } else if (const auto* number = qobject_cast<const TOrvPosFloatEdit*>(field)) {
    text = fm.horizontalAdvance(amount(number->DecimalPlaces()));
  } else if (qobject_cast<const TOrvPosEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("-2,147,483,648"));
  } else if (qobject_cast<const TOrvBaseSpinEdit*>(field)) {
    text = fm.horizontalAdvance(QStringLiteral("100,000")) + kButtonWidth;
  } else if (qobject_cast<const TOrvCalEdit*>(field)) {
    // The longest day and month names of the user's date format.
    text = fm.horizontalAdvance(ToQString(DateToText(YMDToDate(2000, 9, 27)))) + kButtonWidth;
  } else if (const QVariant widest = field->property(kWidestTextProperty); widest.isValid()) {
    // A text field of its own kind names the widest text it is meant to show.
    text = fm.horizontalAdvance(widest.toString());
  }
  return std::max(kMinFieldWidth, text + frame);
}

FieldGrid::FieldGrid(QWidget* sheet) : QObject(sheet), fSheet(sheet) {
  fLayout = new QGridLayout(sheet);
  fLayout->setContentsMargins(12, 12, 12, 12);
  fLayout->setHorizontalSpacing(0);
  sheet->installEventFilter(this);
}

void FieldGrid::Field(QWidget* field, int row, int column, int rowSpan) {
  fLayout->addWidget(field, row, FieldLane(column), rowSpan, 1, Qt::AlignLeft | Qt::AlignTop);
  fPlaced.push_back({field, row, column});
  fColumns = std::max(fColumns, column + 1);
}

void FieldGrid::Box(QWidget* box, int row, int column, int rowSpan) {
  fLayout->addWidget(box, row, CaptionLane(column), rowSpan, 2, Qt::AlignLeft | Qt::AlignTop);
  fPlaced.push_back({box, row, column});
  fColumns = std::max(fColumns, column + 1);
}

void FieldGrid::Wide(QWidget* w, int row, int column, int rowSpan) {
  fLayout->addWidget(w, row, CaptionLane(column), rowSpan, -1);
  w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FieldGrid::Refresh() {
  std::vector<int> captions(static_cast<std::size_t>(fColumns), 0);
  for (QSpacerItem* item : fNoteSpaces) {
    fLayout->removeItem(item);
    delete item;
  }
  fNoteSpaces.clear();
  for (const Placed& p : fPlaced) {
    if (!IsBox(p.widget)) {
      p.widget->setFixedWidth(FieldWidth(p.widget));
      p.widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    auto& caption = captions[static_cast<std::size_t>(p.column)];
    caption = std::max(caption, LabelRoom(AttachedLabel(p.widget, elaLeft)));
    // A note takes the room up to the end of the row, which the page keeps free.
    if (const int note = LabelRoom(AttachedLabel(p.widget, elaRight)); note > 0) {
      auto* space = new QSpacerItem(note, 1, QSizePolicy::Fixed, QSizePolicy::Minimum);
      fLayout->addItem(space, p.row, FieldLane(p.column) + 1, 1,
                       3 * fColumns - FieldLane(p.column));
      fNoteSpaces.push_back(space);
    }
  }
  for (int c = 0; c < fColumns; ++c) {
    fLayout->setColumnMinimumWidth(CaptionLane(c), captions[static_cast<std::size_t>(c)]);
    fLayout->setColumnMinimumWidth(FieldLane(c) + 1, kLaneGap * 2);
  }
  // The room left over goes to the right and below, not between the fields.
  fLayout->setColumnStretch(3 * fColumns, 1);
  fLayout->setRowStretch(fLayout->rowCount(), 1);
  fLayout->invalidate();
}

bool FieldGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fSheet &&
      (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
    Refresh();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace numora
