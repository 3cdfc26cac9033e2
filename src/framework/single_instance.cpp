/*
 * Keeps one running copy per user by means of a local socket. The facility's setup first tries to
 * hand its command line to a listening copy and ends the process when that copy answers; otherwise
 * it starts a server itself. The exchange is one line of JSON with args and cwd, answered by "ok",
 * which receive reads on the server side and passes to the callback. stop_single_instance finds
 * the same server by its object name, closes it and returns a function that listens again.
 */
#include "framework/single_instance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/platform.h"

#include <cstdlib>

namespace pelk::framework {
namespace {

const QString kServerObject = QStringLiteral("pelk-single-instance");

// One copy per user: the user's own application-data folder names the socket.
QString server_name(const App& app) {
  const auto folder = platform::local_app_data_dir();
  const QByteArray key = QByteArray::fromStdString(folder ? folder->string() : "");
  const QString digest = QString::fromLatin1(
      QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
  return QString::fromStdString(app.context().config.identifier) + QStringLiteral("-") + digest;
}

// Hands the command line to a running copy; true when one took it.
bool hand_over(const QString& name) {
  QLocalSocket socket;
  socket.connectToServer(name);
  if (!socket.waitForConnected(1000)) return false;
  nlohmann::json message = {{"args", nlohmann::json::array()},
                            {"cwd", QDir::currentPath().toStdString()}};
  for (const QString& arg : QCoreApplication::arguments()) {
    message["args"].push_back(arg.toStdString());
  }
  // dump() escapes line breaks inside strings and adds none of its own, so the only newline is the
  // one that ends the message.
  socket.write(QByteArray::fromStdString(message.dump() + "\n"));
  if (!socket.waitForBytesWritten(2000)) return false;
  // A copy that accepts the connection but sends nothing for five seconds counts as absent, and
  // the caller goes on to start its own server.
  return socket.waitForReadyRead(5000) && socket.readAll().startsWith("ok");
}

void receive(App& app, QLocalSocket* socket, const SecondInstanceCallback& callback) {
  // The message may arrive in pieces, so the buffer lives across readyRead calls.
  auto buffer = std::make_shared<QByteArray>();
  QObject::connect(socket, &QLocalSocket::readyRead, socket, [&app, socket, buffer, callback] {
    buffer->append(socket->readAll());
    if (!buffer->contains('\n')) {
      // Without a newline the buffer would grow with the input; past 1 MiB the connection is
      // dropped.
      if (buffer->size() > (1 << 20)) socket->abort();
      return;
    }
    const auto message =
        nlohmann::json::parse(buffer->left(buffer->indexOf('\n')).toStdString(), nullptr, false);
    // Answered before the callback runs, so a slow callback does not use up the sender's wait.
    socket->write("ok\n");
    socket->flush();
    socket->disconnectFromServer();
    if (!message.is_object() || !message.contains("args") || !message["args"].is_array()) return;
    std::vector<std::string> args;
    for (const auto& arg : message["args"]) {
      if (arg.is_string()) args.push_back(arg.get<std::string>());
    }
    // Anyone of this user may write to the socket: a field of the wrong type
    // is passed over, never thrown out of this slot (that would end the client).
    const auto cwd = message.find("cwd");
    callback(app, args, cwd != message.end() && cwd->is_string() ? cwd->get<std::string>() : "");
  });
  QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
}

}  // namespace

Facility single_instance(SecondInstanceCallback on_second_instance,
                         std::function<void()> handed_over) {
  return {"single-instance", nlohmann::json::object(), [on_second_instance, handed_over](App& app) {
            const QString name = server_name(app);
            if (hand_over(name)) {
              if (handed_over) handed_over();
              // _Exit skips destructors and exit handlers, so whatever must still happen in this
              // process belongs in handed_over.
              std::_Exit(0);
            }
            auto* server = new QLocalServer(QCoreApplication::instance());
            server->setObjectName(kServerObject);
            // Has to be set before listen to take effect.
            server->setSocketOptions(QLocalServer::UserAccessOption);
            if (!server->listen(name)) {
              // A copy that crashed left its socket behind.
              QLocalServer::removeServer(name);
              server->listen(name);
            }
            QObject::connect(server, &QLocalServer::newConnection, server,
                             [&app, server, on_second_instance] {
                               while (QLocalSocket* socket = server->nextPendingConnection()) {
                                 receive(app, socket, on_second_instance);
                               }
                             });
          }};
}

std::function<void()> stop_single_instance() {
  auto* server = QCoreApplication::instance()->findChild<QLocalServer*>(kServerObject);
  if (server == nullptr || !server->isListening()) return [] {};
  // Read before close(), which clears it.
  const QString name = server->serverName();
  server->close();
  // The same server object listens again, so its newConnection handler still applies. The
  // application object owns the server and has to be alive when this runs.
  return [server, name] {
    QLocalServer::removeServer(name);
    server->listen(name);
  };
}

}  // namespace pelk::framework
