#include "updates/https_get.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>
#include <mutex>

namespace pelk {
namespace {

struct Transfer {
  const HttpsRequest* request = nullptr;
  long status = 0;
  std::string status_text;
  std::optional<std::uint64_t> announced;
  std::string body;
  std::optional<HttpsFailure> failure;
};

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return out;
}

std::string size_text(std::uint64_t bytes) {
  return std::to_string(bytes) + " bytes";
}

HttpsFailure failure(std::string text) {
  return HttpsFailure{std::move(text), std::nullopt};
}

// Called for every header line of every response, redirects included.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // "HTTP/1.1 404 Not Found": a new response begins.
    const auto space = line.find(' ');
    t.status_text = space == std::string_view::npos ? "" : std::string(line.substr(space + 1));
    t.status = 0;
    std::from_chars(t.status_text.data(), t.status_text.data() + t.status_text.size(), t.status);
    t.announced.reset();
    return size * count;
  }
  if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    if (lower(line.substr(0, colon)) == "content-length") {
      std::string_view value = line.substr(colon + 1);
      while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
      std::uint64_t length = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
      if (error == std::errc{} && end == value.data() + value.size()) t.announced = length;
    }
    return size * count;
  }
  if (!line.empty() || t.status < 200 || (t.status >= 300 && t.status < 400)) return size * count;
  // The end of the headers of the answer itself.
  if (t.status >= 300) {
    t.failure = HttpsFailure{"the server answered " + t.status_text, t.status_text};
    return 0;
  }
  if (t.announced && *t.announced > t.request->max_bytes) {
    t.failure = failure("the server announced " + size_text(*t.announced) +
                        ", more than the limit of " + size_text(t.request->max_bytes));
    return 0;
  }
  return size * count;
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (length == 0) return 0;
  if (t.body.size() + length > t.request->max_bytes) {
    t.failure = failure("the body grew past the limit of " + size_text(t.request->max_bytes));
    return 0;
  }
  t.body.append(data, length);
  if (t.request->on_piece) t.request->on_piece(t.body.size(), t.announced);
  return length;
}

void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::variant<HttpsResponse, HttpsFailure> https_get(const HttpsRequest& request) {
  init_curl_once();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return failure("the HTTP client could not start");
  Transfer t;
  t.request = &request;
  const std::string accept = "Accept: " + request.accept;
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(nullptr, accept.c_str()), curl_slist_free_all);
  char error_text[CURL_ERROR_SIZE] = {};

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.ca_file) curl_easy_setopt(c, CURLOPT_CAINFO, request.ca_file->c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connect_limit.count()));
  // Less than a byte a second for the whole stall limit.
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.stall_limit.count()));
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error_text);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);

  const CURLcode code = curl_easy_perform(c);
  if (t.failure) return *t.failure;
  // A connection that ends before the announced length (TLS reports it as a
  // read error) is a short body, whatever the transport calls it; one the
  // limits cut off says so.
  if (code == CURLE_PARTIAL_FILE ||
      (code != CURLE_OK && code != CURLE_OPERATION_TIMEDOUT && t.announced &&
       t.body.size() < *t.announced && t.status >= 200)) {
    return failure(
        "the download ended early: " + std::to_string(t.body.size()) + " of " +
        (t.announced ? size_text(*t.announced) : std::string("an unknown number of bytes")) +
        " arrived");
  }
  if (code != CURLE_OK) {
    return failure("error sending request for url (" + request.url +
                   "): " + (error_text[0] != '\0' ? error_text : curl_easy_strerror(code)));
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status < 200 || status >= 300) {
    return HttpsFailure{"the server answered " + t.status_text, t.status_text};
  }
  return HttpsResponse{status, std::move(t.body)};
}

}  // namespace pelk
