/*
 * Turns batches of game events into HTTP reports for two analytics services. Settings or
 * constructor arguments supply the host and credentials, and Configured tells whether they are
 * complete. For GA4, Accept rejects or trims an event and Expired judges its age; Body repeats
 * neither check. BuildRequest wraps the JSON from Body in a POST, and the services differ in where
 * the credential goes: GA4 takes it in the query, PostHog inside the body.
 */
#include "game/services/AnalyticsServices.h"

#include <cctype>

#include "engine/net/UrlEncode.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Settings.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

namespace {

constexpr std::size_t kGa4MaxName = 40;
constexpr std::size_t kGa4MaxText = 100;
constexpr std::size_t kGa4MaxParams = 25;

bool Ga4Name(const std::string& name) {
    // The empty test must come before name[0] is read. The casts to unsigned char matter because
    // these character tests are undefined for the negative values a non-ASCII byte can give.
    if (name.empty() || name.size() > kGa4MaxName ||
        !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Cut at a character boundary: a split UTF-8 sequence would make the whole body invalid.
void CutUtf8(std::string& text, std::size_t maxChars) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted, so the limit is in code points, not
        // bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // Tested before counting, at the first byte of the first character too many. With maxChars
        // 2, the 4 bytes of "aéb" are cut at i = 3, leaving "aé"; a text of exactly 2 characters
        // stays whole.
        if (chars == maxChars) {
            text.resize(i);
            return;
        }
        ++chars;
    }
}

// Reports go as POSTs of JSON with the deployment's timeouts.
Engine::Net::HttpRequest JsonPost(std::string url, std::string body) {
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(std::move(url));
    request.method = Engine::Net::HttpMethod::Post;
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
    return request;
}

std::string Iso8601(long long ms) {
    return Engine::DateTime::FromUnixMilliseconds(ms, Engine::DateTimeKind::Utc).ToXmlString();
}

}  // namespace

Ga4Service::Ga4Service()
    : Ga4Service(Engine::Settings::GetOr("ga4_host", ""),
                 Engine::Settings::GetOr("ga4_measurement_id", ""),
                 Engine::Settings::GetOr("ga4_api_secret", "")) {}

Ga4Service::Ga4Service(std::string host, std::string measurementId, std::string apiSecret)
    : AnalyticsService("GA4", Limits{}),
      _host(std::move(host)),
      _measurementId(std::move(measurementId)),
      _apiSecret(std::move(apiSecret)) {}

bool Ga4Service::Configured() const {
    return !_host.empty() && !_measurementId.empty() && !_apiSecret.empty();
}

bool Ga4Service::Accept(AnalyticsEvent& event) const {
    if (!Ga4Name(event.name) || event.params.size() > kGa4MaxParams) return false;
    // Texts are cut in place, so a rejected event may already have some values shortened when a
    // later key fails.
    for (auto& [key, value] : event.params) {
        if (!Ga4Name(key)) return false;
        if (auto* text = std::get_if<std::string>(&value)) CutUtf8(*text, kGa4MaxText);
    }
    return true;
}

bool Ga4Service::Expired(const AnalyticsEvent& event, long long nowMs) const {
    constexpr long long kLongestAgeMs = 72LL * 3600 * 1000;
    // Strictly greater: an age of exactly 259,200,000 ms still passes, one millisecond more does
    // not.
    return nowMs - event.timeMs > kLongestAgeMs;
}

std::string Ga4Service::Body(const std::vector<AnalyticsEvent>& batch) const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // Milliseconds become microseconds: timeMs 1,700,000,000,000 is written as
    // 1,700,000,000,000,000.
    for (const AnalyticsEvent& e : batch)
        events.push_back({{"name", e.name},
                          {"params", ParamsToJson(e.params)},
                          {"timestamp_micros", e.timeMs * 1000}});
    const nlohmann::ordered_json body = {{"client_id", ClientId()}, {"events", std::move(events)}};
    // By default dump throws on invalid UTF-8; replace writes U+FFFD instead, so one bad text does
    // not cost the batch.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Engine::Net::HttpRequest Ga4Service::BuildRequest(const std::vector<AnalyticsEvent>& batch) const {
    // Both values are encoded because a & or + in them would change the meaning of the query.
    const std::string url = ServiceEndpoints::Join(_host, "https", "/mp/collect") +
                            "?measurement_id=" + Engine::Net::UrlEncode(_measurementId) +
                            "&api_secret=" + Engine::Net::UrlEncode(_apiSecret);
    return JsonPost(url, Body(batch));
}

PostHogService::PostHogService()
    : PostHogService(Engine::Settings::GetOr("posthog_host", ""),
                     Engine::Settings::GetOr("posthog_project_key", "")) {}

PostHogService::PostHogService(std::string host, std::string projectKey)
    : AnalyticsService("POSTHOG", Limits{.maxBatch = 100}),
      _host(std::move(host)),
      _projectKey(std::move(projectKey)) {}

bool PostHogService::Configured() const {
    return !_host.empty() && !_projectKey.empty();
}

std::string PostHogService::Body(const std::vector<AnalyticsEvent>& batch) const {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    // The client id is repeated in every event here, whereas GA4 names it once per body.
    for (const AnalyticsEvent& e : batch)
        events.push_back({{"event", e.name},
                          {"distinct_id", ClientId()},
                          {"properties", ParamsToJson(e.params)},
                          {"timestamp", Iso8601(e.timeMs)}});
    const nlohmann::ordered_json body = {{"api_key", _projectKey}, {"batch", std::move(events)}};
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Engine::Net::HttpRequest PostHogService::BuildRequest(
    const std::vector<AnalyticsEvent>& batch) const {
    return JsonPost(ServiceEndpoints::Join(_host, "https", "/batch/"), Body(batch));
}

}  // namespace Gorsefield
