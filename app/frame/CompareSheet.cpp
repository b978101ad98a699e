#include "app/frame/CompareSheet.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/frame/ScheduleModel.h"
#include "app/widgets/OrvKitMessageLbl.h"

namespace numora {

namespace {

QPushButton* Button(const char* name, const QString& caption, const QString& hint,
                    QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setAccessibleName(caption);
  b->setAutoDefault(false);
  b->setToolTip(hint);
  return b;
}

// The captions stand in the row header, which stays in sight while the scenarios scroll.
class TCaptionedModel : public ScheduleModel {
 public:
  using ScheduleModel::ScheduleModel;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Vertical || section < 0 || section >= rowCount())
      return ScheduleModel::headerData(section, orientation, role);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    if (role == Qt::DisplayRole || role == Qt::FontRole) return data(index(section, 0), role);
    return {};
  }
};

}  // namespace

TCompareSheet::TCompareSheet(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Compare"));
  CompareNoteLbl = new TOrvMessageLbl(this);
  CompareNoteLbl->setObjectName(QStringLiteral("CompareNoteLbl"));
  CompareNoteLbl->setWordWrap(true);
  CompareNoteLbl->setContentsMargins(8, 4, 8, 4);
  CompareNoteLbl->SetHideWhenEmpty(true);

  CompareGrid = new QTableView(this);
  CompareGrid->setObjectName(QStringLiteral("CompareGrid"));
  CompareGrid->setAccessibleName(QStringLiteral("Comparison"));
  fModel = new TCaptionedModel(CompareGrid);
  fModel->SetColumnAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  fModel->SetBoldRows([this](int row) {
    return row == fComparison.cheapestRow || row == fComparison.firstFigureRow;
  });
  CompareGrid->setModel(fModel);
  CompareGrid->setSelectionBehavior(QAbstractItemView::SelectColumns);
  CompareGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  CompareGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CompareGrid->setWordWrap(false);
  CompareGrid->setTabKeyNavigation(false);
  CompareGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  CompareGrid->verticalHeader()->setSectionsClickable(false);
  CompareGrid->verticalHeader()->setHighlightSections(false);
  CompareGrid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  CompareGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  CompareGrid->horizontalHeader()->setHighlightSections(true);
  CompareGrid->setToolTip(
      QStringLiteral("The kept <b>scenarios</b> side by side.<br>Choose one by "
                     "its column; Enter takes it back to <b>Solve</b>."));
  CompareGrid->installEventFilter(this);
  auto* undo = new QAction(this);
  undo->setShortcut(QKeySequence::Undo);
  undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  connect(undo, &QAction::triggered, this, [this] { Q_EMIT UndoRemoveRequested(); });
  addAction(undo);

  auto* nameLbl = new QLabel(QStringLiteral("Scenario &Name:"), this);
  ScenarioNameEdit = new QLineEdit(this);
  ScenarioNameEdit->setObjectName(QStringLiteral("ScenarioNameEdit"));
  ScenarioNameEdit->setAccessibleName(QStringLiteral("Scenario Name:"));
  ScenarioNameEdit->setMaxLength(40);
  ScenarioNameEdit->setToolTip(
      QStringLiteral("The <b>name</b> of the chosen scenario;<br>type "
                     "another to rename it."));
  nameLbl->setBuddy(ScenarioNameEdit);
  UseScenarioBtn = Button("UseScenarioBtn", QStringLiteral("Use in Solve"),
                          QStringLiteral("Takes the chosen scenario's <b>inputs</b> back to "
                                         "<b>Solve</b>,<br>exactly as they were kept."),
                          this);
  RemoveScenarioBtn =
      Button("RemoveScenarioBtn", QStringLiteral("Remove"),
             QStringLiteral("<b>Removes</b> the chosen scenario;<br>Ctrl+Z brings it back."), this);
  SaveComparisonCsvBtn = Button(
      "SaveComparisonCsvBtn", QStringLiteral("Save as CSV..."),
      QStringLiteral("<b>Saves</b> the comparison<br>as a CSV file<br>for a spreadsheet."), this);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(4, 4, 4, 4);
  row->addWidget(nameLbl);
  row->addWidget(ScenarioNameEdit);
  row->addWidget(UseScenarioBtn);
  row->addWidget(RemoveScenarioBtn);
  row->addStretch(1);
  row->addWidget(SaveComparisonCsvBtn);
  auto* sheet = new QVBoxLayout(this);
  sheet->setContentsMargins(0, 0, 0, 0);
  sheet->addWidget(CompareNoteLbl);
  sheet->addWidget(CompareGrid, 1);
  sheet->addLayout(row);
  FitColumns();

  connect(CompareGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { ChoiceChanged(); });
  connect(CompareGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.column() > 0) Q_EMIT UseRequested(index.column() - 1);
  });
  connect(UseScenarioBtn, &QPushButton::clicked, this, [this] {
    if (ChosenScenario() >= 0) Q_EMIT UseRequested(ChosenScenario());
  });
  connect(RemoveScenarioBtn, &QPushButton::clicked, this, [this] {
    if (ChosenScenario() >= 0) Q_EMIT RemoveRequested(ChosenScenario());
  });
  connect(SaveComparisonCsvBtn, &QPushButton::clicked, this, [this] { Q_EMIT SaveCsvRequested(); });
  connect(ScenarioNameEdit, &QLineEdit::editingFinished, this, [this] {
    const int chosen = ChosenScenario();
    if (chosen < 0) return;
    const QString name = ScenarioNameEdit->text();
    if (name != fModel->headerData(chosen + 1, Qt::Horizontal).toString())
      Q_EMIT RenameRequested(chosen, name);
  });
  ChoiceChanged();
}

void TCompareSheet::ShowComparison(const ScenarioComparison& comparison, int decimals) {
  const int chosen = ChosenScenario();
  fComparison = comparison;
  fModel->SetDecimalPlaces(decimals);
  fModel->SetSchedule(comparison.table);
  CompareGrid->setColumnHidden(0, true);
  const int count = comparison.table.ColumnCount() - 1;
  CompareNoteLbl->SetMessage(
      count > 0 ? QString()
                : QStringLiteral("No scenarios are kept yet. \"Keep\" on the tool bar (Alt+K) "
                                 "keeps the page's inputs and figures for comparison, up to six."));
  FitColumns();
  ChooseScenario(count <= 0 ? -1 : std::min(std::max(chosen, 0), count - 1));
}

int TCompareSheet::ChosenScenario() const {
  const QModelIndex current = CompareGrid->currentIndex();
  if (!current.isValid() || current.column() < 1) return -1;
  return current.column() - 1;
}

void TCompareSheet::ChooseScenario(int index) {
  if (index < 0 || index + 1 >= fModel->columnCount()) {
    CompareGrid->setCurrentIndex(QModelIndex());
  } else {
    CompareGrid->setCurrentIndex(fModel->index(0, index + 1));
  }
  ChoiceChanged();
}

void TCompareSheet::ChoiceChanged() {
  const int chosen = ChosenScenario();
  const bool any = chosen >= 0;
  ScenarioNameEdit->setEnabled(any);
  ScenarioNameEdit->setText(any ? fModel->headerData(chosen + 1, Qt::Horizontal).toString()
                                : QString());
  UseScenarioBtn->setEnabled(any);
  RemoveScenarioBtn->setEnabled(any);
  SaveComparisonCsvBtn->setEnabled(fModel->columnCount() > 1);
}

void TCompareSheet::FitColumns() {
  // Each scenario as wide as its widest text in the font it is drawn in, and no wider, so that
  // as many as can stand beside the captions; the rest scroll.
  const QFontMetrics fm(CompareGrid->font());
  QFont bold = CompareGrid->font();
  bold.setBold(true);
  const QFontMetrics bm(bold);
  CompareGrid->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
  const int pad = fm.averageCharWidth() + 6;
  for (int c = 1; c < fModel->columnCount(); ++c) {
    int width = bm.horizontalAdvance(fModel->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < fModel->rowCount(); ++r) {
      const QModelIndex cell = fModel->index(r, c);
      const QFontMetrics& metrics = cell.data(Qt::FontRole).isValid() ? bm : fm;
      width = std::max(width, metrics.horizontalAdvance(cell.data().toString()));
    }
    CompareGrid->setColumnWidth(c, width + pad);
  }
  ScenarioNameEdit->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("M")) * 12);
}

void TCompareSheet::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitColumns();
}

bool TCompareSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CompareGrid && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && ChosenScenario() >= 0) {
      Q_EMIT UseRequested(ChosenScenario());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace numora
