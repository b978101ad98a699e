#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace numora {

inline constexpr int kModuleCount = 7;

// What the log window needs of a calculation page, whatever its class.
struct TCalcPageLink {
  QWidget* Widget = nullptr;
  std::function<QString()> GetLogInfo;
  std::function<void()> UpdatePreferences;
  std::function<void(int)> SetDecimalPlaces;
  // Puts the page's Hide Log toggle button down or up without clicking it.
  std::function<void(bool)> SetHideLogDown;
  std::function<void()> FormResize;
  std::function<void()> FormActivate;
};

// How a page reaches its host: its Hide Log toggle and its Help button.
struct TCalcPageCallbacks {
  std::function<void(bool)> HideLog;
  std::function<void(int)> Help;
};

using TCalcPageCreator =
    std::function<TCalcPageLink(QWidget* parent, const TCalcPageCallbacks& callbacks)>;

// The caption of a module (1 Simple Interest ... 7 Coupon Dates) and its help context.
QString ModuleCaption(int module);
int ModuleHelpContext(int module);

// Creates the page of a module (1 to 7): the real page where it exists, else a placeholder.
TCalcPageLink CreateCalcPage(int module, QWidget* parent, const TCalcPageCallbacks& callbacks);

// Replaces the creator of one module (tests); an empty creator restores the built-in one.
TCalcPageCreator SetCalcPageCreator(int module, TCalcPageCreator creator);

// A stand-in page with the frame's Decimal Places, Hide Log and Help controls.
TCalcPageLink CreatePlaceholderPage(int module, QWidget* parent,
                                    const TCalcPageCallbacks& callbacks);

}  // namespace numora
