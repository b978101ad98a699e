// The desktop's secret store through QtKeychain, in the extras module.
#include <qt6keychain/keychain.h>

#include "app/extras/ExtrasParts.h"
#include "app/platform/SecretStore.h"

namespace numora {

namespace {

const QString kService = QStringLiteral("Numora Pro");

class TKeychainSecretStore : public TSecretStore {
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

std::unique_ptr<TSecretStore> MakeKeychainSecretStore() {
  return std::make_unique<TKeychainSecretStore>();
}

}  // namespace numora
