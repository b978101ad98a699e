#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "app/widgets/OrvKitListObjects.h"

namespace numora {

// Answers the colour dialog instead of showing it (tests): the chosen colour, or nothing when
// the user cancels.
using TOrvColorDialogHook =
    std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
TOrvColorDialogHook SetColorDialogHook(TOrvColorDialogHook hook);

// A drop-down list of named colours with a sample of each, ending in "Custom Colour ...",
// which opens the colour dialog. The dialog's custom colours are one list for the whole program.
class TOrvColorComboBox : public TOrvCustomComboBox {
  Q_OBJECT

 public:
  explicit TOrvColorComboBox(QWidget* parent = nullptr);

  TOrvColorListObject& ColorList() const;

  TColor SelectColor() const { return ColorList().List().SelectColor(); }
  // From the program: chooses the first entry with the colour, else the custom entry, which
  // takes it; no dialog opens and OnChange is not raised.
  void SetSelectColor(TColor value);

  bool ShowSystemColors() const { return ColorList().List().ShowSystemColors(); }
  void SetShowSystemColors(bool value);
  bool ShowAdditionalColors() const { return ColorList().List().ShowAdditionalColors(); }
  void SetShowAdditionalColors(bool value);
  bool ShowHTMLColors() const { return ColorList().List().ShowHTMLColors(); }
  void SetShowHTMLColors(bool value);
  bool ShowCustomColor() const { return ColorList().List().ShowCustomColor(); }
  void SetShowCustomColor(bool value);
  bool TextOnColorBackground() const { return ColorList().TextOnColorBackground(); }
  void SetTextOnColorBackground(bool value) { ColorList().SetTextOnColorBackground(value); }

  // Opens the colour dialog on the chosen colour, as choosing "Custom Colour ..." does; true
  // when the user accepted a colour. Nothing opens on a read-only box.
  bool ChooseCustomColor();

 private:
  void Activated(int index);
  void Refill();
};

}  // namespace numora
