/*
 * Turns a request path into the bytes and content type of an embedded file. serve_asset drives the
 * steps: resolve_asset_key decodes the path and picks the first candidate key that Assets::find
 * knows, brotli_expand unpacks that file, and content_type_for takes its type from the key, or
 * from the bytes when the extension is not listed. No state is kept between calls, and failure
 * travels as nullopt or a null pointer.
 */
#include "framework/assets.h"

#include <algorithm>
#include <array>
#include <utility>

#include <brotli/decode.h>

namespace pelk::framework {

const EmbeddedFile* Assets::find(std::string_view key) const {
  // The binary search needs files_ sorted by key under string_view's <; out of order, files that
  // are present could be missed. It lands on the first key not below the wanted one, so equality
  // is still checked.
  auto it = std::lower_bound(files_.begin(), files_.end(), key,
                             [](const EmbeddedFile& f, std::string_view k) { return f.key < k; });
  if (it == files_.end() || it->key != key) return nullptr;
  return &*it;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ends_with(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Text without control characters and with well-formed UTF-8 sequences.
bool is_utf8_text(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    // The top bits of the lead byte give the number of continuation bytes: 110 means one, 1110
    // two, 11110 three. A stray continuation byte such as 0x80 fits none of them and fails.
    if (c >= 0x80) {
      if ((c >> 5) == 0x6)
        extra = 1;
      else if ((c >> 4) == 0xE)
        extra = 2;
      else if ((c >> 3) == 0x1E)
        extra = 3;
      else
        return false;
    } else if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f') {
      return false;
    }
    // A sequence cut off by the end of the text fails here, before the loop below would read past
    // it.
    if (i + extra >= bytes.size() && extra > 0) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 0x2) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs two characters after the '%', so "100%" keeps its sign. The output is not
    // scanned again: "%2541" gives "%41", not "A".
    if (text[i] == '%' && i + 2 < text.size()) {
      const int hi = hex_value(text[i + 1]);
      const int lo = hex_value(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out.push_back(static_cast<char>(hi * 16 + lo));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::optional<std::string> resolve_asset_key(const Assets& assets, std::string_view path) {
  if (!path.empty() && path.back() == '/') path.remove_suffix(1);
  std::string decoded = percent_decode(path);
  if (!decoded.empty() && decoded.front() == '/') decoded.erase(0, 1);
  if (decoded.empty()) decoded = "index.html";

  // For "/docs/" the candidates are "/docs", "/docs.html", "/docs/index.html" and "/index.html".
  const std::array<std::string, 4> candidates = {"/" + decoded, "/" + decoded + ".html",
                                                 "/" + decoded + "/index.html", "/index.html"};
  for (const auto& key : candidates) {
    if (assets.find(key) != nullptr) return key;
  }
  return std::nullopt;
}

std::optional<std::string> brotli_expand(std::span<const unsigned char> compressed) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (state == nullptr) return std::nullopt;
  std::string out;
  std::size_t available_in = compressed.size();
  const std::uint8_t* next_in = compressed.data();
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  std::array<std::uint8_t, 1 << 16> buffer{};
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    std::size_t available_out = buffer.size();
    std::uint8_t* next_out = buffer.data();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out,
                                           &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Truncated input leaves the loop with NEEDS_MORE_INPUT and corrupt input with an error; both
  // drop the partial output.
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::string content_type_for(std::string_view key, std::string_view bytes) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kTypes = {{
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".html", "text/html"},
      {".svg", "image/svg+xml"},
      {".webp", "image/webp"},
      {".woff", "font/woff"},
      {".woff2", "font/woff2"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".txt", "text/plain"},
      {".png", "image/png"},
  }};
  for (const auto& [extension, type] : kTypes) {
    if (ends_with(key, extension)) return std::string(type);
  }
  return is_utf8_text(bytes) ? "text/plain" : "application/octet-stream";
}

std::optional<ServedAsset> serve_asset(const Assets& assets, std::string_view path) {
  auto key = resolve_asset_key(assets, path);
  if (!key) return std::nullopt;
  // Not null, since resolve_asset_key returns only keys that find knows.
  const EmbeddedFile* file = assets.find(*key);
  auto bytes = brotli_expand({file->data, file->size});
  if (!bytes) return std::nullopt;
  // Typed by the resolved key, so "/about" served from "/about.html" is text/html.
  std::string type = content_type_for(*key, *bytes);
  return ServedAsset{std::move(*key), std::move(*bytes), std::move(type)};
}

}  // namespace pelk::framework
