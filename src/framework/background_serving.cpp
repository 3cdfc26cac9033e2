/*
 * Runs serve_asset on the pool and posts each result through the event queue of relay_, so that
 * done runs on that object's thread.
 */
#include "framework/background_serving.h"

#include <QMetaObject>

#include <memory>
#include <utility>

namespace pelk::framework {

BackgroundServing::BackgroundServing(const Assets& assets, int threads) : assets_(assets) {
  pool_.setMaxThreadCount(threads);
}

BackgroundServing::~BackgroundServing() {
  pool_.waitForDone();
}

void BackgroundServing::serve(std::string path, QObject* receiver, Done done) {
  QPointer<QObject> target(receiver);
  pool_.start([this, path = std::move(path), target, done = std::move(done)] {
    auto served = std::make_shared<std::optional<ServedAsset>>(serve_asset(assets_, path));
    QMetaObject::invokeMethod(
        &relay_,
        [target, served, done] {
          // Tested just before the call, as the receiver may go while the answer is queued. The
          // shared pointer lets this const lambda move the result out.
          if (target) done(std::move(*served));
        },
        Qt::QueuedConnection);
  });
}

}  // namespace pelk::framework
