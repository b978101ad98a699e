#include "app/widgets/OrvKitColorComboBox.h"

#include <QColorDialog>

#include "app/platform/Colors.h"

namespace numora {

namespace {

TOrvColorDialogHook& DialogHook() {
  static TOrvColorDialogHook hook;
  return hook;
}

// Qt keeps the dialog's custom colours for the whole process, which shares them among boxes.
std::optional<QColor> RunColorDialog(const QColor& initial, QWidget* parent) {
  if (DialogHook()) return DialogHook()(initial, parent);
  QColorDialog dialog(initial.isValid() ? initial : QColor(Qt::white), parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

}  // namespace

TOrvColorDialogHook SetColorDialogHook(TOrvColorDialogHook hook) {
  TOrvColorDialogHook previous = std::move(DialogHook());
  DialogHook() = std::move(hook);
  return previous;
}

TOrvColorComboBox::TOrvColorComboBox(QWidget* parent)
    : TOrvCustomComboBox(std::make_unique<TOrvColorListObject>(), parent) {
  Refill();
  connect(this, &QComboBox::activated, this, [this](int index) { Activated(index); });
}

TOrvColorListObject& TOrvColorComboBox::ColorList() const {
  return static_cast<TOrvColorListObject&>(ListObject());
}

void TOrvColorComboBox::Refill() {
  Reload(ColorList().List().ItemIndex());
}

void TOrvColorComboBox::SetSelectColor(TColor value) {
  ColorList().List().SetSelectColor(value);
  SetIndexQuietly(ColorList().List().ItemIndex());
}

void TOrvColorComboBox::SetShowSystemColors(bool value) {
  ColorList().List().SetShowSystemColors(value);
  Refill();
}

void TOrvColorComboBox::SetShowAdditionalColors(bool value) {
  ColorList().List().SetShowAdditionalColors(value);
  Refill();
}

void TOrvColorComboBox::SetShowHTMLColors(bool value) {
  ColorList().List().SetShowHTMLColors(value);
  Refill();
}

void TOrvColorComboBox::SetShowCustomColor(bool value) {
  ColorList().List().SetShowCustomColor(value);
  Refill();
}

bool TOrvColorComboBox::ChooseCustomColor() {
  if (ReadOnly()) return false;
  TOrvColorList& list = ColorList().List();
  const std::optional<QColor> chosen = RunColorDialog(ToQColor(SelectColor(), palette()), this);
  // Cancelling leaves the box as it was.
  if (!chosen || !chosen->isValid()) {
    SetIndexQuietly(list.ItemIndex());
    return false;
  }
  const bool changed = list.ChooseCustom(FromQColor(*chosen));
  SetIndexQuietly(list.ItemIndex());
  if (changed) Q_EMIT OnChange();
  return true;
}

void TOrvColorComboBox::Activated(int index) {
  TOrvColorList& list = ColorList().List();
  if (list.IsCustomIndex(index)) {
    ChooseCustomColor();
    return;
  }
  if (list.ChooseEntry(index)) Q_EMIT OnChange();
}

}  // namespace numora
