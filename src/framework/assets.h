#pragma once
// The front end carried inside the executable: brotli-compressed files keyed by
// their URL path ("/index.html", "/assets/main-<hash>.js").

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pelk::framework {

struct EmbeddedFile {
  std::string_view key;
  const unsigned char* data;
  std::size_t size;
};

// A set of files sorted by key, as the build tool writes it.
class Assets {
 public:
  explicit Assets(std::span<const EmbeddedFile> sorted_files) : files_(sorted_files) {}
  const EmbeddedFile* find(std::string_view key) const;
  std::span<const EmbeddedFile> files() const { return files_; }

 private:
  std::span<const EmbeddedFile> files_;
};

struct ServedAsset {
  std::string key;
  std::string bytes;
  std::string content_type;
};

// Percent-escapes decoded; malformed escapes stay as they are.
std::string percent_decode(std::string_view text);

// The key a requested path resolves to: the path itself, then with ".html",
// then with "/index.html", and last "/index.html".
std::optional<std::string> resolve_asset_key(const Assets& assets, std::string_view path);

std::optional<std::string> brotli_expand(std::span<const unsigned char> compressed);

std::string content_type_for(std::string_view key, std::string_view bytes);

// Resolves, expands and types a request path; empty only when even the entry page is missing.
std::optional<ServedAsset> serve_asset(const Assets& assets, std::string_view path);

}  // namespace pelk::framework
