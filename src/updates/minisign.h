#pragma once
// Minisign signatures (libsodium's Ed25519 and BLAKE2b). The key and the
// signature arrive as base64 of the whole .pub and .minisig files.

#include <string>
#include <string_view>
#include <variant>

namespace pelk {

enum class MinisignFault {
  BadKey,        // the key is not a minisign public key
  BadSignature,  // the signature is not a minisign signature file
  OtherKey,      // made with a key of another id
  Forged,        // the signature does not match the bytes
  CommentForged  // the trusted comment is not the one that was signed
};

struct MinisignVerified {
  std::string trusted_comment;
};

// Accepts "Ed" (the bytes signed as they are) and "ED" (their BLAKE2b-512 signed).
std::variant<MinisignVerified, MinisignFault> verify_minisign(std::string_view bytes,
                                                              std::string_view signature_base64,
                                                              std::string_view key_base64);

}  // namespace pelk
