#pragma once
// The committed files made with Debian's minisign (0.11): key.pub and
// other.pub are two key pairs, release.bin the signed bytes, *.minisig its
// signatures (prehashed by default, -l for the legacy one, -t for the
// trusted comments; edited_comment.minisig is prehashed.minisig with its
// trusted comment changed by hand). Keys and signatures cross as base64 of
// the whole file, as the updater takes them.

#include <sodium.h>

#include <string>

#include "scratch_dir.h"

namespace pelk::testing {

inline std::string fixture(const std::string& name) {
  return read_file(std::string(PELK_UPDATE_FIXTURES) + "/" + name);
}

inline std::string base64_of(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating zero
  return out;
}

inline std::string fixture_base64(const std::string& name) {
  return base64_of(fixture(name));
}

}  // namespace pelk::testing
