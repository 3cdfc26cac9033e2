#include <gtest/gtest.h>

#include "updates/endpoints.h"

namespace pelk {
namespace {

using Endpoints = std::vector<std::string>;

const std::string kPath =
    "/api/client/updates/%7B%7Btarget%7D%7D-%7B%7Barch%7D%7D/%7B%7Bcurrent_version%7D%7D";

TEST(UpdateEndpoints, KeepOnlyHttpsBasesOnceEachInTheirOrder) {
  const std::pair<Endpoints, Endpoints> cases[] = {
      {{}, {}},
      {{"http://api.example", "HTTPS://api.example", "ftp://x"}, {}},
      {{"https://", "https:/", "  "}, {}},
      {{" https://api.example/ ", "https://api.example///", "\thttps://api.example\n"},
       {"https://api.example" + kPath}},
      {{"https://b.example", "http://a.example", "https://a.example:8443/v1/"},
       {"https://b.example" + kPath, "https://a.example:8443/v1" + kPath}},
      {{"https://bad host.example", "https://127.0.0.1:9"}, {"https://127.0.0.1:9" + kPath}},
  };
  for (const auto& [bases, expected] : cases) {
    EXPECT_EQ(update_endpoints(bases), expected) << ::testing::PrintToString(bases);
  }
}

TEST(UpdateEndpoints, FillPlaceholdersWrittenPlainlyOrEncoded) {
  EXPECT_EQ(fill_endpoint("https://a.example" + kPath, "linux", "x86_64", "0.22.1"),
            "https://a.example/api/client/updates/linux-x86_64/0.22.1");
  EXPECT_EQ(fill_endpoint("https://a.example/{{target}}/{{arch}}/{{current_version}}", "windows",
                          "x86_64", "0.22.1"),
            "https://a.example/windows/x86_64/0.22.1");
}

}  // namespace
}  // namespace pelk
