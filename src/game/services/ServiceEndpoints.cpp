#include "game/services/ServiceEndpoints.h"

#include <charconv>

#include "engine/platform/Settings.h"

namespace Gorsefield::ServiceEndpoints {

namespace {

// A positive number of milliseconds from the settings, else the request's own default.
long Milliseconds(std::string_view key, long fallback) {
    const auto text = Engine::Settings::Get(key);
    if (!text) return fallback;
    long value = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    return ec == std::errc{} && end == text->data() + text->size() && value > 0 ? value : fallback;
}

}  // namespace

std::string Join(std::string_view host, std::string_view defaultScheme, std::string_view path) {
    if (host.empty()) return {};
    std::string url = host.find("://") == std::string_view::npos
                          ? std::string(defaultScheme) + "://" + std::string(host)
                          : std::string(host);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    return url + std::string(path);
}

std::string ProbeUrl() {
    return Join(Engine::Settings::GetOr("connectivity_probe_host", ""), "http", "/generate_204");
}

std::string ServerTimeUrl() {
    return Join(Engine::Settings::GetOr("server_time_host", ""), "https", "/date");
}

Engine::Net::HttpRequest Get(std::string url) {
    Engine::Net::HttpRequest request;
    request.url = std::move(url);
    request.connectTimeoutMs = Milliseconds("network_connect_timeout_ms", request.connectTimeoutMs);
    request.totalTimeoutMs = Milliseconds("network_timeout_ms", request.totalTimeoutMs);
    // The probe and the time are a few bytes; a portal's page or a flood is cut short.
    request.maxResponseBytes = 64 * 1024;
    return request;
}

}  // namespace Gorsefield::ServiceEndpoints
