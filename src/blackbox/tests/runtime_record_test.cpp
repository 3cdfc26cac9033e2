#include <gtest/gtest.h>

#include "blackbox/runtime_record.h"

namespace pelk {
namespace {

TEST(RuntimeRecord, ReadsAValidRecordAndSkipsUnknownKeys) {
  auto r = parse_runtime(
      " {\"pid\": 4242, \"exe\": \"pelk\", \"main_beat_ms\": 1700000000000,"
      " \"ui_beat_ms\": 0, \"extra\": [1, {\"x\": null}]}\n\t ");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->pid, 4242u);
  EXPECT_EQ(r->exe, "pelk");
  EXPECT_EQ(r->main_beat_ms, 1700000000000u);
  EXPECT_EQ(r->ui_beat_ms, 0u);
}

TEST(RuntimeRecord, TakesTheLargestValuesOfEachType) {
  auto r = parse_runtime(
      R"({"pid":4294967295,"exe":"","main_beat_ms":18446744073709551615,"ui_beat_ms":1})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->pid, 4294967295u);
  EXPECT_EQ(r->main_beat_ms, 18446744073709551615u);
}

TEST(RuntimeRecord, RefusesEverythingThatIsNotExactlyARecord) {
  const char* bad[] = {
      "",
      "null",
      "[]",
      R"({"pid":1,"exe":"pelk","main_beat_ms":1})",                          // missing key
      R"({"pid":1,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2,"pid":3})",   // duplicate
      R"({"pid":"1","exe":"pelk","main_beat_ms":1,"ui_beat_ms":2})",         // wrong type
      R"({"pid":-1,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2})",          // negative
      R"({"pid":1.5,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2})",         // fraction
      R"({"pid":4294967296,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2})",  // > u32
      R"({"pid":1,"exe":"pelk","main_beat_ms":18446744073709551616,"ui_beat_ms":2})",  // > u64
      R"({"pid":1,"exe":7,"main_beat_ms":1,"ui_beat_ms":2})",
      R"({"pid":1,"exe":null,"main_beat_ms":1,"ui_beat_ms":2})",
      R"({"pid":1,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2} x)",  // trailing text
      R"({"pid":1,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2}{})",
      R"({"pid":1,"exe":"pelk","main_beat_ms":1,"ui_beat_ms":2)",                      // truncated
      "\xEF\xBB\xBF{\"pid\":1,\"exe\":\"pelk\",\"main_beat_ms\":1,\"ui_beat_ms\":2}",  // BOM
      "{\"pid\":1,\"exe\":\"pe\xFFlk\",\"main_beat_ms\":1,\"ui_beat_ms\":2}",          // not UTF-8
  };
  for (const char* text : bad) {
    EXPECT_FALSE(parse_runtime(text)) << text;
  }
}

}  // namespace
}  // namespace pelk
