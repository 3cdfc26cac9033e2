#include "updates/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace pelk {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t kKeyIdBytes = 8;
constexpr std::string_view kUntrusted = "untrusted comment: ";
constexpr std::string_view kTrusted = "trusted comment: ";

std::optional<Bytes> from_base64(std::string_view text) {
  Bytes out(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), " \t\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::optional<std::vector<std::string_view>> file_lines(std::string_view base64, Bytes& storage,
                                                        std::size_t count) {
  auto decoded = from_base64(base64);
  if (!decoded) return std::nullopt;
  storage = std::move(*decoded);
  auto lines = lines_of({reinterpret_cast<const char*>(storage.data()), storage.size()});
  if (lines.size() < count || !lines[0].starts_with(kUntrusted)) return std::nullopt;
  return lines;
}

struct PublicKey {
  std::array<unsigned char, kKeyIdBytes> id;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key;
};

std::optional<PublicKey> read_key(std::string_view base64) {
  Bytes storage;
  const auto lines = file_lines(base64, storage, 2);
  if (!lines) return std::nullopt;
  const auto raw = from_base64((*lines)[1]);
  if (!raw || raw->size() != 2 + kKeyIdBytes + crypto_sign_PUBLICKEYBYTES || (*raw)[0] != 'E' ||
      (*raw)[1] != 'd') {
    return std::nullopt;
  }
  PublicKey key;
  std::copy_n(raw->begin() + 2, kKeyIdBytes, key.id.begin());
  std::copy_n(raw->begin() + 2 + kKeyIdBytes, key.key.size(), key.key.begin());
  return key;
}

struct SignatureFile {
  bool prehashed;
  std::array<unsigned char, kKeyIdBytes> key_id;
  std::array<unsigned char, crypto_sign_BYTES> signature;
  std::string trusted_comment;
  std::array<unsigned char, crypto_sign_BYTES> global_signature;
};

std::optional<SignatureFile> read_signature(std::string_view base64) {
  Bytes storage;
  const auto lines = file_lines(base64, storage, 4);
  if (!lines || !(*lines)[2].starts_with(kTrusted)) return std::nullopt;
  const auto raw = from_base64((*lines)[1]);
  const auto global = from_base64((*lines)[3]);
  if (!raw || raw->size() != 2 + kKeyIdBytes + crypto_sign_BYTES || (*raw)[0] != 'E' ||
      ((*raw)[1] != 'd' && (*raw)[1] != 'D') || !global || global->size() != crypto_sign_BYTES) {
    return std::nullopt;
  }
  SignatureFile file;
  file.prehashed = (*raw)[1] == 'D';
  std::copy_n(raw->begin() + 2, kKeyIdBytes, file.key_id.begin());
  std::copy_n(raw->begin() + 2 + kKeyIdBytes, crypto_sign_BYTES, file.signature.begin());
  file.trusted_comment = std::string((*lines)[2].substr(kTrusted.size()));
  std::copy(global->begin(), global->end(), file.global_signature.begin());
  return file;
}

bool ensure_sodium() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

std::variant<MinisignVerified, MinisignFault> verify_minisign(std::string_view bytes,
                                                              std::string_view signature_base64,
                                                              std::string_view key_base64) {
  if (!ensure_sodium()) return MinisignFault::BadKey;
  const auto key = read_key(key_base64);
  if (!key) return MinisignFault::BadKey;
  const auto signature = read_signature(signature_base64);
  if (!signature) return MinisignFault::BadSignature;
  if (signature->key_id != key->id) return MinisignFault::OtherKey;

  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  std::array<unsigned char, crypto_generichash_BYTES_MAX> digest;
  int verified;
  if (signature->prehashed) {
    crypto_generichash(digest.data(), digest.size(), data, bytes.size(), nullptr, 0);
    verified = crypto_sign_verify_detached(signature->signature.data(), digest.data(),
                                           digest.size(), key->key.data());
  } else {
    verified = crypto_sign_verify_detached(signature->signature.data(), data, bytes.size(),
                                           key->key.data());
  }
  if (verified != 0) return MinisignFault::Forged;

  // The trusted comment is signed together with the signature itself.
  Bytes global(signature->signature.begin(), signature->signature.end());
  global.insert(global.end(), signature->trusted_comment.begin(), signature->trusted_comment.end());
  if (crypto_sign_verify_detached(signature->global_signature.data(), global.data(), global.size(),
                                  key->key.data()) != 0) {
    return MinisignFault::CommentForged;
  }
  return MinisignVerified{signature->trusted_comment};
}

}  // namespace pelk
