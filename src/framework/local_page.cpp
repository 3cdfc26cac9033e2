#include "framework/local_page.h"

#include <QDesktopServices>

namespace pelk::framework {

bool is_local_origin(const QUrl& url) {
  return url.scheme() == QLatin1String(kLocalScheme) && url.host() == QLatin1String(kLocalHost) &&
         url.port() == -1;
}

LocalPage::LocalPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::featurePermissionRequested, this,
          [this](const QUrl& origin, Feature feature) {
            const bool allowed = feature == MediaAudioCapture && is_local_origin(origin);
            setFeaturePermission(origin, feature,
                                 allowed ? PermissionGrantedByUser : PermissionDeniedByUser);
          });
}

bool LocalPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool is_main_frame) {
  if (is_local_origin(url)) return true;
  const bool web = url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
  // The page refuses the link either way; form submissions and links inside subframes are refused
  // without opening the browser.
  if (web && is_main_frame && type == NavigationTypeLinkClicked) QDesktopServices::openUrl(url);
  return false;
}

QWebEnginePage* LocalPage::createWindow(WebWindowType) {
  return nullptr;
}

}  // namespace pelk::framework
