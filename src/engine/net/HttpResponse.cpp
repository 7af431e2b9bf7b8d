/*
 * Gives HttpError values short names and looks up reply headers without regard to case.
 */
#include <algorithm>
#include <cctype>

#include "engine/net/HttpRequest.h"

namespace Engine::Net {

const char* ToString(HttpError error) {
    switch (error) {
        case HttpError::None:
            return "none";
        case HttpError::Connect:
            return "connect";
        case HttpError::Timeout:
            return "timeout";
        case HttpError::TooLarge:
            return "too-large";
        case HttpError::Tls:
            return "tls";
        case HttpError::Transfer:
            return "transfer";
        case HttpError::Cancelled:
            return "cancelled";
        case HttpError::Invalid:
            return "invalid";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "invalid";
}

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    const auto same = [name](const std::string& key) {
        // Both ranges are given with their ends, so lengths count too: "Content" does not match
        // "Content-Type".
        return std::equal(key.begin(), key.end(), name.begin(), name.end(), [](char a, char b) {
            // tolower is undefined for most negative values, which a plain char may hold, hence
            // the casts.
            return std::tolower(static_cast<unsigned char>(a)) ==
                   std::tolower(static_cast<unsigned char>(b));
        });
    };
    // Walking backwards makes the last of several equal names win.
    for (auto it = headers.rbegin(); it != headers.rend(); ++it)
        if (same(it->first)) return it->second;
    return std::nullopt;
}

}  // namespace Engine::Net
