#include "app/shell/PageSchemes.h"

#include "app/controls/OrvKitPanel.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitGroupCtrls.h"

namespace numora {

void LinkToColorSchemes(QWidget* root, TOrvUICtrl* uiCtrl, TOrvUICtrl* grpUICtrl) {
  if (!root) return;
  for (auto* panel : root->findChildren<TOrvCustomBtnPanel*>()) panel->SetUICtrl(uiCtrl);
  // A composite control's inner edit follows its panel.
  for (auto* edit : root->findChildren<TOrvCustomStartEdit*>())
    if (!qobject_cast<TOrvCustomBtnPanel*>(edit->parentWidget())) edit->SetUICtrl(uiCtrl);
  for (auto* box : root->findChildren<TOrvCustomCheckBox*>()) box->SetUICtrl(grpUICtrl);
  for (auto* group : root->findChildren<TOrvGroupBox*>()) group->SetUICtrl(grpUICtrl);
}

}  // namespace numora
