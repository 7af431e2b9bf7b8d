#pragma once

#include <string>
#include <string_view>

#include "game/services/FormEncoding.h"

namespace Gorsefield::OAuth1 {

// The app's registration and, once there is one, the player's token (RFC 5849).
struct Credentials {
    std::string consumerKey;
    std::string consumerSecret;
    std::string token;
    std::string tokenSecret;
};

// The HMAC-SHA1 signature of a request: `url` without its query, `parameters` the query and
// form fields together with the oauth_* ones.
std::string Signature(std::string_view method, std::string_view url,
                      const FormEncoding::Fields& parameters, const Credentials& credentials);

// The "Authorization" header of a signed request. `extra` holds oauth_callback or
// oauth_verifier when the step needs one; `fields` are the request's own query and form fields.
std::string Authorization(std::string_view method, std::string_view url,
                          const FormEncoding::Fields& fields, const FormEncoding::Fields& extra,
                          const Credentials& credentials, std::string_view nonce,
                          long long timestamp);

}  // namespace Gorsefield::OAuth1
