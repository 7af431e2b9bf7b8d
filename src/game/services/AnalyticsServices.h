#pragma once

#include <string>

#include "game/services/AnalyticsService.h"

namespace Gorsefield {

// Google Analytics 4 over its Measurement Protocol: POST <host>/mp/collect with the
// measurement id and the API secret in the query, {"client_id", "events": [{"name", "params",
// "timestamp_micros"}]}. The service answers 2xx even for an event it throws away, so the
// limits are kept here: names and keys of 1 to 40 letters, digits and underscores starting
// with a letter, at most 25 parameters, text values cut to 100 characters, and events older
// than 72 hours (kept offline that long) counted as dropped instead of sent.
class Ga4Service : public AnalyticsService {
public:
    // Deployment settings "ga4_host", "ga4_measurement_id", "ga4_api_secret".
    Ga4Service();
    Ga4Service(std::string host, std::string measurementId, std::string apiSecret);

    bool Configured() const override;

    // The JSON of a request, as BuildRequest sends it.
    std::string Body(const std::vector<AnalyticsEvent>& batch) const;
    bool Accept(AnalyticsEvent& event) const override;
    // The service takes events of the last 72 hours only.
    bool Expired(const AnalyticsEvent& event, long long nowMs) const override;

protected:
    Engine::Net::HttpRequest BuildRequest(const std::vector<AnalyticsEvent>& batch) const override;

private:
    std::string _host, _measurementId, _apiSecret;
};

// PostHog's capture API (self-hostable): POST <host>/batch/ with {"api_key", "batch":
// [{"event", "distinct_id", "properties", "timestamp"}]}.
class PostHogService : public AnalyticsService {
public:
    // Deployment settings "posthog_host" and "posthog_project_key".
    PostHogService();
    PostHogService(std::string host, std::string projectKey);

    bool Configured() const override;

    std::string Body(const std::vector<AnalyticsEvent>& batch) const;

protected:
    Engine::Net::HttpRequest BuildRequest(const std::vector<AnalyticsEvent>& batch) const override;

private:
    std::string _host, _projectKey;
};

}  // namespace Gorsefield
