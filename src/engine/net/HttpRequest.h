#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine::Net {

enum class HttpMethod : std::uint8_t { Get, Post, Put, Delete };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request with every default it needs: no request may hang a screen, so both timeouts
// are always set, and a reply may not grow without bound.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::string body;
    long connectTimeoutMs = 5'000;
    long totalTimeoutMs = 15'000;
    std::size_t maxResponseBytes = 4 * 1024 * 1024;
};

enum class HttpError : std::uint8_t {
    None,       // a reply arrived (any status)
    Connect,    // refused, unreachable or the host not found
    Timeout,    // a timeout ran out
    TooLarge,   // the reply passed maxResponseBytes
    Tls,        // the certificate or the handshake failed
    Transfer,   // cut off or malformed on the way
    Cancelled,  // its handle went away first
    Invalid,    // the request could not be set up
};

const char* ToString(HttpError error);

struct HttpResponse {
    HttpError error = HttpError::None;
    long status = 0;  // 0 when no reply arrived
    HttpHeaders headers;
    std::string body;
    std::string errorText;  // curl's words when error is not None

    // A reply arrived and its status is a success in the game's sense (200 to 298).
    bool Succeeded() const { return error == HttpError::None && status >= 200 && status <= 298; }
    // The last header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace Engine::Net
