#include "app/platform/SecretStore.h"

#include "app/platform/Extras.h"
#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

const QString kProxyPasswordKey = QStringLiteral("Proxy Password");

TSecretStoreFactory& Factory() {
  static TSecretStoreFactory factory;
  return factory;
}

TProxyPasswordKeeper*& KeeperInstance() {
  static TProxyPasswordKeeper* keeper = nullptr;
  return keeper;
}

// Loads the extras module on the first question, not when the program starts; without the
// module it answers as a machine without a secret store does.
class TDesktopSecretStore : public TSecretStore {
 public:
  void Read(const QString& key, TReadDone done) override {
    if (TSecretStore* store = Store()) return store->Read(key, std::move(done));
    done(false, QString());
  }
  void Write(const QString& key, const QString& secret, TWriteDone done) override {
    if (TSecretStore* store = Store()) return store->Write(key, secret, std::move(done));
    done(false);
  }

 private:
  TSecretStore* Store() {
    if (!fStore) {
      QString why;
      if (const TExtrasTable* extras = TryExtras(&why)) fStore = extras->MakeSecretStore();
    }
    return fStore.get();
  }

  std::unique_ptr<TSecretStore> fStore;
};

}  // namespace

std::unique_ptr<TSecretStore> MakeDesktopSecretStore() {
  return std::make_unique<TDesktopSecretStore>();
}

TSecretStoreFactory SetSecretStoreFactory(TSecretStoreFactory factory) {
  TSecretStoreFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

std::unique_ptr<TSecretStore> MakeSecretStore() {
  return Factory() ? Factory()() : MakeDesktopSecretStore();
}

TProxyPasswordKeeper::TProxyPasswordKeeper(std::unique_ptr<TSecretStore> store, QObject* parent)
    : QObject(parent), fStore(std::move(store)) {
  setObjectName(QStringLiteral("ProxyPasswordKeeper"));
  KeeperInstance() = this;
}

TProxyPasswordKeeper::~TProxyPasswordKeeper() {
  *fAlive = false;
  if (KeeperInstance() == this) KeeperInstance() = nullptr;
}

void TProxyPasswordKeeper::Load(std::function<void()> then) {
  if (fState == eRead) {
    if (then) then();
    return;
  }
  if (then) fWaiting.push_back(std::move(then));
  if (fState == eReading) return;
  fState = eReading;
  std::weak_ptr<bool> alive = fAlive;
  fStore->Read(kProxyPasswordKey, [this, alive](bool ok, const QString& secret) {
    if (alive.expired()) return;
    fState = eRead;
    if (!ok) {
      StoreFailed();
    } else if (!fTyped) {
      Prefs().ProxyPassword = FromQString(secret);
      Q_EMIT Changed();
    }
    std::vector<std::function<void()>> waiting;
    waiting.swap(fWaiting);
    for (auto& f : waiting) f();
  });
}

void TProxyPasswordKeeper::Save(const String& password) {
  if (Prefs().ProxyPassword == password) return;
  fTyped = true;
  Prefs().ProxyPassword = password;
  if (fMemoryOnly) return;
  std::weak_ptr<bool> alive = fAlive;
  fStore->Write(kProxyPasswordKey, ToQString(password), [this, alive](bool ok) {
    if (!alive.expired() && !ok) StoreFailed();
  });
}

void TProxyPasswordKeeper::StoreFailed() {
  if (fMemoryOnly) return;
  fMemoryOnly = true;
  Q_EMIT Changed();
}

TProxyPasswordKeeper* ProxyPasswordKeeper() {
  return KeeperInstance();
}

}  // namespace numora
