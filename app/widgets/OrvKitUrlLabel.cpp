#include "app/widgets/OrvKitUrlLabel.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QMouseEvent>

#include "app/platform/Colors.h"

namespace numora {
namespace {

TOrvUrlOpener& Opener() {
  static TOrvUrlOpener opener;
  return opener;
}

QString WithScheme(const QString& url, const QString& scheme) {
  if (scheme.isEmpty() || url.startsWith(scheme, Qt::CaseInsensitive)) return url;
  return scheme.toLower() + url;
}

QString CutPrefix(const QString& url, const QString& prefix) {
  if (url.startsWith(prefix, Qt::CaseInsensitive)) return url.mid(prefix.size()).trimmed();
  return url;
}

}  // namespace

QString PrepareUrl(TOrvUrlType type, const QString& url, const QString& customPrefix) {
  switch (type) {
    case urlHTTP:
      return WithScheme(url, QStringLiteral("http://"));
    case urlMailTo:
      return WithScheme(url, QStringLiteral("mailto:"));
    case urlFTP:
      return WithScheme(url, QStringLiteral("ftp://"));
    case urlHTTPS:
      return WithScheme(url, QStringLiteral("https://"));
    case urlNews:
      return WithScheme(url, QStringLiteral("news:"));
    case urlNNTP:
      return WithScheme(url, QStringLiteral("nntp://"));
    case urlTelnet:
      return WithScheme(url, QStringLiteral("telnet://"));
    case urlGopher:
      return WithScheme(url, QStringLiteral("gopher://"));
    case urlWAIS:
      return WithScheme(url, QStringLiteral("wais://"));
    case urlFile:
      return WithScheme(url, QStringLiteral("file://"));
    case urlProspero:
      return WithScheme(url, QStringLiteral("prospero://"));
    case urlSkypeCall: {
      QString s = WithScheme(CutPrefix(url, QStringLiteral("skype://")), QStringLiteral("skype:"));
      const qsizetype q = s.indexOf(QLatin1Char('?'));
      if (q >= 0) s = s.left(q).trimmed();
      return s + QStringLiteral("?call");
    }
    case urlCallTo:
      return WithScheme(CutPrefix(url, QStringLiteral("callto://")), QStringLiteral("callto:"));
    case urlCustom:
      return url;
    case urlCustomPrefix:
      return WithScheme(url, customPrefix);
  }
  return url;
}

TOrvUrlOpener SetUrlOpener(TOrvUrlOpener opener) {
  TOrvUrlOpener previous = std::move(Opener());
  Opener() = std::move(opener);
  return previous;
}

bool OpenUrl(const QUrl& url) {
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

TOrvUrlLabel::TOrvUrlLabel(QWidget* parent) : TOrvUrlLabel(QString(), parent) {}

TOrvUrlLabel::TOrvUrlLabel(const QString& caption, QWidget* parent)
    : TOrvCustomLabel(caption, parent) {
  SetFontColor(palette().color(QPalette::Highlight));
  QFont f = font();
  f.setUnderline(true);
  setFont(f);
  setCursor(Qt::PointingHandCursor);
}

void TOrvUrlLabel::changeEvent(QEvent* event) {
  // The link keeps the desktop's highlight colour where it reads on the background behind it.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
    const QColor wanted = ReadableOn(QGuiApplication::palette().color(QPalette::Highlight),
                                     BackgroundBehind(parentWidget() ? parentWidget() : this));
    if (palette().color(QPalette::WindowText) != wanted) SetFontColor(wanted);
  }
  TOrvCustomLabel::changeEvent(event);
}

bool TOrvUrlLabel::Open() const {
  // Parsed and handed over as a URL, never through a shell.
  const QUrl url(PrepareUrl(fUrlType, fUrl.trimmed(), fCustomPrefix));
  if (!url.isValid() || url.scheme().isEmpty()) return false;
  return OpenUrl(url);
}

void TOrvUrlLabel::mouseReleaseEvent(QMouseEvent* event) {
  TOrvCustomLabel::mouseReleaseEvent(event);
  if (fSingleClick && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint()))
    Open();
}

void TOrvUrlLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  TOrvCustomLabel::mouseDoubleClickEvent(event);
  if (!fSingleClick && event->button() == Qt::LeftButton) Open();
}

}  // namespace numora
