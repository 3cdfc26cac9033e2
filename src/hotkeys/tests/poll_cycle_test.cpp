/*
 * Tests the path from the bindings table to press and release events with a fake key source in
 * place of the keyboard. The first tests cover the combination state and the event text alone. The
 * PollCycle tests then change bindings or held keys between single cycles and compare the events
 * each cycle returns; state, keys and memory persist across the cycles of one test. The last test
 * runs the real loop against the clock to measure its pauses.
 */
#include <gtest/gtest.h>

#include <set>

#include "hotkeys/hotkey_bindings.h"
#include "hotkeys/poll_cycle.h"

namespace pelk {
namespace {

// Each step gives the keys and whether they are held, then the expected reports and the state left
// behind. Checking the state too catches an error that would only surface in a later step's
// reports.
TEST(UpdateComboState, ReportsOnlyChangesOfTheWholeCombination) {
  struct Step {
    std::vector<int> keys;
    bool down;
    std::vector<bool> reported;
    ComboState after;
  };
  // One state through every transition, each step from where the last left it.
  const Step steps[] = {
      {{32}, false, {}, {{32}, false}},                   // newly bound, not held
      {{32}, true, {true}, {{32}, true}},                 // pressed
      {{32}, true, {}, {{32}, true}},                     // held: nothing more
      {{32}, false, {false}, {{32}, false}},              // released
      {{32}, true, {true}, {{32}, true}},                 // pressed again
      {{86}, false, {false}, {{86}, false}},              // rebound while held, new one up
      {{86}, true, {true}, {{86}, true}},                 // the new one pressed
      {{17, 86}, true, {false, true}, {{17, 86}, true}},  // rebound, both held
      {{86, 17}, true, {false, true}, {{86, 17}, true}},  // order counts
      {{}, false, {false}, {{}, false}},                  // unbound while held
      {{}, false, {}, {{}, false}},                       // stays unbound
      {{32}, true, {true}, {{32}, true}},                 // bound again while held
  };
  ComboState state;
  int i = 0;
  for (const auto& step : steps) {
    EXPECT_EQ(update_combo_state(state, step.keys, step.down), step.reported) << "step " << i;
    EXPECT_EQ(state.keys, step.after.keys) << "step " << i;
    EXPECT_EQ(state.down, step.after.down) << "step " << i;
    ++i;
  }
}

// Compares exact text, so added spaces or a changed key order would fail.
TEST(HotkeyEventJson, IsCompactWithActionFirst) {
  EXPECT_EQ(hotkey_event_json({"ptt", true}), R"({"action":"ptt","pressed":true})");
  EXPECT_EQ(hotkey_event_json({"notReady", false}), R"({"action":"notReady","pressed":false})");
}

// Keys held right now, and every question asked of it in order.
class FakeKeys : public platform::KeyReader {
 public:
  // Without a state the lock check in is_down is skipped.
  explicit FakeKeys(HotkeyState* state = nullptr) : state_(state) {}
  // poll_cycle calls this once per cycle, so the count is the number of cycles run.
  void new_cycle() override { ++cycles; }
  bool is_down(int key) override {
    // Recorded before the answer, so keys found up are listed too.
    asked.push_back(key);
    // Asking for keys while the bindings lock is held would stall set_hotkey.
    if (state_ != nullptr) {
      EXPECT_TRUE(state_->lock.try_lock());
      state_->lock.unlock();
    }
    return held.count(key) > 0;
  }
  std::set<int> held;
  std::vector<int> asked;
  int cycles = 0;

 private:
  HotkeyState* state_;
};

using Events = std::vector<std::pair<std::string, bool>>;

// Turns events into pairs, which have the equality that the expectations need.
Events events_of(const CycleResult& result) {
  Events events;
  for (const auto& e : result.events) events.emplace_back(e.action, e.pressed);
  return events;
}

// Gives each test a fresh table, key source and memory. bind and unbind follow the same rule as
// set_hotkey_binding: change the table and bump the version under the lock. Without the bump,
// poll_cycle would go on using its old copy.
class PollCycle : public ::testing::Test {
 protected:
  Events cycle() { return events_of(poll_cycle(state, keys, memory)); }
  void bind(const std::string& action, std::vector<int> codes) {
    std::lock_guard lock(state.lock);
    state.bindings[action] = std::move(codes);
    ++state.version;
  }
  void unbind(const std::string& action) {
    std::lock_guard lock(state.lock);
    state.bindings.erase(action);
    ++state.version;
  }
  HotkeyState state;
  FakeKeys keys{&state};
  PollMemory memory;
};

TEST_F(PollCycle, HoldingABoundKeyGivesOnePressAndOneRelease) {
  bind("ptt", {32});
  // This cycle picks up the binding while the key is up, so the press below comes from the key
  // alone.
  EXPECT_EQ(cycle(), Events{});
  keys.held = {32};
  EXPECT_EQ(cycle(), (Events{{"ptt", true}}));
  EXPECT_EQ(cycle(), Events{});
  EXPECT_EQ(cycle(), Events{});
  keys.held = {};
  EXPECT_EQ(cycle(), (Events{{"ptt", false}}));
  EXPECT_EQ(cycle(), Events{});
}

// Only the listed keys are asked about, so holding 16 as well does not spoil 17 and 77. Once
// released, losing or keeping the other key reports nothing until both are down again.
TEST_F(PollCycle, ExtraHeldKeysDoNotMatterAndAnyMissingKeyReleases) {
  bind("mute", {17, 77});
  keys.held = {16, 17, 77};
  EXPECT_EQ(cycle(), (Events{{"mute", true}}));
  keys.held = {16, 77};
  EXPECT_EQ(cycle(), (Events{{"mute", false}}));
  keys.held = {77};
  EXPECT_EQ(cycle(), Events{});
  keys.held = {17, 77};
  EXPECT_EQ(cycle(), (Events{{"mute", true}}));
}

TEST_F(PollCycle, ActionsAreReportedInByteOrderOfTheirNames) {
  // Bound in exactly the reverse of the expected order, so events in binding order would fail.
  for (const char* action : {"whisper", "ready", "ptt", "notReady", "mute", "deafen", "command"}) {
    bind(action, {65});
  }
  keys.held = {65};
  EXPECT_EQ(cycle(), (Events{{"command", true},
                             {"deafen", true},
                             {"mute", true},
                             {"notReady", true},
                             {"ptt", true},
                             {"ready", true},
                             {"whisper", true}}));
}

TEST_F(PollCycle, KeysAreAskedInListOrderUpToTheFirstKeyThatIsUp) {
  bind("mute", {17, 16, 77});
  keys.held = {17};
  cycle();
  // 17 is down and 16 is up, which settles the answer; 77 is not asked about.
  EXPECT_EQ(keys.asked, (std::vector<int>{17, 16}));
  EXPECT_EQ(keys.cycles, 1);
}

TEST_F(PollCycle, RebindingWhileHeldReleasesTheOldCombinationFirst) {
  bind("ptt", {32});
  keys.held = {32};
  cycle();
  // Only 32 is held, so the new combination is up and the change gives a release without a press.
  bind("ptt", {86});
  EXPECT_EQ(cycle(), (Events{{"ptt", false}}));
  bind("ptt", {32});
  EXPECT_EQ(cycle(), (Events{{"ptt", true}}));
  // With both keys held, one cycle must report the release of the old combination and then the
  // press of the new one.
  keys.held = {32, 86};
  bind("ptt", {86});
  EXPECT_EQ(cycle(), (Events{{"ptt", false}, {"ptt", true}}));
}

TEST_F(PollCycle, RemovedBindingsReleaseAfterTheBoundOnes) {
  bind("ptt", {32});
  bind("mute", {77});
  keys.held = {32};
  cycle();
  unbind("ptt");
  keys.held = {32, 77};
  // The bound actions are walked first, so the press of "mute" precedes the release of "ptt". The
  // next cycle is empty because that release was already recorded in the kept state.
  EXPECT_EQ(cycle(), (Events{{"mute", true}, {"ptt", false}}));
  EXPECT_EQ(cycle(), Events{});
  // Bound again while held: a fresh press.
  bind("ptt", {32});
  EXPECT_EQ(cycle(), (Events{{"ptt", true}}));
}

// Unbinding reports a release only if the combination was down at the last poll.
TEST_F(PollCycle, RemovingABindingThatIsNotHeldReportsNothing) {
  bind("ptt", {32});
  cycle();
  unbind("ptt");
  EXPECT_EQ(cycle(), Events{});
}

// The thread copies the bindings only when their version moved: every write
// through set_hotkey_binding must reach the next cycle.
TEST_F(PollCycle, BindingsSetAndRemovedThroughSetHotkeyReachTheNextCycle) {
  keys.held = {77};
  // Copies the empty table first, so the binding set next can arrive only through a version
  // change.
  cycle();
  set_hotkey_binding(state, "mute", "KeyM");
  EXPECT_EQ(cycle(), (Events{{"mute", true}}));
  set_hotkey_binding(state, "mute", std::nullopt);
  EXPECT_EQ(cycle(), (Events{{"mute", false}}));
  set_hotkey_binding(state, "mute", "KeyM");
  EXPECT_EQ(cycle(), (Events{{"mute", true}}));
}

// Follows the table in both directions; key state plays no part, as nothing is held here.
TEST_F(PollCycle, TellsWhetherAnythingIsBoundForThePause) {
  EXPECT_FALSE(poll_cycle(state, keys, memory).any_bound);
  bind("ptt", {32});
  EXPECT_TRUE(poll_cycle(state, keys, memory).any_bound);
  unbind("ptt");
  EXPECT_FALSE(poll_cycle(state, keys, memory).any_bound);
}

// Counts cycles in half a second, first with an empty table and then with one binding. 500 / 50
// gives 10 cycles and 500 / 8 about 62.
TEST(RunPollCycles, PausesEightMillisecondsWhileBoundAndFiftyWhileEmpty) {
  HotkeyState state;
  FakeKeys keys;
  const auto cycles_in = [&](std::chrono::milliseconds span) {
    keys.cycles = 0;
    const auto end = std::chrono::steady_clock::now() + span;
    // The time is tested before each cycle, so a cycle begun just inside the span still counts and
    // its pause may run past the end.
    run_poll_cycles(
        state, keys, [](const HotkeyEvent&) {},
        [&] { return std::chrono::steady_clock::now() < end; });
    return keys.cycles;
  };
  const int empty = cycles_in(std::chrono::milliseconds(500));
  state.bindings["ptt"] = {32};
  ++state.version;
  const int bound = cycles_in(std::chrono::milliseconds(500));
  // About 10 and 62 cycles; loose bounds for a busy machine.
  EXPECT_GE(empty, 5);
  // Pauses last at least as long as asked, so a slow machine can only lower the counts. With 8 ms
  // pauses, starts from 0 to 496 ms make 63 at most.
  EXPECT_LE(empty, 11);
  EXPECT_GE(bound, 25);
  EXPECT_LE(bound, 63);
}

}  // namespace
}  // namespace pelk
