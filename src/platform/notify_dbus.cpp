// Notifications on Linux: the freedesktop notification service on the
// session bus.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "platform/platform.h"

namespace pelk::platform {
namespace {

// The service normally answers at once; a hung one must not hold the main
// thread for the bus's default 25 s.
constexpr int kCallTimeoutMs = 3000;

QString text(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace

bool notification_body_markup() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  const QDBusMessage call = QDBusMessage::createMethodCall(
      "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "GetCapabilities");
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  return reply.arguments().first().toStringList().contains("body-markup");
}

std::optional<std::string> show_notification(const std::string& product, const std::string& title,
                                             const std::string& body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return bus.lastError().message().toStdString();
  QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.Notifications",
                                                     "/org/freedesktop/Notifications",
                                                     "org.freedesktop.Notifications", "Notify");
  // app name, id to replace, icon, summary, body, actions, hints, expiry (-1: the service's
  // default)
  call << text(product) << 0u << QString() << text(title) << text(body) << QStringList()
       << QVariantMap() << -1;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) return reply.errorMessage().toStdString();
  return std::nullopt;
}

}  // namespace pelk::platform
