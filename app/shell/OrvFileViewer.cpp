#include "app/shell/OrvFileViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/controls/OrvKitNumEdit.h"
#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/Colors.h"
#include "app/platform/RegionalSettings.h"
#include "app/services/DataModule.h"
#include "app/services/HelpViewer.h"
#include "app/settings/PrefPage.h"
#include "app/shell/ShellWidgets.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "core/Error.h"
#include "core/settings/GenPref.h"
#include "core/text/TextLinks.h"

namespace numora {

namespace {

constexpr int kStartPointSize = 10;
constexpr int kMinPointSize = 4;
constexpr int kMaxPointSize = 72;
const QColor kWebLinkColor(0, 0, 255);
const QColor kMailLinkColor(0, 128, 0);

// Titles use the hint markup: <b>, </b> and <br>; everything else is shown as written.
QString TitleToRichText(const QString& title) {
  QString html = title.toHtmlEscaped();
  for (const char* tag : {"<b>", "</b>", "<br>"}) {
    const QString t = QString::fromLatin1(tag);
    html.replace(t.toHtmlEscaped(), t, Qt::CaseInsensitive);
  }
  return html;
}

std::u16string_view View(const QString& s) {
  return {reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size())};
}

// Only http and https addresses with a host, and mailto addresses, are opened.
bool IsOpenable(const QUrl& url) {
  const QString scheme = url.scheme();
  if (!url.isValid() || !IsOpenableLinkScheme(View(scheme))) return false;
  return scheme.compare(QStringLiteral("mailto"), Qt::CaseInsensitive) == 0 ||
         !url.host().isEmpty();
}

QString ReadUtf8File(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(path), f.errorString())
                    .toStdString());
  // Bytes that are not UTF-8 become replacement characters; a leading byte-order mark goes.
  QStringDecoder decode(QStringDecoder::Utf8);
  QString text = decode(f.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TFileViewerForm::TFileViewerForm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FileViewerForm"));
  setWindowTitle(QStringLiteral("FileViewer"));
  setAccessibleName(QStringLiteral("File Viewer"));
  setMinimumSize(200, 200);
  SetHelpContext(this, kFileViewerHelpContext);

  CaptionPanel = new QWidget(this);
  CaptionPanel->setObjectName(QStringLiteral("CaptionPanel"));
  FileCaption = new QLabel(CaptionPanel);
  FileCaption->setObjectName(QStringLiteral("FileCaption"));
  FileCaption->setTextFormat(Qt::RichText);
  FileCaption->setAlignment(Qt::AlignCenter);
  FileCaption->setFont(ScaledFont(FileCaption->font(), 1.3));
  auto* captionLayout = new QHBoxLayout(CaptionPanel);
  captionLayout->setContentsMargins(6, 6, 6, 6);
  captionLayout->addWidget(FileCaption);

  CreateToolBar();

  TextMemo = new QTextBrowser(this);
  TextMemo->setObjectName(QStringLiteral("TextMemo"));
  TextMemo->setAccessibleName(QStringLiteral("File Text"));
  TextMemo->setOpenLinks(false);
  TextMemo->setOpenExternalLinks(false);
  TextMemo->setTabChangesFocus(true);
  // Keys move through the text (Ctrl+End, Ctrl+Home) and select it, as in a read-only memo.
  TextMemo->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
  TextMemo->setUndoRedoEnabled(false);
  TextMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont text = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  text.setPointSize(kStartPointSize);
  TextMemo->setFont(text);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(CaptionPanel);
  layout->addWidget(DlgTB);
  layout->addWidget(TextMemo, 1);

  FormCreate();

  connect(WordWrapCB, &TOrvCheckBox::OnClick, this,
          [this] { RunGuarded([this] { WordWrapCBClick(); }); });
  connect(FontCB, &TOrvFontComboBox::OnChange, this,
          [this] { RunGuarded([this] { FontCBChange(); }); });
  connect(FontSizeCB, &TOrvIntSpinEdit::OnChange, this,
          [this] { RunGuarded([this] { FontSizeCBChange(); }); });
  connect(HelpBtn, &QToolButton::clicked, this, [this] { RunGuarded([this] { HelpBtnClick(); }); });
  connect(TextMemo, &QTextBrowser::anchorClicked, this,
          [this](const QUrl& url) { RunGuarded([&] { TextMemoLinkClick(url); }); });
}

void TFileViewerForm::CreateToolBar() {
  DlgTB = new QToolBar(QStringLiteral("File Viewer"), this);
  DlgTB->setObjectName(QStringLiteral("DlgTB"));
  DlgTB->setAccessibleName(QStringLiteral("File Viewer"));
  DlgTB->setMovable(false);
  DlgTB->setFloatable(false);

  WordWrapCB = new TOrvCheckBox(QStringLiteral("&Word Wrap?"), DlgTB);
  WordWrapCB->setObjectName(QStringLiteral("WordWrapCB"));
  WordWrapCB->setAccessibleName(QStringLiteral("Word Wrap?"));
  WordWrapCB->SetTransparent(true);
  WordWrapCB->SetChecked(true);
  TPrefPage::SetHint(WordWrapCB, QStringLiteral("Toggle Word Wrap"));
  SetHelpContext(WordWrapCB, kFileViewerWrapHelpContext);
  DlgTB->addWidget(WordWrapCB);
  DlgTB->addSeparator();

  FontCB = new TOrvFontComboBox(DlgTB);
  FontCB->setObjectName(QStringLiteral("FontCB"));
  FontCB->setAccessibleName(QStringLiteral("Font Used"));
  if (TOrvDM* dm = OrvDM()) FontCB->SetUICtrl(&dm->UICtrl());
  FontCB->setMaxVisibleItems(15);
  TPrefPage::SetHint(FontCB, QStringLiteral("Font Used"));
  SetHelpContext(FontCB, kFileViewerFontHelpContext);
  DlgTB->addWidget(FontCB);

  FontSizeCB = new TOrvIntSpinEdit(DlgTB);
  FontSizeCB->setObjectName(QStringLiteral("FontSizeCB"));
  FontSizeCB->setAccessibleName(QStringLiteral("Font Size"));
  if (TOrvDM* dm = OrvDM()) FontSizeCB->SetUICtrl(&dm->UICtrl());
  FontSizeCB->SetMin(kMinPointSize);
  FontSizeCB->SetMax(kMaxPointSize);
  FontSizeCB->setFixedWidth(FontSizeCB->fontMetrics().horizontalAdvance(QStringLiteral("0000")) +
                            30);
  TPrefPage::SetHint(FontSizeCB, QStringLiteral("Font Size"));
  SetHelpContext(FontSizeCB, kFileViewerFontHelpContext);
  DlgTB->addWidget(FontSizeCB);
  DlgTB->addSeparator();

  HelpBtn = new QToolButton(DlgTB);
  HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
  HelpBtn->setText(QStringLiteral("Help"));
  HelpBtn->setAccessibleName(QStringLiteral("Help"));
  HelpBtn->setFocusPolicy(Qt::NoFocus);
  DlgTB->addWidget(HelpBtn);
}

void TFileViewerForm::FormCreate() {
  const TGenPrefs& p = Prefs();
  // The hints follow "Hint State" as the form opens.
  for (QWidget* w : {static_cast<QWidget*>(WordWrapCB), static_cast<QWidget*>(FontCB),
                     static_cast<QWidget*>(FontSizeCB)})
    w->setToolTip(p.HintState != 0 ? TPrefPage::Hint(w) : QString());

  QPalette memo = TextMemo->palette();
  if (TOrvDM* dm = OrvDM()) {
    const TOrvCompleteColorSet& s = dm->UICtrl().ColorSet();
    const QColor ro = ToQColor(s.ROColor(), memo);
    const QColor roText = ToQColor(s.ROFontColor(), memo);
    if (ro.isValid()) memo.setColor(QPalette::Base, ro);
    if (roText.isValid()) memo.setColor(QPalette::Text, roText);
  }
  TextMemo->setPalette(memo);

  // The lists show the font the text is really drawn in, and the text takes that name.
  FontCB->SetSelectedFont(QFontInfo(TextMemo->font()).family());
  if (!FontCB->SelectedFont().isEmpty()) FontCBChange();
  FontSizeCB->SetValue(TextMemo->font().pointSize());

  const QColor form = ToQColor(p.FormColor);
  PaintWidget(this, form);
  PaintWidget(CaptionPanel, form);
  PaintToolBar(DlgTB, form);
  WordWrapCBClick();
}

void TFileViewerForm::AssignFile(const QString& Filename, const QString& Title) {
  if (!QFileInfo(Filename).isFile()) return;
  const QString text = ReadUtf8File(Filename);
  FileCaption->setText(TitleToRichText(Title));
  ShowText(text);
}

void TFileViewerForm::ShowText(const QString& text) {
  TWaitCursor wait;
  QTextDocument* doc = TextMemo->document();
  doc->clear();
  QTextCursor cursor(doc);
  const QTextCharFormat plain;
  qsizetype done = 0;
  for (const TTextLink& link : FindTextLinks(View(text))) {
    const auto start = static_cast<qsizetype>(link.Start);
    const auto length = static_cast<qsizetype>(link.Length);
    cursor.insertText(text.mid(done, start - done), plain);
    const QUrl url(ToQString(link.Target), QUrl::StrictMode);
    QTextCharFormat format;
    if (IsOpenable(url)) {
      format.setAnchor(true);
      format.setAnchorHref(url.toString(QUrl::FullyEncoded));
      format.setFontUnderline(true);
      format.setForeground(link.Kind == TTextLinkKind::Web ? kWebLinkColor : kMailLinkColor);
    }
    cursor.insertText(text.mid(start, length), format);
    done = start + length;
  }
  cursor.insertText(text.mid(done), plain);
  TextMemo->moveCursor(QTextCursor::Start);
}

bool TFileViewerForm::TextMemoLinkClick(const QUrl& url) {
  // Never a local file, a script or any other scheme, whatever the document holds.
  return IsOpenable(url) && OpenUrl(url);
}

void TFileViewerForm::WordWrapCBClick() {
  if (WordWrapCB->Checked()) {
    TextMemo->setLineWrapMode(QTextEdit::WidgetWidth);
    TextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  } else {
    TextMemo->setLineWrapMode(QTextEdit::NoWrap);
    TextMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  }
}

void TFileViewerForm::FontCBChange() {
  const QString family = FontCB->SelectedFont();
  if (family.isEmpty()) return;
  QFont f = TextMemo->font();
  f.setFamily(family);
  TextMemo->setFont(f);
}

void TFileViewerForm::FontSizeCBChange() {
  // Read without the spin edit's clamping, which would rewrite a size still being typed
  // ("1" of "17" would become the smallest size).
  const std::int64_t size = FontSizeCB->ValueEdit()->AsInt64();
  if (size < kMinPointSize || size > kMaxPointSize) return;
  QFont f = TextMemo->font();
  f.setPointSize(static_cast<int>(size));
  TextMemo->setFont(f);
}

void TFileViewerForm::HelpBtnClick() {
  // As F1 would: the focused control's topic when it is in the viewer.
  QWidget* focus = QApplication::focusWidget();
  const int context = focus && isAncestorOf(focus) ? HelpContextOf(focus) : 0;
  ShowHelp(context != 0 ? context : kFileViewerHelpContext);
}

void TFileViewerForm::keyPressEvent(QKeyEvent* event) {
  // FormKeyDown: Escape closes the viewer when it runs as a dialog.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isWindow() &&
      isModal()) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace numora
