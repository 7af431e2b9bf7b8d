#include "game/services/OAuth1.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>

namespace Gorsefield::OAuth1 {

std::string Signature(std::string_view method, std::string_view url,
                      const FormEncoding::Fields& parameters, const Credentials& credentials) {
    FormEncoding::Fields encoded;
    for (const auto& [name, value] : parameters)
        encoded.emplace_back(FormEncoding::Percent(name), FormEncoding::Percent(value));
    std::sort(encoded.begin(), encoded.end());
    std::string joined;
    for (const auto& [name, value] : encoded) {
        if (!joined.empty()) joined += '&';
        joined += name + "=" + value;
    }
    const std::string base = std::string(method) + "&" + FormEncoding::Percent(url) + "&" +
                             FormEncoding::Percent(joined);
    const std::string key = FormEncoding::Percent(credentials.consumerSecret) + "&" +
                            FormEncoding::Percent(credentials.tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(base.data()), base.size(), digest, &length);
    unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(text, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(written));
}

std::string Authorization(std::string_view method, std::string_view url,
                          const FormEncoding::Fields& fields, const FormEncoding::Fields& extra,
                          const Credentials& credentials, std::string_view nonce,
                          long long timestamp) {
    FormEncoding::Fields oauth = {{"oauth_consumer_key", credentials.consumerKey},
                                  {"oauth_nonce", std::string(nonce)},
                                  {"oauth_signature_method", "HMAC-SHA1"},
                                  {"oauth_timestamp", std::to_string(timestamp)},
                                  {"oauth_version", "1.0"}};
    if (!credentials.token.empty()) oauth.emplace_back("oauth_token", credentials.token);
    oauth.insert(oauth.end(), extra.begin(), extra.end());
    FormEncoding::Fields all = oauth;
    all.insert(all.end(), fields.begin(), fields.end());
    oauth.emplace_back("oauth_signature", Signature(method, url, all, credentials));
    std::string header = "OAuth ";
    for (std::size_t i = 0; i < oauth.size(); ++i) {
        if (i > 0) header += ", ";
        header += FormEncoding::Percent(oauth[i].first) + "=\"" +
                  FormEncoding::Percent(oauth[i].second) + "\"";
    }
    return header;
}

}  // namespace Gorsefield::OAuth1
