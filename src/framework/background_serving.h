#pragma once
// Expands embedded files on worker threads of its own, so that the engine's UI
// thread (where requests for the local scheme arrive) only resolves and answers.

#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <optional>
#include <string>

#include "framework/assets.h"

namespace pelk::framework {

class BackgroundServing {
 public:
  using Done = std::function<void(std::optional<ServedAsset>)>;

  BackgroundServing(const Assets& assets, int threads);
  // Waits for the expansions under way; answers not yet delivered are dropped.
  ~BackgroundServing();

  // Serves `path` as serve_asset does and runs `done` with the result on the
  // thread this object was made on; nothing runs when `receiver` (an object of
  // that thread) is gone by then.
  void serve(std::string path, QObject* receiver, Done done);

 private:
  const Assets& assets_;
  // Takes the answers back to the making thread; outlives the pool's tasks.
  QObject relay_;
  QThreadPool pool_;
};

}  // namespace pelk::framework
