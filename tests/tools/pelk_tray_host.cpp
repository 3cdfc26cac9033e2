// A stand-in for the desktop's tray, for the desktop tests: it owns
// org.kde.StatusNotifierWatcher on the session bus it is given, says a tray host is there,
// and reads the item that registers the way a tray would, over the bus: its tooltip, and its
// menu through com.canonical.dbusmenu. Commands come on standard input, one a line, and each
// gets one JSON line in answer:
//   state        {"item": service or null, "tooltip": text, "menu": [{"label", "type"}, …]}
//   click LABEL  {"clicked": LABEL} once the menu item's "clicked" event is sent, or {"error"}
// It prints "ready" once the name is its own, so a test knows when the client may start.
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

class Watcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ host_registered)
  Q_PROPERTY(int ProtocolVersion READ protocol_version)

 public:
  QStringList items() const { return items_; }
  bool host_registered() const { return true; }
  int protocol_version() const { return 0; }

 public Q_SLOTS:
  void RegisterStatusNotifierItem(const QString& service) {
    items_.append(service);
    Q_EMIT StatusNotifierItemRegistered(service);
  }
  void RegisterStatusNotifierHost(const QString&) {}

 Q_SIGNALS:
  void StatusNotifierItemRegistered(const QString& service);
  void StatusNotifierItemUnregistered(const QString& service);
  void StatusNotifierHostRegistered();

 private:
  QStringList items_;
};

const QString kItemInterface = "org.kde.StatusNotifierItem";
const QString kItemPath = "/StatusNotifierItem";

QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& args) {
  auto message = QDBusMessage::createMethodCall(service, path, interface, method);
  message.setArguments(args);
  return QDBusConnection::sessionBus().call(message);
}

QVariant item_property(const QString& service, const QString& name) {
  const auto reply =
      call(service, kItemPath, "org.freedesktop.DBus.Properties", "Get", {kItemInterface, name});
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  return reply.arguments().first().value<QDBusVariant>().variant();
}

// The tooltip is (icon name, icon pixmaps a(iiay), title, text); trays show the title.
QString tooltip_title(const QString& service) {
  const auto value = item_property(service, "ToolTip");
  if (!value.canConvert<QDBusArgument>()) return {};
  const auto arg = value.value<QDBusArgument>();
  QString icon, title, text;
  arg.beginStructure();
  arg >> icon;
  arg.beginArray();
  while (!arg.atEnd()) {
    int width = 0, height = 0;
    QByteArray pixels;
    arg.beginStructure();
    arg >> width >> height >> pixels;
    arg.endStructure();
  }
  arg.endArray();
  arg >> title >> text;
  arg.endStructure();
  return title;
}

// One layout node (ia{sv}av): its children, depth first, with their ids.
void read_layout(const QDBusArgument& arg, QList<QPair<int, QJsonObject>>& out, bool root) {
  int id = 0;
  QVariantMap properties;
  arg.beginStructure();
  arg >> id >> properties;
  if (!root) {
    out.append({id, QJsonObject{{"label", properties.value("label").toString()},
                                {"type", properties.value("type", "standard").toString()}}});
  }
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant child;
    arg >> child;
    read_layout(child.variant().value<QDBusArgument>(), out, false);
  }
  arg.endArray();
  arg.endStructure();
}

QList<QPair<int, QJsonObject>> menu_of(const QString& service) {
  QList<QPair<int, QJsonObject>> items;
  const auto path = item_property(service, "Menu").value<QDBusObjectPath>().path();
  if (path.isEmpty()) return items;
  const auto reply =
      call(service, path, "com.canonical.dbusmenu", "GetLayout", {0, -1, QStringList{}});
  if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2)
    read_layout(reply.arguments().at(1).value<QDBusArgument>(), items, true);
  return items;
}

QJsonObject answer(const Watcher& watcher, const QString& line) {
  const QString service = watcher.items().isEmpty() ? QString() : watcher.items().last();
  if (line == "state") {
    if (service.isEmpty()) return {{"item", QJsonValue()}};
    QJsonArray menu;
    for (const auto& [id, item] : menu_of(service)) menu.append(item);
    return {{"item", service}, {"tooltip", tooltip_title(service)}, {"menu", menu}};
  }
  if (line.startsWith("click ")) {
    const QString label = line.mid(6);
    for (const auto& [id, item] : menu_of(service)) {
      if (item["label"].toString() != label) continue;
      const auto path = item_property(service, "Menu").value<QDBusObjectPath>().path();
      const auto reply = call(service, path, "com.canonical.dbusmenu", "Event",
                              {id, QString("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
      if (reply.type() == QDBusMessage::ErrorMessage) return {{"error", reply.errorMessage()}};
      return {{"clicked", label}};
    }
    return {{"error", "no menu item " + label}};
  }
  return {{"error", "unknown command " + line}};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  Watcher watcher;
  if (!bus.registerObject("/StatusNotifierWatcher", &watcher,
                          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                              QDBusConnection::ExportAllProperties) ||
      !bus.registerService("org.kde.StatusNotifierWatcher")) {
    std::fprintf(stderr, "tray stand-in: %s\n", qPrintable(bus.lastError().message()));
    return 1;
  }
  QSocketNotifier input(0, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
    // Lines that arrived together wait in the stream's buffer, not on the descriptor.
    do {
      std::string line;
      if (!std::getline(std::cin, line)) {
        app.quit();
        return;
      }
      const auto reply = QJsonDocument(answer(watcher, QString::fromStdString(line)));
      std::puts(reply.toJson(QJsonDocument::Compact).constData());
      std::fflush(stdout);
    } while (std::cin.rdbuf()->in_avail() > 0);
  });
  std::puts("ready");
  std::fflush(stdout);
  return app.exec();
}

#include "pelk_tray_host.moc"
