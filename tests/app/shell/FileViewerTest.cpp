/*
 * Tests the file viewer form, both hosted in the main window through Shift+F10 and Shift+F9 and as
 * a window of its own built by Open. The fixture replaces the process-wide URL opener with one
 * that records each URL in fOpened, and the destructor puts the previous opener back, so clicks on
 * links never reach the desktop. Open writes the given bytes to shown.txt and assigns that file
 * before showing the form, so each test checks what AssignFile made of exactly those bytes.
 * Fragments walks the document so a test can check the format of every run of text, links
 * included.
 */
#include <gtest/gtest.h>

#include <QListWidget>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "app/controls/OrvKitSpinEdit.h"
#include "app/platform/Colors.h"
#include "app/settings/PrefPage.h"
#include "app/shell/OrvFileViewer.h"
#include "app/widgets/OrvKitCheckBox.h"
#include "app/widgets/OrvKitFontComboBox.h"
#include "app/widgets/OrvKitUrlLabel.h"
#include "tests/app/shell/ShellTestSupport.h"

namespace numora {
namespace {

// A run of a piece of the text with one look.
struct Fragment {
  QString Text;
  QTextCharFormat Format;
};

// Walks every block and every fragment inside it in document order. A fragment is a run sharing
// one character format, so a link becomes an entry of its own with its anchor set.
std::vector<Fragment> Fragments(const QTextDocument* doc) {
  std::vector<Fragment> out;
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      out.push_back({it.fragment().text(), it.fragment().charFormat()});
  return out;
}

class FileViewerTest : public ShellTest {
 protected:
  FileViewerTest() {
    // SetUrlOpener hands back the opener it replaced; keeping it lets the destructor restore it
    // for later tests.
    fPreviousOpener = SetUrlOpener([this](const QUrl& url) {
      fOpened.push_back(url.toString());
      return true;
    });
  }
  ~FileViewerTest() override { SetUrlOpener(std::move(fPreviousOpener)); }

  // The file goes into fDir. A failed open is recorded by EXPECT_TRUE, but the path is still
  // returned, so the test goes on and fails on the content instead. The QFile closes when it
  // leaves scope, so the bytes are on disk before the caller uses the path.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = fDir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  // A viewer of its own, as a window of the given size, showing a file.
  std::unique_ptr<TFileViewerForm> Open(const QByteArray& bytes, QSize size = {500, 400}) {
    auto viewer = std::make_unique<TFileViewerForm>();
    viewer->resize(size);
    // Every call writes the same shown.txt, so a second Open in one test overwrites the file the
    // first viewer read.
    viewer->AssignFile(WriteFile(QStringLiteral("shown.txt"), bytes), QStringLiteral("<b>T</b>"));
    EXPECT_TRUE(ShowAndActivate(viewer.get()));
    return viewer;
  }
  // Null when the main window hosts no form or a form of another type, since qobject_cast returns
  // null on a mismatch.
  TFileViewerForm* Hosted() { return qobject_cast<TFileViewerForm*>(fMain->ActiveHostedForm()); }

  std::vector<QString> fOpened;
  TOrvUrlOpener fPreviousOpener;
};

TEST_F(FileViewerTest, InfoKeysShowTheShippedReadmeAndWhatsNewUnderTheirTitles) {
  Start();
  QTest::keyClick(fMain.get(), Qt::Key_F10, Qt::ShiftModifier);
  TFileViewerForm* viewer = Hosted();
  ASSERT_NE(viewer, nullptr);
  // The Info panel's current item follows the file that was opened.
  EXPECT_EQ(fMain->PanelList(npInfo)->currentItem()->text(), QStringLiteral("Readme"));
  EXPECT_EQ(viewer->FileCaption->text(), QStringLiteral("<b>Readme</b> for <b>Numora Pro</b>"));
  EXPECT_TRUE(viewer->TextMemo->toPlainText().startsWith(QStringLiteral("Numora Pro v1.1.1")));

  QTest::keyClick(fMain.get(), Qt::Key_F9, Qt::ShiftModifier);
  EXPECT_EQ(fMain->FD->count(), 2);
  viewer = Hosted();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->FileCaption->text(),
            QStringLiteral("<b>What's New</b> with <b>Numora Pro</b>"));
  EXPECT_TRUE(viewer->TextMemo->toPlainText().contains(QStringLiteral("Version 1.1.1")));
  // Escape does not close a viewer hosted in the main window.
  QTest::keyClick(viewer->TextMemo, Qt::Key_Escape);
  EXPECT_EQ(Hosted(), viewer);
  // fMessages records message boxes, so an empty list means that neither key raised one.
  EXPECT_TRUE(fMessages.Requests().empty());
}

TEST_F(FileViewerTest, MissingWhatsNewOpensAnEmptyViewerWithoutTitleOrMessage) {
  Start();
  TFileViewerForm viewer;
  viewer.AssignFile(fDir.filePath(QStringLiteral("whatsnew.txt")),
                    QStringLiteral("<b>What's New</b> with <b>Numora Pro</b>"));
  // A missing file leaves both the caption and the text empty; the title passed in is not shown
  // without a file to go with it.
  EXPECT_EQ(viewer.FileCaption->text(), QString());
  EXPECT_EQ(viewer.TextMemo->toPlainText(), QString());
  // A folder of that name is no file either.
  QDir(fDir.path()).mkdir(QStringLiteral("readme.txt"));
  viewer.AssignFile(fDir.filePath(QStringLiteral("readme.txt")), QStringLiteral("Readme"));
  EXPECT_EQ(viewer.FileCaption->text(), QString());
  EXPECT_TRUE(fMessages.Requests().empty());
}

TEST_F(FileViewerTest, ReadsUtf8WithReplacementCharactersAndAnyLineEnds) {
  Start();
  // The three leading bytes do not show in the text. CRLF, a lone CR and LF each become one line
  // end. Each byte that is not valid UTF-8 becomes U+FFFD, while the valid two-byte sequence stays
  // é.
  auto viewer =
      Open(QByteArray("\xEF\xBB\xBF"
                      "Caf\xC3\xA9 \xE9t\xE9\r\nsecond\rthird\n"));
  EXPECT_EQ(viewer->TextMemo->toPlainText(), QStringLiteral("Café \uFFFDt\uFFFD\nsecond\nthird\n"));
  EXPECT_EQ(viewer->FileCaption->text(), QStringLiteral("<b>T</b>"));
  // The title takes <b> and <br>, nothing else.
  viewer->AssignFile(fDir.filePath(QStringLiteral("shown.txt")),
                     QStringLiteral("<b>A</b><br><img src=x>"));
  // The disallowed tag is escaped and shown as text instead of being dropped.
  EXPECT_EQ(viewer->FileCaption->text(), QStringLiteral("<b>A</b><br>&lt;img src=x&gt;"));
  EXPECT_TRUE(fMessages.Requests().empty());
}

TEST_F(FileViewerTest, UntickingWordWrapShowsTheHorizontalScrollBarForALongLine) {
  Start();
  // 400 x's with no break are wider than the 500-pixel window, so with wrapping on they take
  // several lines and lineCount exceeds the three lines in the file.
  auto viewer = Open(QByteArray("short\n") + QByteArray(400, 'x') + "\nend\n");
  QScrollBar* across = viewer->TextMemo->horizontalScrollBar();
  ASSERT_TRUE(viewer->WordWrapCB->Checked());
  EXPECT_FALSE(across->isVisible());
  EXPECT_GT(viewer->TextMemo->document()->lineCount(), 3);  // the long line wraps

  QTest::mouseClick(viewer->WordWrapCB, Qt::LeftButton);
  // Lets the layout update the scroll bar before its visibility is checked.
  QApplication::processEvents();
  EXPECT_FALSE(viewer->WordWrapCB->Checked());
  EXPECT_TRUE(across->isVisible());
  EXPECT_GT(across->maximum(), 0);

  QTest::mouseClick(viewer->WordWrapCB, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(across->isVisible());
}

TEST_F(FileViewerTest, FontAndSizeChangesApplyToTheWholeTextLinksIncluded) {
  Start();
  // The plain text, the web link, the text between and the mail link make at least four runs for
  // the check below.
  auto viewer = Open("plain text, a link https://a.example and mail b@c.example\nmore\n");
  ASSERT_EQ(viewer->FontCB->SelectedFont(), QFontInfo(viewer->TextMemo->font()).family());
  ASSERT_EQ(viewer->FontSizeCB->Value(), viewer->TextMemo->font().pointSize());

  const QString before = viewer->FontCB->SelectedFont();
  viewer->FontCB->setFocus();
  // Down from the first entry and Up from any other, so the key always has a neighbour to move to
  // and the family changes.
  QTest::keyClick(viewer->FontCB, viewer->FontCB->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
  const QString chosen = viewer->FontCB->SelectedFont();
  ASSERT_NE(chosen, before);
  viewer->FontSizeCB->setFocus(Qt::TabFocusReason);
  // Ctrl+A selects the current size so that typing 17 replaces it. Tab then leaves the edit, which
  // applies the value.
  QTest::keyClick(viewer->FontSizeCB->ValueEdit(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(viewer->FontSizeCB->ValueEdit(), QStringLiteral("17"));
  QTest::keyClick(viewer->FontSizeCB->ValueEdit(), Qt::Key_Tab);

  const QFont base = viewer->TextMemo->document()->defaultFont();
  EXPECT_EQ(base.family(), chosen);
  EXPECT_EQ(base.pointSize(), 17);
  const std::vector<Fragment> fragments = Fragments(viewer->TextMemo->document());
  ASSERT_GE(fragments.size(), 4u);
  for (const Fragment& f : fragments) {
    SCOPED_TRACE(f.Text.toStdString());
    // resolve fills whatever the fragment's format leaves unset from the document's default font,
    // giving the font the run is drawn in. A link that set its own family or size would fail here.
    const QFont drawn = f.Format.font().resolve(base);
    EXPECT_EQ(drawn.family(), chosen);
    EXPECT_EQ(drawn.pointSize(), 17);
  }
}

TEST_F(FileViewerTest, OnlyHttpHttpsAndMailtoAddressesBecomeLinksAndOpen) {
  Start();
  auto viewer = Open(
      "web http://a.example/x, https://b.example; www.c.example\n"
      "mail d@e.example or mailto:f@g.example\n"
      "not file:///etc/passwd javascript:alert(1) ftp://h.example\n");
  std::vector<std::tuple<QString, QString, QColor>> links;
  for (const Fragment& f : Fragments(viewer->TextMemo->document())) {
    if (!f.Format.isAnchor()) continue;
    EXPECT_TRUE(f.Format.fontUnderline()) << f.Text.toStdString();
    links.emplace_back(f.Text, f.Format.anchorHref(), f.Format.foreground().color());
  }
  // Web links are expected in blue and mail links in green, each underlined.
  const QColor blue(0, 0, 255), green(0, 128, 0);
  const std::vector<std::tuple<QString, QString, QColor>> expected = {
      {"http://a.example/x", "http://a.example/x", blue},
      {"https://b.example", "https://b.example", blue},
      {"www.c.example", "http://www.c.example", blue},
      {"d@e.example", "mailto:d@e.example", green},
      {"mailto:f@g.example", "mailto:f@g.example", green}};
  EXPECT_EQ(links, expected);

  // A click on an address opens it with the desktop's handler; a click on the rest does not.
  QTextBrowser* memo = viewer->TextMemo;
  auto clickAt = [&](const QString& text) {
    // Two characters past the start puts the cursor inside the address and away from its left
    // edge, so the click lands on the link.
    const int pos = memo->toPlainText().indexOf(text) + 2;
    QTextCursor c(memo->document());
    c.setPosition(pos);
    // cursorRect gives the viewport rectangle of that position, so the click hits the character
    // actually drawn there.
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, memo->cursorRect(c).center());
  };
  clickAt(QStringLiteral("https://b.example"));
  clickAt(QStringLiteral("d@e.example"));
  clickAt(QStringLiteral("file:///etc/passwd"));
  clickAt(QStringLiteral("javascript:"));
  // Only the two addresses that became links reach the opener. The file: and javascript: text is
  // plain, so clicks on it open nothing.
  EXPECT_EQ(fOpened, (std::vector<QString>{"https://b.example", "mailto:d@e.example"}));

  // Whatever reaches the handler, only the three schemes are passed on.
  fOpened.clear();
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ftp://h.example",
                          "data:text/html,x", "http:relative", "HTTPS://I.EXAMPLE"})
    Q_EMIT memo->anchorClicked(QUrl(QString::fromLatin1(url)));
  // The scheme check ignores case, and the URL arrives lower-cased because QUrl normalizes scheme
  // and host. http:relative is not passed on either.
  EXPECT_EQ(fOpened, (std::vector<QString>{"https://i.example"}));
}

TEST_F(FileViewerTest, ControlsCaptionsHintsHelpAndColours) {
  Start();
  // The read-only colour set here is expected as the memo's Base colour below.
  fDM->UICtrl().ColorSet().SetROColor(RGBColor(200, 210, 220));
  // The hint setting is read when a form is built, so it is set before each Open.
  Prefs().HintState = 0;
  auto quiet = Open("x");
  EXPECT_EQ(quiet->WordWrapCB->toolTip(), QString());
  Prefs().HintState = 1;
  auto viewer = Open("x");
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("FileViewer"));
  EXPECT_EQ(viewer->minimumSize(), QSize(200, 200));
  EXPECT_EQ(viewer->DlgTB->windowTitle(), QStringLiteral("File Viewer"));
  EXPECT_EQ(viewer->WordWrapCB->text(), QStringLiteral("&Word Wrap?"));
  EXPECT_EQ(viewer->WordWrapCB->toolTip(), QStringLiteral("Toggle Word Wrap"));
  EXPECT_EQ(viewer->FontCB->toolTip(), QStringLiteral("Font Used"));
  EXPECT_EQ(viewer->FontSizeCB->toolTip(), QStringLiteral("Font Size"));
  EXPECT_EQ(viewer->FontCB->maxVisibleItems(), 15);
  EXPECT_EQ(viewer->HelpBtn->text(), QStringLiteral("Help"));
  EXPECT_TRUE(viewer->TextMemo->isReadOnly());
  EXPECT_TRUE(viewer->TextMemo->tabChangesFocus());
  EXPECT_EQ(viewer->TextMemo->palette().color(QPalette::Base), QColor(200, 210, 220));
  EXPECT_EQ(viewer->DlgTB->palette().color(QPalette::Window), ToQColor(Prefs().FormColor));

  QTest::keyClick(viewer->WordWrapCB, Qt::Key_F1);
  QTest::keyClick(viewer->FontCB, Qt::Key_F1);
  QTest::keyClick(viewer->TextMemo, Qt::Key_F1);
  // With the size box focused, the Help button gives the same topic as F1 on the font box. With
  // the memo focused, it gives the memo's topic. So the button opens the topic of the control that
  // has focus.
  viewer->FontSizeCB->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(viewer->HelpBtn, Qt::LeftButton);
  viewer->TextMemo->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(viewer->HelpBtn, Qt::LeftButton);
  EXPECT_EQ(fHelp, (std::vector<int>{60120, 60130, 60100, 60130, 60100}));
}

TEST_F(FileViewerTest, EscapeClosesTheViewerRunAsADialog) {
  Start();
  auto viewer = Open("text");
  // Hidden first because Qt applies a modality change to a visible window only after it is hidden
  // and shown again.
  viewer->hide();
  viewer->setWindowModality(Qt::ApplicationModal);
  ASSERT_TRUE(ShowAndActivate(viewer.get()));
  viewer->TextMemo->setFocus();
  QTest::keyClick(viewer->TextMemo, Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
}

TEST_F(FileViewerTest, KeysMoveThroughTheTextAsInAReadOnlyMemo) {
  Start();
  // 1000 x's with every xxxx replaced by ab\ncd give 250 line breaks, enough text to need the
  // vertical scroll bar.
  auto viewer = Open(QByteArray(200 * 5, 'x').replace("xxxx", "ab\ncd"));
  QScrollBar* down = viewer->TextMemo->verticalScrollBar();
  viewer->TextMemo->setFocus();
  QTest::keyClick(viewer->TextMemo, Qt::Key_End, Qt::ControlModifier);
  // Allows one step of slack below the maximum.
  EXPECT_GT(down->value(), down->maximum() - down->singleStep());
  QTest::keyClick(viewer->TextMemo, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_LT(down->value(), down->singleStep());
  QTest::keyClick(viewer->TextMemo, Qt::Key_PageDown);
  EXPECT_GT(down->value(), 0);
}

}  // namespace
}  // namespace numora
