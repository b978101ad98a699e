#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "app/widgets/OrvKitMessageLbl.h"

class QLabel;
class QTabWidget;

namespace numora {

class TOrvUrlLabel;

inline constexpr int kAboutHelpContext = 9000;

// A library the program links, or a tool that builds it.
struct TProductUsed {
  QString Name;
  QString Version;
  QString Licence;  // SPDX expression
  QString Site;
  QString Use;
  bool Tool = false;  // builds the program rather than being linked into it
};

// What the program is built with: the libraries it links, then the build tools, with the
// versions of this build.
std::vector<TProductUsed> ProductsUsed();

// The about box: the product, its version and release, the licence notice, the web site and
// support addresses and the configuration folder; what it is built with; credits.
class TAboutForm : public QWidget {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);

  QLabel* CaptionLbl = nullptr;
  QTabWidget* PC = nullptr;
  QWidget* AboutTS = nullptr;
  QWidget* ProductsTS = nullptr;
  QWidget* CreditsTS = nullptr;
  QWidget* ToComeTS = nullptr;
  QLabel* ProductLbl = nullptr;
  QLabel* ReleasedLbl = nullptr;
  QLabel* NoticeLbl = nullptr;
  TOrvUrlLabel* WebLbl = nullptr;
  TOrvUrlLabel* SupportLbl = nullptr;
  QLabel* ConfigCaptionLbl = nullptr;
  TOrvMessageLbl* ConfigLbl = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
  void FormActivate();
  void CreateAboutSheet();
  void CreateProductsSheet();
  void CreateCreditsSheet();
  void CreateToComeSheet();

  bool fActivated = false;
};

}  // namespace numora
