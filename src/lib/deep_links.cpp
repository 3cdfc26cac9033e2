/*
 * Carries a link from a command line to the page of the main window. A record kept as application
 * state holds the schemes and the last link; take_deep_link_args fills it and raises the event,
 * and the listener set by register_deep_links passes the payload to forward_deep_links.
 * Installation has to come first, since links are recognised against that record.
 */
#include "lib/deep_links.h"

#include <QCoreApplication>

#include "blackbox/recreate.h"
#include "lib/deep_links_rules.h"
#include "platform/platform.h"

namespace pelk {
namespace {

// The facility's record: its schemes and the link it last recognised.
struct DeepLinks {
  std::vector<std::string> schemes;
  std::vector<std::string> current;
};

std::vector<std::string> process_arguments() {
  std::vector<std::string> args;
  // Qt gives an empty list before its application object exists, and then no launch link is found.
  for (const QString& arg : QCoreApplication::arguments()) args.push_back(arg.toStdString());
  return args;
}

}  // namespace

void install_deep_links(framework::App& app, const nlohmann::json& settings) {
  auto links = std::make_shared<DeepLinks>();
  links->schemes = configured_link_schemes(settings);
  // Must come before the arguments are taken: take_deep_link_args looks the record up and returns
  // without it.
  app.manage(links);
  take_deep_link_args(app, process_arguments());
}

void take_deep_link_args(framework::App& app, const std::vector<std::string>& args) {
  auto links = app.find_state<DeepLinks>();
  if (!links) return;
  auto link = recognise_deep_link(args, links->schemes);
  if (!link) return;
  // Stored before the event goes out, so a listener that asks held_deep_links gets the new link.
  links->current = {std::move(*link)};
  app.raise(kNewDeepLinkEvent, deep_link_payload(links->current));
}

// Registration runs the system's helper programs; the main thread does not wait for them.
void register_deep_links(framework::App& app) {
  auto links = app.find_state<DeepLinks>();
  if (links && !platform::is_store_package()) {
    const auto& config = app.context().config;
    app.spawn(
        [schemes = links->schemes, identifier = config.identifier, name = config.product_name] {
          for (const auto& scheme : schemes) {
            // The first scheme that yields false ends the loop, and the ones after it are not
            // tried.
            if (!platform::register_url_scheme(scheme, identifier, name)) break;
          }
        });
  }
  app.listen(kNewDeepLinkEvent,
             [&app](const std::string& payload) { forward_deep_links(app, payload); });
}

std::vector<std::string> held_deep_links(framework::App& app) {
  auto links = app.find_state<DeepLinks>();
  return links ? links->current : std::vector<std::string>{};
}

void forward_deep_links(framework::App& app, const std::string& payload) {
  const auto texts = deep_link_texts(payload);
  // Checked before the window is shown, so a malformed payload leaves it alone; an empty array
  // still brings it forward.
  if (!texts) return;
  show_main_window(app);
  app.emit_to("main", "deep-link", *texts);
}

}  // namespace pelk
