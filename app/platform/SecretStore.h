#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "core/Types.h"

namespace numora {

// Where secrets are kept: the desktop's secret store, or a stand-in. Answers come through
// the callbacks, at once or later; `ok` is false when no store answered. A missing entry
// reads as ok and empty; writing an empty secret removes the entry.
class TSecretStore {
 public:
  using TReadDone = std::function<void(bool ok, const QString& secret)>;
  using TWriteDone = std::function<void(bool ok)>;
  virtual ~TSecretStore() = default;
  virtual void Read(const QString& key, TReadDone done) = 0;
  virtual void Write(const QString& key, const QString& secret, TWriteDone done) = 0;
};

// The desktop's secret store (Secret Service or KWallet over D-Bus). Never falls back to a
// file of its own.
std::unique_ptr<TSecretStore> MakeDesktopSecretStore();

// Makes the store the program uses: the desktop's unless replaced (tests). Returns the
// previous factory.
using TSecretStoreFactory = std::function<std::unique_ptr<TSecretStore>()>;
TSecretStoreFactory SetSecretStoreFactory(TSecretStoreFactory factory);
std::unique_ptr<TSecretStore> MakeSecretStore();

// The proxy password: in the secret store when one answers, otherwise in memory for this run
// only. The settings hold the copy in use ("Proxy Password" never reaches the file). The
// store is asked only when the password is needed, so that users without a proxy never meet
// an unlock prompt.
class TProxyPasswordKeeper : public QObject {
  Q_OBJECT
 public:
  explicit TProxyPasswordKeeper(std::unique_ptr<TSecretStore> store, QObject* parent = nullptr);
  ~TProxyPasswordKeeper() override;

  // Reads the stored password into the settings, once; `then` runs when the answer is in (at
  // once when it already is). A password typed meanwhile wins.
  void Load(std::function<void()> then = {});
  bool Loaded() const { return fState == eRead; }
  // A password the user typed: into the settings at once, and into the store.
  void Save(const String& password);
  // True once the store failed to answer: the password lasts until the program ends.
  bool MemoryOnly() const { return fMemoryOnly; }

 Q_SIGNALS:
  // The stored password arrived, or the store stopped answering.
  void Changed();

 private:
  void StoreFailed();

  enum TState { eUnread, eReading, eRead };
  std::unique_ptr<TSecretStore> fStore;
  TState fState = eUnread;
  bool fMemoryOnly = false;
  bool fTyped = false;
  std::vector<std::function<void()>> fWaiting;
  // Answers that arrive after the keeper is gone find this expired.
  std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);
};

// The keeper of this run; null when none exists.
TProxyPasswordKeeper* ProxyPasswordKeeper();

}  // namespace numora
