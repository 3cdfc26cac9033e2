/*
 * Packs a few in-memory files with brotli and checks how the asset functions find, expand and type
 * them. AssetSet plays the embedded table: it holds the keys and packed bytes and lends them out
 * as EmbeddedFile entries, which assets() wraps for resolve_asset_key and serve_asset. The entries
 * point into the set's own strings, so a test keeps the set in a local variable for as long as it
 * uses the Assets made from it.
 */
#include <gtest/gtest.h>

#include <brotli/encode.h>

#include <random>
#include <vector>

#include "framework/assets.h"

namespace pelk::framework {
namespace {

std::string compress(const std::string& input) {
  // The size goes in as the room available and comes back as the bytes written, which is why the
  // string is cut to it afterwards.
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size()) + 64;
  std::string out(size, '\0');
  EXPECT_TRUE(BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                                    input.size(),
                                    reinterpret_cast<const std::uint8_t*>(input.data()), &size,
                                    reinterpret_cast<std::uint8_t*>(out.data())));
  out.resize(size);
  return out;
}

std::string random_bytes(std::size_t n) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 gen(7);
  std::string bytes(n, '\0');
  for (auto& b : bytes) b = static_cast<char>(gen() & 0xFF);
  return bytes;
}

// A small set built the way the build tool builds it: sorted keys, brotli data.
class AssetSet {
 public:
  explicit AssetSet(std::vector<std::pair<std::string, std::string>> files) {
    std::sort(files.begin(), files.end());
    for (auto& [key, content] : files) {
      keys_.push_back(key);
      packed_.push_back(compress(content));
    }
    // Entries are made in a second pass, once both vectors have stopped growing. A growing vector
    // moves its strings, and a short string keeps its characters inside itself, so a pointer taken
    // earlier could be left dangling.
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      entries_.push_back(
          {keys_[i], reinterpret_cast<const unsigned char*>(packed_[i].data()), packed_[i].size()});
    }
  }
  Assets assets() const { return Assets(entries_); }
  std::size_t packed_size(std::size_t i) const { return packed_[i].size(); }

 private:
  std::vector<std::string> keys_;
  std::vector<std::string> packed_;
  std::vector<EmbeddedFile> entries_;
};

const std::string kPicture = random_bytes(50000);

AssetSet sample() {
  // The wasm entry states its length of 8 because it begins with a zero byte, where a plain
  // literal would end.
  return AssetSet({{"/index.html", "<!doctype html><title>main</title>"},
                   {"/admin.html", "<!doctype html><title>console</title>"},
                   {"/assets/main-Ck4BZwCW.js", "export const x = 1;"},
                   {"/avatars/berry.webp", kPicture},
                   {"/docs/index.html", "docs"},
                   {"/dfn/LICENSE-MIT", "Permission is hereby granted\n"},
                   {"/dfn/df_bg.wasm", std::string("\0asm\1\0\0\0", 8)},
                   {"/a b.txt", "spaced"}});
}

TEST(Assets, ResolvesPathsInTheFixedOrder) {
  const auto set = sample();
  const auto assets = set.assets();
  // A path may match as it stands, with .html added or as a folder holding index.html; what
  // matches nothing ends at /index.html. Escapes are decoded but dot segments are not resolved:
  // /%2e%2e%2fadmin.html becomes /../admin.html, which is no key, and so does not reach
  // /admin.html.
  const std::pair<const char*, const char*> cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/admin", "/admin.html"},
      {"/admin/", "/admin.html"},
      {"/docs", "/docs/index.html"},
      {"/assets/main-Ck4BZwCW.js", "/assets/main-Ck4BZwCW.js"},
      {"/a%20b.txt", "/a b.txt"},
      {"/channels/123/unknown", "/index.html"},
      {"/../../etc/passwd", "/index.html"},
      {"/%2e%2e%2fadmin.html", "/index.html"},
      {"/ADMIN.html", "/index.html"},
      {"/bad%zzescape", "/index.html"},
  };
  for (const auto& [path, key] : cases) {
    EXPECT_EQ(resolve_asset_key(assets, path), std::optional<std::string>(key)) << path;
  }
}

TEST(Assets, ServesFilesByteForByteWithTheirTypes) {
  const auto set = sample();
  const auto assets = set.assets();
  const auto picture = serve_asset(assets, "/avatars/berry.webp");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->bytes, kPicture);  // incompressible data survives the round trip
  EXPECT_EQ(picture->content_type, "image/webp");

  const std::pair<const char*, const char*> types[] = {
      {"/", "text/html"},
      {"/assets/main-Ck4BZwCW.js", "text/javascript"},
      {"/dfn/df_bg.wasm", "application/wasm"},
      {"/dfn/LICENSE-MIT", "text/plain"},
  };
  for (const auto& [path, type] : types) {
    const auto served = serve_asset(assets, path);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(served->content_type, type) << path;
  }
}

// Without a known extension, text that is whole UTF-8 counts as plain text. The byte D0 opens a
// two-byte character that never ends, so that file is typed as binary.
TEST(Assets, TypesFilesWithoutAKnownExtensionByContent) {
  EXPECT_EQ(content_type_for("/x.woff2", "wOF2"), "font/woff2");
  EXPECT_EQ(content_type_for("/dfn/DeepFilterNet3_onnx.model", std::string("\x1f\x8b\x08\0", 4)),
            "application/octet-stream");
  EXPECT_EQ(content_type_for("/LICENSE", "Лицензия\n"), "text/plain");
  EXPECT_EQ(content_type_for("/truncated", "\xD0"), "application/octet-stream");
}

// The key is found here, but its four bytes do not expand, and the result is empty instead of
// partial content.
TEST(Assets, CorruptDataIsNotServed) {
  const unsigned char garbage[] = {0xFF, 0x00, 0x12, 0x34};
  const EmbeddedFile files[] = {{"/index.html", garbage, sizeof garbage}};
  EXPECT_FALSE(serve_asset(Assets(files), "/"));
}

// Six escapes give six bytes, which are three two-byte letters. A percent sign without two hex
// digits after it stays as written.
TEST(Assets, PercentDecoding) {
  EXPECT_EQ(percent_decode("%D0%BF%D1%80%D0%B8"), "при");
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%4"), "%4");
  EXPECT_EQ(percent_decode("%41%42"), "AB");
}

}  // namespace
}  // namespace pelk::framework
