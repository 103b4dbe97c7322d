#include "mainwindow/dialogs/single_copy.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

#include "core/platform.h"
#include "display/command_slot.h"

namespace {
constexpr int kConnectWaitMs = 1000;
}

TUniqueInstance::TUniqueInstance(QObject* parent) : QObject(parent), server_(new QLocalServer(this)) {}

TUniqueInstance::~TUniqueInstance() { server_->close(); }

QString TUniqueInstance::ServerName() {
  // In the user's own runtime folder, which no other user can enter: nobody else can answer in
  // the first copy's place and learn the names handed over. The settings folder tells test
  // homes apart; the name stays short, as a socket's path must.
  QByteArray folder = QByteArray::fromStdString(SpecialFolder(TSpecialFolder::AppData));
  QByteArray digest = QCryptographicHash::hash(folder, QCryptographicHash::Sha1).toHex().left(16);
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QString name = "Vortanix-" + QString::fromLatin1(digest);
  return runtime.isEmpty() ? name : runtime + "/" + name;
}

bool TUniqueInstance::Claim(const std::vector<std::string>& parameters) {
  const QString name = ServerName();
  QLocalSocket probe;
  probe.connectToServer(name);
  if (probe.waitForConnected(kConnectWaitMs)) {
    QByteArray message;
    for (const std::string& p : parameters) message += QByteArray::fromStdString(p) + '\n';
    probe.write(message);
    probe.waitForBytesWritten(kConnectWaitMs);
    probe.disconnectFromServer();
    if (probe.state() != QLocalSocket::UnconnectedState) probe.waitForDisconnected(kConnectWaitMs);
    return false;
  }
  QLocalServer::removeServer(name);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // A copy that cannot listen still runs; it only cannot turn later copies away.
  if (server_->listen(name)) connect(server_, &QLocalServer::newConnection, this, Guarded(this, &TUniqueInstance::Accept));
  return true;
}

void TUniqueInstance::Accept() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    auto received = std::make_shared<QByteArray>();  // lives as long as the socket's handlers
    connect(socket, &QLocalSocket::readyRead, socket, Guarded([socket, received] { *received += socket->readAll(); }));
    connect(socket, &QLocalSocket::disconnected, this, Guarded([this, socket, received] {
      *received += socket->readAll();
      std::vector<std::string> parameters;
      for (const QByteArray& line : received->split('\n'))
        if (!line.isEmpty()) parameters.push_back(line.toStdString());
      socket->deleteLater();
      // Shown after the socket's own handling is done: the message box runs its own loop.
      QMetaObject::invokeMethod(
          this, Guarded([this, parameters] { emit OtherInstance(int(parameters.size()), parameters); }),
          Qt::QueuedConnection);
    }));
  }
}
