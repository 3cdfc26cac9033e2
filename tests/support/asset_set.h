#pragma once
// A small embedded set built the way the build tool builds it: sorted keys,
// brotli data.

#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/assets.h"

namespace pelk::testing {

inline std::string brotli_compress(const std::string& input) {
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size()) + 64;
  std::string out(size, '\0');
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                    input.size(),
                                    reinterpret_cast<const std::uint8_t*>(input.data()), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

class AssetSet {
 public:
  // Path and content of each file.
  using Files = std::vector<std::pair<std::string, std::string>>;

  explicit AssetSet(Files files) {
    std::sort(files.begin(), files.end());
    for (auto& [key, content] : files) {
      keys_.push_back(key);
      packed_.push_back(brotli_compress(content));
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      entries_.push_back(
          {keys_[i], reinterpret_cast<const unsigned char*>(packed_[i].data()), packed_[i].size()});
    }
  }
  AssetSet(const AssetSet&) = delete;
  AssetSet& operator=(const AssetSet&) = delete;

  framework::Assets assets() const { return framework::Assets(entries_); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> packed_;
  std::vector<framework::EmbeddedFile> entries_;
};

}  // namespace pelk::testing
