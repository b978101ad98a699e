/*
 * Keeps the current font through every change to the font list, which the base combo box owns.
 * Each filter setter, and Refill, reads the chosen name first. It then changes or refills the list
 * and reloads at that name's new index, because positions shift when the list changes. The sample
 * column is only ever widened to fit the sample text. Index changes reach listeners as OnChange.
 */
#include "app/widgets/OrvKitFontComboBox.h"

namespace numora {

TOrvFontComboBox::TOrvFontComboBox(QWidget* parent)
    : TOrvCustomComboBox(std::make_unique<TOrvFontListObject>(), parent) {
  // Rows are never shorter than 17 pixels, even when the font's own row height is smaller.
  SetItemHeight(std::max(17, RowHeight()));
  // The sample column is sized before the first fill.
  FitSampleBox();
  Refill();
  // The program chooses with signals blocked: a change seen here is the user's.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) { Q_EMIT OnChange(); });
}

TOrvFontListObject& TOrvFontComboBox::FontList() const {
  // The cast holds because the constructor hands the base a TOrvFontListObject and nothing here
  // replaces it.
  return static_cast<TOrvFontListObject&>(ListObject());
}

void TOrvFontComboBox::FitSampleBox() {
  // The sample shows whole in the box's font.
  const int needed = fontMetrics().horizontalAdvance(FontSample()) + 8;
  if (FontList().ShowBox() && FontList().ShowBoxWidth() < needed)
    FontList().SetShowBoxWidth(needed);
}

void TOrvFontComboBox::SetDevices(TOrvFontDevices value) {
  // The name, not the index, is kept, since the filtered list may put the same font at another row
  // or drop it.
  const QString chosen = SelectedFont();
  FontList().SetDevices(value);
  Reload(FontList().IndexOfFont(chosen));
}

void TOrvFontComboBox::SetFontTypes(TOrvFontTypes value) {
  const QString chosen = SelectedFont();
  FontList().SetFontTypes(value);
  Reload(FontList().IndexOfFont(chosen));
}

void TOrvFontComboBox::SetFontPitches(TOrvFontPitches value) {
  const QString chosen = SelectedFont();
  FontList().SetFontPitches(value);
  Reload(FontList().IndexOfFont(chosen));
}

void TOrvFontComboBox::SetFontSample(const QString& value) {
  FontList().SetFontSample(value);
  FitSampleBox();
}

QString TOrvFontComboBox::SelectedFont() const {
  return FontList().ItemText(currentIndex());
}

void TOrvFontComboBox::SetSelectedFont(const QString& name) {
  SetIndexQuietly(FontList().IndexOfFont(name));
}

void TOrvFontComboBox::Refill() {
  const QString chosen = SelectedFont();
  FontList().Fill();
  Reload(FontList().IndexOfFont(chosen));
}

}  // namespace numora
