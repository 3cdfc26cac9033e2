/*
 * Remembers where windows were and puts them back through their configuration. The facility
 * creates one WindowStateKeeper and registers its restore, follow and keep_last_box as window
 * observers. All of them work on the boxes_ map, which is read from the file once at the start.
 * Moves and resizes start a timer, and when it fires, or when the application quits, the map is
 * refreshed from the open windows and written out.
 */
#include "framework/window_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "framework/window.h"
#include "framework/window_state_file.h"
#include "platform/platform.h"

namespace pelk::framework {
namespace {

namespace fs = std::filesystem;

// Moving or resizing sends a stream of events; the file is written once it settles.
constexpr int kSaveDelayMs = 400;
// This is 1 MiB. A longer file is read up to there, and JSON broken off in the middle yields no
// boxes.
constexpr std::streamsize kMaxFileBytes = 1 << 20;

// A missing file gives empty text, which is parsed as no boxes. The buffer starts at full size and
// is cut to the bytes really read.
std::string read_small_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text(static_cast<std::size_t>(kMaxFileBytes), '\0');
  in.read(text.data(), kMaxFileBytes);
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

// A crash while writing leaves the old file whole.
void write_file(const fs::path& path, const std::string& text) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  platform::replace_file_contents(path, text);
}

// The primary screen goes first because fit_saved_box centres a lost window on the first area.
// With no screens the list is empty, and positions are then kept as saved.
std::vector<ScreenArea> screen_areas() {
  std::vector<QScreen*> screens;
  if (QScreen* primary = QGuiApplication::primaryScreen()) screens.push_back(primary);
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen != QGuiApplication::primaryScreen()) screens.push_back(screen);
  }
  std::vector<ScreenArea> areas;
  for (QScreen* screen : screens) {
    const QRect r = screen->geometry();
    areas.push_back({r.x(), r.y(), r.width(), r.height()});
  }
  return areas;
}

// The application object is the parent, so the keeper lasts as long as the application and is
// deleted with it.
class WindowStateKeeper : public QObject {
 public:
  WindowStateKeeper(App& app, std::optional<fs::path> file, int flags, std::set<std::string> denied)
      : QObject(QCoreApplication::instance()),
        app_(app),
        file_(std::move(file)),
        flags_(flags),
        denied_(std::move(denied)) {
    if (file_) boxes_ = parse_window_boxes(read_small_file(*file_));
    // Boxes of denied labels are dropped at once, so the next write removes them from the file as
    // well.
    for (auto it = boxes_.begin(); it != boxes_.end();) {
      it = denied_.count(it->first) > 0 ? boxes_.erase(it) : std::next(it);
    }
    // Each new event restarts the wait, so a drag leads to one write 400 ms after its last event.
    save_timer_.setSingleShot(true);
    save_timer_.setInterval(kSaveDelayMs);
    QObject::connect(&save_timer_, &QTimer::timeout, this, [this] { save_all(); });
    // Catches a change whose timer has not fired yet.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                     [this] { save_all(); });
  }

  void restore(WindowConfig& config) const {
    if (denied_.count(config.label) > 0) return;
    const auto it = boxes_.find(config.label);
    if (it == boxes_.end()) return;
    // The saved box is fitted as a whole, even if the flags then let only a part of it into the
    // configuration.
    const SavedWindowBox box = fit_saved_box(it->second, config.min_width.value_or(0),
                                             config.min_height.value_or(0), screen_areas());
    if (flags_ & kStateSize) {
      config.width = box.width;
      config.height = box.height;
    }
    if (flags_ & kStatePosition) {
      config.x = box.x;
      config.y = box.y;
    }
    if (flags_ & kStateMaximized) config.maximized = box.maximized;
  }

  void follow(Window& window) {
    if (denied_.count(window.label()) == 0) window.installEventFilter(this);
  }

  // Writes at once instead of waiting for the timer. The box stays in the map, so later writes
  // still include it when the window is no longer among the app's windows.
  void keep_last_box(Window& window) {
    remember(window);
    write();
  }

 protected:
  // The filter just looks on: the base class lets the event go through to the window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::WindowStateChange) {
      save_timer_.start();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // A minimized window keeps the box it had before.
  void remember(Window& window) {
    if (denied_.count(window.label()) > 0 || window.isMinimized()) return;
    const bool maximized = window.isMaximized();
    // A maximized window is saved with the size it returns to, next to the flag. Otherwise this
    // pairs the frame's position with the size inside the frame, which is what move() and resize()
    // take in the Window constructor.
    const QRect normal = maximized ? window.normalGeometry() : QRect(window.pos(), window.size());
    boxes_[window.label()] = {normal.x(), normal.y(), normal.width(), normal.height(), maximized};
  }

  void save_all() {
    // Windows that are not open keep the boxes they had.
    for (Window* window : app_.windows()) remember(*window);
    write();
  }

  void write() const {
    // Without a file the boxes live in memory for this run.
    if (file_) write_file(*file_, serialize_window_boxes(boxes_));
  }

  App& app_;
  std::optional<fs::path> file_;
  int flags_;
  std::set<std::string> denied_;
  SavedWindowBoxes boxes_;
  QTimer save_timer_;
};

}  // namespace

Facility window_state_facility(const nlohmann::json& settings) {
  return {"window-state", settings, [settings](App& app) {
            // With no flags set nothing is restored, though boxes are still recorded and written.
            const int flags = settings.value("stateFlags", 0);
            std::set<std::string> denied;
            for (const auto& label : settings.value("denylist", nlohmann::json::array())) {
              if (label.is_string()) denied.insert(label.get<std::string>());
            }
            std::optional<fs::path> file;
            if (auto roaming = platform::roaming_app_data_dir()) {
              file = *roaming / app.context().config.identifier /
                     settings.value("filename", std::string(".window-state.json"));
            }
            // Not deleted here, since the application object owns it; the observers below hold the
            // bare pointer.
            auto* keeper = new WindowStateKeeper(app, std::move(file), flags, std::move(denied));
            app.observe_windows({[keeper](WindowConfig& config) { keeper->restore(config); },
                                 [keeper](Window& window) { keeper->follow(window); },
                                 [keeper](Window& window) { keeper->keep_last_box(window); }});
          }};
}

}  // namespace pelk::framework
