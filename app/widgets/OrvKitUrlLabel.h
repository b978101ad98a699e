#pragma once

#include <QUrl>
#include <functional>

#include "app/widgets/OrvKitLabel.h"

namespace numora {

enum TOrvUrlType {
  urlHTTP,
  urlMailTo,
  urlFTP,
  urlHTTPS,
  urlNews,
  urlNNTP,
  urlTelnet,
  urlGopher,
  urlWAIS,
  urlFile,
  urlProspero,
  urlSkypeCall,
  urlCallTo,
  urlCustom,
  urlCustomPrefix
};

// The address text actually opened for an address of the given kind (scheme put in front).
QString PrepareUrl(TOrvUrlType type, const QString& url, const QString& customPrefix = {});

// Opens a parsed address with the desktop's handler; replaceable so tests launch nothing.
using TOrvUrlOpener = std::function<bool(const QUrl&)>;
// Installs an opener (an empty one restores the desktop's) and returns the previous one.
TOrvUrlOpener SetUrlOpener(TOrvUrlOpener opener);
// Hands a parsed address to the opener, never to a shell; false when nothing took it.
bool OpenUrl(const QUrl& url);

// A label that opens its address in the system's default handler when clicked.
class TOrvUrlLabel : public TOrvCustomLabel {
  Q_OBJECT

 public:
  explicit TOrvUrlLabel(QWidget* parent = nullptr);
  TOrvUrlLabel(const QString& caption, QWidget* parent = nullptr);

  QString URL() const { return fUrl; }
  void SetURL(const QString& value) { fUrl = value; }
  bool SingleClick() const { return fSingleClick; }
  void SetSingleClick(bool value) { fSingleClick = value; }
  TOrvUrlType URLType() const { return fUrlType; }
  void SetURLType(TOrvUrlType value) { fUrlType = value; }
  QString CustomPrefix() const { return fCustomPrefix; }
  void SetCustomPrefix(const QString& value) { fCustomPrefix = value; }

  // Opens the address; false when it is not a valid address or no handler took it.
  bool Open() const;

 protected:
  void changeEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString fUrl;
  bool fSingleClick = true;
  TOrvUrlType fUrlType = urlHTTP;
  QString fCustomPrefix;
};

}  // namespace numora
