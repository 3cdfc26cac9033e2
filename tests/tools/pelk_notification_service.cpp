// A stand-in for the desktop's notification service, for the desktop tests: it owns
// org.freedesktop.Notifications on the session bus it is given, says it reads markup in the
// body, and answers every notification with a new id without showing anything. It prints
// "ready" once the name is its own, so a test knows when the client may call it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace {

class NotificationService : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

 public Q_SLOTS:
  QStringList GetCapabilities() { return {"body-markup"}; }

  QString GetServerInformation(QString& vendor, QString& version, QString& spec_version) {
    vendor = "pelk tests";
    version = "1";
    spec_version = "1.2";
    return "pelk-notification-stand-in";
  }

  uint Notify(const QString&, uint replaces_id, const QString&, const QString&, const QString&,
              const QStringList&, const QVariantMap&, int) {
    return replaces_id != 0 ? replaces_id : ++last_id_;
  }

  void CloseNotification(uint) {}

 private:
  uint last_id_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  NotificationService service;
  if (!bus.registerObject("/org/freedesktop/Notifications", &service,
                          QDBusConnection::ExportAllSlots) ||
      !bus.registerService("org.freedesktop.Notifications")) {
    std::fprintf(stderr, "notification stand-in: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  return app.exec();
}

#include "pelk_notification_service.moc"
