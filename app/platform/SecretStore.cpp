#include "app/platform/SecretStore.h"

#include <qt6keychain/keychain.h>

#include "app/platform/RegionalSettings.h"
#include "core/settings/GenPref.h"

namespace numora {

namespace {

const QString kService = QStringLiteral("Numora Pro");
const QString kProxyPasswordKey = QStringLiteral("Proxy Password");

TSecretStoreFactory& Factory() {
  static TSecretStoreFactory factory;
  return factory;
}

TProxyPasswordKeeper*& KeeperInstance() {
  static TProxyPasswordKeeper* keeper = nullptr;
  return keeper;
}

class TDesktopSecretStore : public TSecretStore {
 public:
  void Read(const QString& key, TReadDone done) override {
    auto* job = new QKeychain::ReadPasswordJob(kService);
    Prepare(job, key);
    QObject::connect(job, &QKeychain::Job::finished, &fContext,
                     [done = std::move(done)](QKeychain::Job* j) {
                       auto* read = static_cast<QKeychain::ReadPasswordJob*>(j);
                       if (read->error() == QKeychain::EntryNotFound) return done(true, QString());
                       done(read->error() == QKeychain::NoError, read->textData());
                     });
    job->start();
  }

  void Write(const QString& key, const QString& secret, TWriteDone done) override {
    QKeychain::Job* job = nullptr;
    if (secret.isEmpty()) {
      job = new QKeychain::DeletePasswordJob(kService);
    } else {
      auto* write = new QKeychain::WritePasswordJob(kService);
      write->setTextData(secret);
      job = write;
    }
    Prepare(job, key);
    QObject::connect(
        job, &QKeychain::Job::finished, &fContext, [done = std::move(done)](QKeychain::Job* j) {
          done(j->error() == QKeychain::NoError || j->error() == QKeychain::EntryNotFound);
        });
    job->start();
  }

 private:
  static void Prepare(QKeychain::Job* job, const QString& key) {
    job->setKey(key);
    job->setAutoDelete(true);
    // The library's fallback writes the secret into a plain settings file.
    job->setInsecureFallback(false);
  }

  // Owns the connections: answers after the store is gone go nowhere.
  QObject fContext;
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
