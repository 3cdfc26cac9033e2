#include "framework/scheme_handler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "framework/local_page.h"

namespace pelk::framework {
namespace {

// Enough to expand a start's files side by side.
constexpr int kServingThreads = 4;

}  // namespace

SchemeHandler::SchemeHandler(const Assets& assets, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), serving_(assets, kServingThreads) {}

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
  // The engine deletes a job it no longer wants (a page closed or navigated
  // away): the answer then comes to nothing.
  serving_.serve(url.path(QUrl::FullyEncoded).toStdString(), job,
                 [job](std::optional<ServedAsset> served) {
                   if (!served) {
                     job->fail(QWebEngineUrlRequestJob::UrlNotFound);
                     return;
                   }
                   auto* buffer = new QBuffer(job);
                   buffer->setData(QByteArray::fromStdString(served->bytes));
                   buffer->open(QIODevice::ReadOnly);
                   job->reply(QByteArray::fromStdString(served->content_type), buffer);
                 });
}

}  // namespace pelk::framework
