#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "app/widgets/OrvKitLabel.h"
#include "app/widgets/OrvKitMessageLbl.h"
#include "core/Types.h"
#include "core/finance/Scenarios.h"
#include "core/finance/Schedule.h"
#include "core/finance/ScheduleChart.h"
#include "core/report/Pagination.h"

class QGroupBox;
class QLabel;
class QScrollArea;
class QTimer;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QPushButton;
class QVBoxLayout;

namespace numora {

class FieldGrid;
class ScheduleModel;
class TChartPlot;
class TReport;
struct PaperChart;
class TChartView;
class TChoiceSettler;
class TCompareSheet;
class TOrvCheckBox;
class TScenarioStore;
class TOrvCalcEdit;
class TOrvCalEdit;
class TOrvCustomRadioGroup;
class TOrvFloatEdit;
class TOrvPercentEdit;
class TOrvPosEdit;
class TOrvIntSpinEdit;
class TOrvPosSpinEdit;
class TOrvRadioGroup;

// Money fields drop down the shared pocket calculator and take typed arithmetic.
using TMoneyEdit = TOrvCalcEdit;

// The frame every calculation page shares: the tool bar (title, Copy, Clear, Compute, the
// shared decimal places, Hide Log, Help), the "Solve" and "Period Details" tabs with the
// schedule grid, the display settings, copying, the rate fields' expression evaluation and the
// tab handling. A page builds its controls on Solve() in its constructor, registers its edits,
// then calls FormCreate(); it overrides what differs (see the pure virtuals and the hooks).
class CalcPage : public QWidget {
  Q_OBJECT
 public:
  struct Frame {
    QString title;              // the tool bar's title, e.g. " Loans "
    int helpContext = 0;        // help topic of the page
    bool periodDetails = true;  // false: no tabs and no grid, controls directly on the page
    QIcon picture;              // the page's picture (none when null)
    // A "Chart" tab after "Period Details" drawing the schedule; None for no chart.
    ScheduleChartKind chart = ScheduleChartKind::None;
  };

  CalcPage(const Frame& frame, QWidget* parent = nullptr);
  ~CalcPage() override;

  // The picture left of the title.
  void SetPicture(const QIcon& picture);

  // The log line of the current calculation.
  virtual QString GetLogInfo() = 0;
  // Computes the page's figures (ProcessFigures). A refusal escapes after every figure is
  // cleared, so that none outlives the inputs it came from.
  void Process();
  // Whether the figures on show were computed from the inputs on show.
  bool FiguresMatchInputs() const;
  virtual void ClearBtnClick() = 0;

  int HelpContext() const { return fFrame.helpContext; }
  bool First() const { return fFirst; }

  void FormActivate();
  // Computes unless a field holds text that cannot be read (its message is shown instead).
  void ComputeBtnClick();
  // Solves now for a choice still settling after the arrow keys crossed a radio group, so that
  // what is copied or logged matches the choice on show.
  void SettleChoices();
  // The log line, once the choices have settled and the figures computed from the inputs on
  // show; nothing when they cannot be (the refusal is shown once, as a recompute's is).
  std::optional<QString> SettledLogInfo();
  void DPSpinChange();
  void CopyBtnClick();
  void HideLogBtnClick();
  void HelpBtnClick();

  // Applies the display settings ("Decimal Places", "Trim Trailing Zeroes", digit grouping)
  // to the registered edits.
  virtual void UpdateControls();
  // Tool tips, "Form Color", then UpdateControls and the grid and tab styling.
  void UpdatePreferences();
  void UpdateCopyHint();
  void UpdateGrid();
  void CopyCalc();
  void CopyDetails();
  // "Save as CSV...": asks for a file name, then SaveDetailsCsv.
  void SaveCsvBtnClick();
  // Writes the schedule the grid shows, at its decimal places, as CSV; throws Error naming the
  // file and the reason when it cannot be written.
  void SaveDetailsCsv(const QString& fileName);
  // Builds the chart of the current figures unless it shows them already.
  void UpdateChart();
  // "Save Chart...": asks for a PNG or SVG file name, then SaveChart.
  void SaveChartBtnClick();
  // Writes the chart as SVG for a ".svg" name, else as PNG; throws Error naming the file and
  // the reason when it cannot be written.
  void SaveChart(const QString& fileName);
  bool IsChartShowing() const;
  // The chart once its tab has been shown; null before.
  TChartPlot* ChartPlot() const { return fChartPlot; }

  // Kept scenarios (CalcPageCompare.cpp), on the pages that compare them. "Keep" (Alt+K) keeps
  // the page's inputs once they solve; a seventh is refused. A scenario chosen on "Compare"
  // goes back to "Solve" exactly as kept, and is computed there.
  void KeepBtnClick();
  bool IsCompareShowing() const;
  ScenarioList Scenarios() const;
  void UseScenario(int index);
  void RenameScenario(int index, const QString& name);
  void RemoveScenario(int index);
  // Shows the scenarios as they solve now (the decimals may have changed).
  void UpdateComparison();
  void SaveComparisonCsvBtnClick();
  void SaveComparisonCsv(const QString& fileName);

  // What the printed report shows: the title, the fields, the schedule.
  QString ReportTitle() const { return fFrame.title.trimmed(); }
  // Every input with its caption as on the page, money and rates with the decimals they need
  // to be exact, then the results and the page's notes; a page that does not list its fields
  // this way gives its copied lines.
  std::vector<ReportField> ReportFields();
  Schedule ReportSchedule() { return fGridModel ? BuildSchedule() : Schedule(); }
  // The chart on paper: the chart tab's, unless a page draws its own; none for a page without
  // a chart.
  virtual PaperChart ReportChart();
  // The print preview (which prints and exports), and the report written as a PDF file
  // (from the preview: the tool bar has no room left at large fonts).
  void PrintBtnClick();
  void PdfBtnClick();

  // The content of the "Solve" tab (the whole page without tabs).
  QWidget* SolveSheet() const { return fSolve; }
  // Switches the decimal places without a user action (the log window's UpdateSettings).
  void SetDecimalPlaces(int decimals);
  // A warning shown above the tabs, on the Solve tab and above the schedule; empty hides it.
  void SetWarning(const QString& text);

  // A figure the page derives, never typed.
  static bool IsResultField(const QWidget* edit);

  // The hint of a control, shown as its tool tip while "Hint State" allows it.
  static QString Hint(const QWidget* w);

  // Hints exactly as the frame shows them.
  static const QString kCopyCalcHint;
  static const QString kCopyDetailsHint;

 Q_SIGNALS:
  // The hosting log window shows or hides its log list; nothing happens without a host.
  void HideLogRequested(bool hide);
  // The application opens the help topic of the context.
  void HelpRequested(int context);

 protected:
  // Called at the end of the page's constructor, once its controls exist.
  void FormCreate();
  // Links every field and group of the page to the data module's colour controllers.
  void LinkColourControllers();

  // What a page that compares keeps of itself and how it takes it back (fields and choices
  // only: the frame computes afterwards). Called before FormCreate.
  struct Comparison {
    ScenarioKind kind = ScenarioKind::Loan;
    std::function<ScenarioInputs()> keep;
    std::function<void(const ScenarioInputs&)> restore;
  };
  void EnableComparison(Comparison comparison);

  // One way of solving the page, in the order of the solve group's items: the fields made
  // read-only while it is chosen (the solved one first; none for a choice that solves
  // nothing) and what solves the figure and writes it.
  struct SolveChoice {
    std::vector<QWidget*> locked;
    std::function<void()> solve;
  };
  void SetSolveTable(TOrvCustomRadioGroup* solveFor, std::vector<SolveChoice> table);
  // The figures derived from the fields once the chosen one is solved.
  virtual void ShowFigures() {}
  // Unlocks every solvable field, locks the chosen one (so it stays read-only when solving
  // fails), solves it, then shows the derived figures. A page that refuses its inputs without
  // raising (its own warning instead) calls MarkRefused.
  virtual void ProcessFigures();
  void MarkRefused() { fRefused = true; }
  // Empties the solved field, every result field and the schedule after a refusal.
  virtual void ClearStaleFigures();
  // Computes again when the inputs changed since the figures were computed; false when that
  // is refused (shown once for the same inputs, as ProcessOnce does).
  bool EnsureCurrentFigures();

  // The rate per period, the rate per annum and the periods per year: leaving the rate sets
  // the rate per annum from it; leaving either of the others sets the rate.
  struct RateFields {
    TOrvPercentEdit* rate = nullptr;
    TOrvPercentEdit* ratePA = nullptr;
    TOrvIntSpinEdit* periodsPA = nullptr;
    // The compounding of the rate per annum, when the page has it: it follows the periods per
    // year while the two are equal.
    TOrvIntSpinEdit* compoundsPA = nullptr;
    std::shared_ptr<int> followedPeriods = std::make_shared<int>(12);
    QGroupBox* box = nullptr;
    void RateToPerAnnum() const;
    void PerAnnumToRate() const;
    int Compounds() const;
    // 1 % a period, 12 % a year, 12 periods (and compounds) a year.
    void Reset() const;
    // The choice that solves the rate per period by `solve` (no answer leaves it); the rate per
    // annum follows.
    SolveChoice Solving(std::function<std::optional<Extended>()> solve) const;
  };
  // The framed "RateBox" beside `rate`, in the right column (or `boxColumn`) from `boxRow`; the
  // three fields (four with `compounding`) wired to convert and recompute.
  RateFields CreateRateFields(TOrvPercentEdit* rate, int boxRow, bool compounding = false,
                              int boxColumn = 1);
  // A panel above the schedule on "Period Details".
  void AddDetailsPanel(QWidget* panel);

  // Recomputes when the user leaves any of the fields, after a spin edit's arrows, and when a
  // drop-down calculator or calendar sets a value; `before` runs first.
  void RecomputeOnExit(std::initializer_list<QWidget*> fields,
                       const std::function<void()>& before = {});
  // Computes when the choice of any of the groups settles.
  void ComputeOnChoice(std::initializer_list<TOrvCustomRadioGroup*> groups);

  // The lines CopyCalc puts on the clipboard ("Present Value: 1,000.00", ...).
  virtual QStringList CalcLines() = 0;
  // The schedule UpdateGrid shows; pages with a grid override it.
  virtual Schedule BuildSchedule() { return Schedule(); }
  // The schedule the chart draws, period by period, whichever view the grid shows.
  virtual Schedule ChartSchedule() { return BuildSchedule(); }
  // PeriodGridGetCellColor: rows (0 = the first below the header) drawn bold. Default: the
  // first and the last row.
  virtual bool IsBoldRow(int row) const;
  // The columns share the grid's width by their ColumnShare.
  virtual void FormResize();
  virtual int ColumnShare(int /*column*/) const { return 1; }
  // Whether a change of the decimal places solves the page again (pages without decimals in
  // their results only redisplay).
  virtual bool SolvesOnDecimals() const { return true; }
  // Before the tab changes to "Period Details": Process, then UpdateGrid.
  // False when the change is refused (a refusal already shown for these inputs).
  virtual bool PCChanging(int newIndex);
  virtual void PCChange();

  // Rate fields: a changed text has every "%" removed and the rest evaluated as an expression
  // by the shared calculator's engine in radians; text that cannot be evaluated is refused.
  void WireRateField(TOrvPercentEdit* edit);
  // What a count field takes: a whole number from `min` to `max`. Outside, it is refused as
  // unreadable text is ("'0' is not a whole number from 1 to 1200"), keeping its value.
  struct CountRange {
    String what;  // the kind of number with its article, "a whole number"
    std::function<std::int64_t()> min, max;
  };
  // Count fields: typed arithmetic whose result must be a whole number, within `range` when
  // one is given (without, the spin edit holds the value to its limits).
  static void WireIntegerField(TOrvPosEdit* edit, const std::optional<CountRange>& range = {});

  // Runs `handler` when the user leaves the field, and when the drop-down calculator or
  // calendar sets its value: both change the figure the page derives from.
  void ConnectLeave(TMoneyEdit* edit, const std::function<void()>& handler);
  void ConnectLeave(TOrvCalEdit* edit, const std::function<void()>& handler);
  // Runs `handler` when the group's choice settles: at once for a click, Space or a choice set
  // by the program; after the arrow keys only on leaving the group, on Space or Enter, or after
  // a short pause, so that crossing the group solves once.
  void ConnectChoice(TOrvCustomRadioGroup* group, const std::function<void()>& handler);

  // A control the report lists, in the order registered; the creation helpers register theirs.
  void RegisterReportControl(QWidget* control) { fReportControls.push_back(control); }
  // Whether the report lists the registered controls rather than the copied lines.
  virtual bool ReportsEveryField() const { return false; }
  // The caption and value of a registered control of the page's own kind.
  virtual ReportField OwnReportField(QWidget* control) const;
  // Lines the report prints after the results ("Caption: value" or a line alone).
  virtual QStringList ReportNotes() { return {}; }
  // A rate as the log gives it: as the field shows it, but never rounded to nothing (0.001 %
  // at two decimals is "0.001%", not "0.00%").
  static QString LogRateText(TOrvPercentEdit* rate);

  void RegisterMoneyEdit(TMoneyEdit* edit) { fMoneyEdits.push_back(edit); }
  void RegisterFloatEdit(TOrvFloatEdit* edit) { fFloatEdits.push_back(edit); }
  void RegisterPercentEdit(TOrvPercentEdit* edit) { fPercentEdits.push_back(edit); }

  // A caption beside a control that focuses it.
  static TOrvKitLabel* AttachLabel(QWidget* control, const QString& caption,
                                   TOrvLabelAttachType side = elaLeft);

  // Creation helpers: the control carries its name, its hint and its caption, which is also
  // attached as a label to its left.
  TMoneyEdit* CreateMoneyEdit(const char* name, const QString& caption, const QString& hint,
                              QWidget* parent = nullptr);
  TOrvFloatEdit* CreateFloatEdit(const char* name, const QString& caption, const QString& hint,
                                 QWidget* parent = nullptr);
  TOrvPercentEdit* CreatePercentEdit(const char* name, const QString& caption, const QString& hint,
                                     QWidget* parent = nullptr);
  // With `what`, a count outside min to max (or to `maxNow()`, when given) is refused.
  TOrvIntSpinEdit* CreateIntSpinEdit(const char* name, const QString& caption, const QString& hint,
                                     int min, int max, QWidget* parent = nullptr,
                                     const String& what = {},
                                     std::function<std::int64_t()> maxNow = {});
  // A read-only result field that the user does not tab into.
  static void MakeResultField(QWidget* edit);
  // Any field kind of the pages: money, date, spin and plain edits.
  static void SetFieldReadOnly(QWidget* field, bool readOnly);

  static void SetHint(QWidget* w, const QString& hint);

  // A solved number of periods into its spin edit; outside the edit's limits the field is
  // left as it was and "Number of Periods out of range" is raised.
  static void SetSolvedPeriods(TOrvIntSpinEdit* periods, std::int64_t value);

  // The "Solve" sheet's layout: fields in columns with their captions, groups across.
  FieldGrid& Grid() const { return *fGrid; }
  // A field of the "Solve" sheet in a row of a column (0 the left one, 1 the right one).
  void PlaceField(QWidget* field, int row, int column = 0);

  // Fields several pages share (CalcPageControls.cpp).
  static const QString kRateHint;
  // The caption attached to the left of a control by the creation helpers.
  static TOrvKitLabel* CaptionLabel(const QWidget* control);
  // "PV" and "FV", the present and the future value, with a note at their right.
  TMoneyEdit* CreatePVEdit(
      int row, const QString& note,
      const QString& hint = QStringLiteral("The <b>current</b> amount of money,<br>also known as "
                                           "<b>Present Value</b>."));
  TMoneyEdit* CreateFVEdit(int row, const QString& note);
  // A figure the page derives, placed read-only.
  template <class Edit>
  Edit* PlaceResult(Edit* edit, int row, int column = 0) {
    MakeResultField(edit);
    PlaceField(edit, row, column);
    return edit;
  }
  // "Rate" ("Rate Per Period:"), evaluating typed expressions.
  TOrvPercentEdit* CreateRateEdit(int row);
  // "Periods" ("Number of Periods:"), 1 to 100000.
  TOrvIntSpinEdit* CreatePeriodsEdit(int row);
  // The "APR" result field in the right column.
  TOrvPercentEdit* CreateAPREdit(int row);
  // "SolveRG" across the sheet at `row`, its first item chosen.
  TOrvRadioGroup* CreateSolveGroup(
      const QStringList& items, int row, const QString& caption = QStringLiteral(" Solve For? "),
      int columns = 4,
      const QString& hint =
          QStringLiteral("Choose which value to <b>Solve</b>.<br>Values are not cleared."));
  // "PTypeRG", the timing of the payments, across the sheet at `row`.
  TOrvRadioGroup* CreateTimingGroup(const QStringList& items, int index, int row);
  // A date edit of the sheet in the left column, with its caption and hint.
  TOrvCalEdit* CreateDateEdit(const char* name, const QString& caption, const QString& hint,
                              int row);
  // "FrequencyRG" (annual, half-yearly, quarterly) and "BasisRG" (the five day-count bases),
  // one column each, in the order of their codes; no item chosen.
  TOrvRadioGroup* CreateFrequencyGroup(int row, int column, int rowSpan);
  TOrvRadioGroup* CreateBasisGroup(int row, int column, int rowSpan);
  // A one-column choice in a cell of the sheet.
  TOrvRadioGroup* CreateChoiceGroup(const char* name, const QString& caption,
                                    const QStringList& items, const QString& hint, int row,
                                    int column, int rowSpan);
  // A derived figure, or an empty field when there is none.
  template <class Edit>
  static void SetOrClear(Edit* edit, const std::optional<Extended>& value) {
    if (value) {
      edit->SetAsFloat(*value);
    } else {
      edit->Clear();
    }
  }

  // The hourglass while a long operation runs, restored on every path.
  class WaitCursor {
   public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
  };

  // Runs a handler and shows an escaping error in the error box.
  template <class F>
  auto Guarded(F f) {
    return [f] { RunGuardedHandler(f); };
  }
  static void RunGuardedHandler(const std::function<void()>& f);
  // Process for a recompute the user did not ask for by name (leaving a field, changing tab):
  // a refusal already shown for the same inputs is not shown again, only sounded; returns
  // false then. Other refusals escape as from Process.
  bool ProcessOnce();
  // The texts and choices the user can change, to tell whether anything changed.
  QString InputsSignature() const;

  bool IsPeriodDetailsShowing() const;
  ScheduleModel* GridModel() const { return fGridModel; }

  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  // Tool bar and frame controls, named as in the page description.
  QToolBar* ToolBar = nullptr;
  QLabel* Picture = nullptr;
  QLabel* TitleLbl = nullptr;
  QToolButton* CopyBtn = nullptr;
  QToolButton* ClearBtn = nullptr;
  QToolButton* ComputeBtn = nullptr;
  QToolButton* PrintBtn = nullptr;
  QLabel* DPLbl = nullptr;
  TOrvPosSpinEdit* DPSpin = nullptr;
  QToolButton* HideLogBtn = nullptr;
  QToolButton* HelpBtn = nullptr;
  TOrvMessageLbl* WarningLbl = nullptr;
  QTabWidget* PC = nullptr;
  QTableView* PeriodGrid = nullptr;
  QPushButton* SaveCsvBtn = nullptr;
  TChartView* ChartView = nullptr;
  QPushButton* SaveChartBtn = nullptr;
  // On the pages that compare: the tool bar's "Keep", the "Compare" tab, and the Chart tab's
  // choice to draw the kept scenarios' balances too.
  QToolButton* KeepBtn = nullptr;
  TCompareSheet* CompareSheet = nullptr;
  TOrvCheckBox* OverlayCB = nullptr;

 private:
  void CreateToolBar();
  // The decimal places spin as wide as its largest value and its arrows at its font.
  void FitDecimalsSpin();
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint);
  void CreateSheets();
  // "SaveCsvBtn" below the grid and its entry in the grid's context menu.
  void CreateCsvControls(QVBoxLayout* sheet);
  // The "Chart" tab: its view and "SaveChartBtn"; the chart itself waits for the tab.
  void CreateChartSheet();
  // The chart's data from the current schedule, with the kept scenarios' balances when asked.
  ScheduleChart ChartData();
  ScheduleChart ChartData(const Schedule& schedule, int periodsPerYear);
  void CreateCompareSheet();
  // The comparison as the Compare tab shows it: copied, saved, printed and logged.
  QString ComparisonLogLine();
  TReport ComparisonReport();
  void CreateKeys();
  void OnTabChanged(int index);
  // Ctrl+C in a text field without a selection copies the page.
  bool CopyKeyInField(QObject* watched, QEvent* event);

  Frame fFrame;
  bool fFirst = true;
  bool fCreated = false;
  bool fRevertingTab = false;
  int fShownTab = 0;
  // The last refusal shown by a recompute, and the inputs it was shown for.
  QString fLastRefusal;
  QString fLastRefusedInputs;
  // The inputs the figures on show were computed from; none after a refusal.
  std::optional<QString> fSolvedInputs;
  bool fRefused = false;
  QWidget* fSolve = nullptr;
  QScrollArea* fSolveScroll = nullptr;
  QWidget* fPeriodDetails = nullptr;
  ScheduleModel* fGridModel = nullptr;
  QString fCsvFileName;     // the CSV file saved last, proposed next time
  int fFieldDecimals = -1;  // the decimal places the field widths were last set for
  QWidget* fChartSheet = nullptr;
  TChartPlot* fChartPlot = nullptr;
  // What the chart shows (the schedule's fingerprint, the periods a year, the decimals, the
  // colours); it is built again only when this changes.
  std::optional<std::uint64_t> fChartKey;
  QString fChartFileName;
  TOrvIntSpinEdit* fPeriodsPA = nullptr;  // the rate fields' periods a year, when the page has them
  std::optional<Comparison> fComparison;
  TScenarioStore* fStore = nullptr;
  QWidget* fCompareTab = nullptr;
  QString fComparisonCsvName;
  std::vector<QWidget*> fReportControls;
  std::vector<TMoneyEdit*> fMoneyEdits;
  std::vector<TOrvFloatEdit*> fFloatEdits;
  std::vector<TOrvPercentEdit*> fPercentEdits;
  std::vector<TChoiceSettler*> fChoices;
  FieldGrid* fGrid = nullptr;
  TOrvCustomRadioGroup* fSolveFor = nullptr;
  std::vector<SolveChoice> fSolveTable;
};

// The report of what the page shows: its title, fields, chart and schedule.
TReport PageReport(CalcPage& page);

}  // namespace numora
