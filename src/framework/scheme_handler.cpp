#include "framework/scheme_handler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "framework/local_page.h"

namespace pelk::framework {

SchemeHandler::SchemeHandler(const Assets& assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), assets_(assets) {}

void SchemeHandler::register_scheme() {
  QWebEngineUrlScheme scheme(kLocalScheme);
  // Host syntax gives the pages the stable origin app://localhost (local
  // storage survives restarts); a secure scheme allows audio worklets and
  // microphone capture; CORS lets the pages call the service.
  scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
  scheme.setDefaultPort(QWebEngineUrlScheme::PortUnspecified);
  scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled |
                  QWebEngineUrlScheme::LocalAccessAllowed);
  QWebEngineUrlScheme::registerScheme(scheme);
}

void SchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (url.host() != QLatin1String(kLocalHost)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto served = serve_asset(assets_, url.path(QUrl::FullyEncoded).toStdString());
  if (!served) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  auto* buffer = new QBuffer(job);
  buffer->setData(QByteArray::fromStdString(served->bytes));
  buffer->open(QIODevice::ReadOnly);
  job->reply(QByteArray::fromStdString(served->content_type), buffer);
}

}  // namespace pelk::framework
