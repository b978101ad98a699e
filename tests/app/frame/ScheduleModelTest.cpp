#include <gtest/gtest.h>

#include <QFont>
#include <QSignalSpy>

#include "app/frame/ScheduleModel.h"
#include "core/finance/LoanSchedule.h"
#include "tests/support/AppTestSupport.h"

namespace numora {
namespace {

class ScheduleModelTest : public WidgetTest {};

TEST_F(ScheduleModelTest, ShowsCellsHeadersAndAlignment) {
  ScheduleModel model;
  model.SetSchedule(LoanSchedule({88.8488, 0.01, 1000, 12}));
  ASSERT_EQ(model.rowCount(), 14);
  ASSERT_EQ(model.columnCount(), 6);
  EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cum. Payment"));
  EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Opening"));
  EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("-88.85"));
  EXPECT_EQ(model.index(13, 3).data().toString(), QStringLiteral("66.19"));
  const auto align = [&](int column) {
    return model.index(1, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
           Qt::AlignHorizontal_Mask;
  };
  EXPECT_EQ(align(0), Qt::AlignHCenter);
  EXPECT_EQ(align(5), Qt::AlignRight);
  model.SetColumnAlignment(5, Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(align(5), Qt::AlignLeft);
}

TEST_F(ScheduleModelTest, DecimalPlacesReformatWithoutRebuilding) {
  ScheduleModel model;
  model.SetSchedule(LoanSchedule({88.8488, 0.01, 1000, 12}));
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.SetDecimalPlaces(4);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("-88.8488"));
  model.SetDecimalPlaces(0);
  EXPECT_EQ(model.index(0, 5).data().toString(), QStringLiteral("1,000"));
}

TEST_F(ScheduleModelTest, BoldRowsComeFromThePredicate) {
  ScheduleModel model;
  model.SetSchedule(LoanSchedule({10, 0.01, 1000, 3}));
  EXPECT_FALSE(model.index(0, 0).data(Qt::FontRole).isValid());
  model.SetBoldRows([](int row) { return row == 0 || row == 4; });
  EXPECT_TRUE(model.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_TRUE(model.index(4, 5).data(Qt::FontRole).value<QFont>().bold());
  EXPECT_FALSE(model.index(2, 1).data(Qt::FontRole).isValid());
}

TEST_F(ScheduleModelTest, CopyTextUsesTheDecimalPlaces) {
  ScheduleModel model;
  EXPECT_EQ(model.CopyText(), QString());
  model.SetSchedule(LoanSchedule({1010, 0.01, 1000, 1}));
  model.SetDecimalPlaces(1);
  EXPECT_EQ(model.CopyText(),
            QStringLiteral("Period\tPayment\tCum. Payment\tInterest\tCum. Interest\tBalance\r\n"
                           "Opening\t\t\t\t\t1,000.0\r\n"
                           "1\t-1,010.0\t-1,010.0\t10.0\t10.0\t0.0\r\n"
                           "Total\t-1,010.0\t\t10.0\t\t0.0\r\n"));
}

}  // namespace
}  // namespace numora
