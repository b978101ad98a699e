#pragma once

#include "app/pages/InterestPage.h"

namespace numora {

// Each period's interest is added to the balance.
class TCIForm : public TInterestPage {
  Q_OBJECT
 public:
  static constexpr int kHelpContext = 36050;

  explicit TCIForm(QWidget* parent = nullptr);
};

}  // namespace numora
