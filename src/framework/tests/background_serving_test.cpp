/*
 * Checks that BackgroundServing hands its answers back through the event loop of the thread that
 * asked, and that they stop once the receiver or the serving object is gone. The fixture owns the
 * application object, and spin() turns its loop, since no callback can run until the loop does.
 * The tests therefore queue requests first, change what they want to change, and then spin or
 * process events to see what arrives.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asset_set.h"
#include "framework/background_serving.h"

namespace pelk::framework {
namespace {

using testing::AssetSet;

// The thread the answers come back to runs an event loop, as the engine's UI thread does.
class BackgroundServingTest : public ::testing::Test {
 protected:
  BackgroundServingTest() : app_(argc_, argv_) {}

  // Runs the loop until `until` holds; a hang gives up instead of blocking the suite.
  static void spin(const std::function<bool()>& until) {
    // A turn lasts 10 ms at most, so the condition is looked at again between turns. After 30
    // seconds spin() simply returns, so a test has to check for itself that the answer came.
    const QDeadlineTimer give_up(30000);
    while (!until() && !give_up.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }

 private:
  // QCoreApplication keeps referring to argc and argv for its whole life. They are declared before
  // app_ so that they are set up before it and destroyed after it.
  int argc_ = 1;
  char name_[5] = "test";
  char* argv_[1] = {name_};
  QCoreApplication app_;
};

// The thread is noted inside the callback, so the test can compare it with the one that asked.
struct Answer {
  std::optional<ServedAsset> served;
  QThread* thread;
};

TEST_F(BackgroundServingTest, AnswersEachPathExpandedOnTheThreadThatAsked) {
  const std::string script(200000, 'x');
  const AssetSet set({{"/index.html", "<!doctype html><title>main</title>"},
                      {"/assets/part.js", script},
                      {"/assets/part.css", "a{}"}});
  const auto assets = set.assets();
  BackgroundServing serving(assets, 2);
  QObject receiver;

  std::vector<std::pair<std::string, Answer>> answers;
  for (const char* path : {"/assets/part.js", "/assets/part.css", "/channels/1"}) {
    // The path is copied into the callback because the loop has moved on by the time it runs.
    serving.serve(path, &receiver, [&answers, path](std::optional<ServedAsset> served) {
      answers.push_back({path, {std::move(served), QThread::currentThread()}});
    });
  }
  EXPECT_TRUE(answers.empty()) << "an answer must come through the loop, never inside serve()";
  spin([&] { return answers.size() == 3; });

  ASSERT_EQ(answers.size(), 3u);
  const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> expected = {
      {"/assets/part.js", {"/assets/part.js", "text/javascript"}},
      {"/assets/part.css", {"/assets/part.css", "text/css"}},
      {"/channels/1", {"/index.html", "text/html"}},
  };
  for (const auto& [path, key_and_type] : expected) {
    // Answers may come in another order than the requests, so they are looked up by path.
    const auto found = std::find_if(answers.begin(), answers.end(),
                                    [&](const auto& answer) { return answer.first == path; });
    ASSERT_NE(found, answers.end()) << path;
    const Answer& answer = found->second;
    EXPECT_EQ(answer.thread, QThread::currentThread()) << path;
    ASSERT_TRUE(answer.served) << path;
    EXPECT_EQ(answer.served->key, key_and_type.first) << path;
    EXPECT_EQ(answer.served->content_type, key_and_type.second) << path;
  }
  // The loop above has already proved that this path was answered, so the search result is used
  // without a check.
  const auto& part = std::find_if(answers.begin(), answers.end(), [](const auto& answer) {
                       return answer.first == "/assets/part.js";
                     })->second;
  EXPECT_EQ(part.served->bytes, script);
}

TEST_F(BackgroundServingTest, AnswersNothingFoundWhenTheSetHasNoEntryPage) {
  // Two ways to have no entry page: one set lists it with data that does not expand, the other
  // does not list it. Both must still answer, with an empty result.
  const unsigned char garbage[] = {0xFF, 0x00, 0x12, 0x34};
  const EmbeddedFile files[] = {{"/index.html", garbage, sizeof garbage}};
  const Assets corrupt(files);
  const AssetSet empty(AssetSet::Files{{"/other.html", "x"}});
  const auto without_entry = empty.assets();

  for (const Assets* assets : {&corrupt, &without_entry}) {
    BackgroundServing serving(*assets, 1);
    QObject receiver;
    // The outer optional tells that the callback ran, the inner one whether a file was found.
    std::optional<std::optional<ServedAsset>> answer;
    serving.serve("/", &receiver, [&answer](std::optional<ServedAsset> served) {
      answer.emplace(std::move(served));
    });
    spin([&] { return answer.has_value(); });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
  }
}

TEST_F(BackgroundServingTest, DropsTheAnswerOfAReceiverDeletedBeforeItCame) {
  const AssetSet set(AssetSet::Files{{"/index.html", std::string(500000, 'y')}});
  const auto assets = set.assets();
  int delivered = 0;
  {
    BackgroundServing serving(assets, 1);
    auto receiver = std::make_unique<QObject>();
    auto kept = std::make_unique<QObject>();
    serving.serve("/", receiver.get(), [&delivered](auto) { ++delivered; });
    // The kept receiver adds 10 and the deleted one would add 1, so a total of 10 shows that the
    // kept answer alone arrived, and 11 would give the other away.
    serving.serve("/", kept.get(), [&delivered](auto) { delivered += 10; });
    // The loop has not turned since the requests were made, so neither answer can have been
    // delivered yet.
    receiver.reset();
    spin([&] { return delivered >= 10; });
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, 10);
}

TEST_F(BackgroundServingTest, EndingWhileExpandingDeliversNothingLater) {
  const AssetSet set(AssetSet::Files{{"/index.html", std::string(2000000, 'z')}});
  const auto assets = set.assets();
  QObject receiver;
  int delivered = 0;
  {
    BackgroundServing serving(assets, 1);
    // The block ends right after the four requests, so the serving object is destroyed before the
    // loop has turned once. An answer left in the queue would show up in the processEvents call
    // below.
    for (int i = 0; i < 4; ++i) serving.serve("/", &receiver, [&delivered](auto) { ++delivered; });
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(delivered, 0);
}

}  // namespace
}  // namespace pelk::framework
