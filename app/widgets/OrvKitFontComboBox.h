#pragma once

#include "app/widgets/OrvKitListObjects.h"

namespace numora {

// A drop-down list of the installed fonts, each with a sample drawn in it.
class TOrvFontComboBox : public TOrvCustomComboBox {
  Q_OBJECT

 public:
  explicit TOrvFontComboBox(QWidget* parent = nullptr);

  TOrvFontListObject& FontList() const;

  TOrvFontDevices Devices() const { return FontList().Devices(); }
  void SetDevices(TOrvFontDevices value);
  TOrvFontTypes FontTypes() const { return FontList().FontTypes(); }
  void SetFontTypes(TOrvFontTypes value);
  TOrvFontPitches FontPitches() const { return FontList().FontPitches(); }
  void SetFontPitches(TOrvFontPitches value);
  QString FontSample() const { return FontList().FontSample(); }
  void SetFontSample(const QString& value);

  // The chosen font's name; empty when none is chosen.
  QString SelectedFont() const;
  // Chooses the font, or the family Qt draws in its place when it is not installed; raises
  // nothing.
  void SetSelectedFont(const QString& name);

  // Lists the installed fonts again, keeping the choice.
  void Refill();

 private:
  void FitSampleBox();
};

}  // namespace numora
