#pragma once

#include "app/pages/InterestPage.h"

namespace numora {

// Interest earned on the opening sum only.
class TSIForm : public TInterestPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36000;

  explicit TSIForm(QWidget* parent = nullptr);
};

}  // namespace numora
