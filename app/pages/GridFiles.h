#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

class QTimer;
class QWidget;

namespace numora {

// A page's grid kept between runs in a file beside the log ("<name>.<suffix>"), written a
// moment after each change and when the page goes, so that neither a quit nor a crash loses
// more than the last moment's typing.
class TGridKeeper : public QObject {
  Q_OBJECT
 public:
  // `bytes` gives the file's contents when it is written.
  TGridKeeper(const char16_t* suffix, std::function<std::string()> bytes, QObject* parent);
  ~TGridKeeper() override;

  // The text kept last run; none when nothing was kept (first run, no data module).
  std::optional<QString> Kept() const;
  // The grid changed: written shortly.
  void Changed();
  void WriteNow();

 private:
  QString fFileName;
  std::function<std::string()> fBytes;
  QTimer* fTimer = nullptr;
  bool fDirty = false;
  bool fFailureShown = false;
};

// The open dialog for a file of columns (CSV or text); the path chosen, or none.
std::optional<QString> ChooseColumnsFile(QWidget* parent, const QString& title);
// A file of the user's as text (UTF-8); throws Error naming the file and the reason.
QString ReadColumnsFile(const QString& fileName);
// The save dialog for a CSV of a grid; the path chosen, or none.
std::optional<QString> ChooseCsvToSave(QWidget* parent, const QString& name);

}  // namespace numora
