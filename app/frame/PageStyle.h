#pragma once

class QTabWidget;
class QTableView;

namespace numora {

// The look of a schedule grid from the settings: "Form Color" around the cells, "Grid Color"
// and "Grid Font Color" for the cells, "Grid Font" and "Grid Font Size"; no tool tips.
void ApplyGridStyle(QTableView* grid);

// The look of a page control: "Form Color" sheets and tabs, the application font at 11 pixels,
// the active tab bold in the hot-light colour.
void ApplyPageControlStyle(QTabWidget* pages);

}  // namespace numora
