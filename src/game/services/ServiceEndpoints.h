#pragma once

#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace Gorsefield {

// Where the online services live and how long they may take, from the deployment settings:
// "connectivity_probe_host", "server_time_host", "network_connect_timeout_ms" and
// "network_timeout_ms". A host without a scheme gets the one its service speaks (the probe
// plain HTTP, the backend HTTPS); a host with one ("http://127.0.0.1:5001/demo/us-central1")
// is taken as it is, which is how tests and the emulators point the game elsewhere.
namespace ServiceEndpoints {

std::string ProbeUrl();
std::string ServerTimeUrl();
// A GET of `url` carrying the configured timeouts.
Engine::Net::HttpRequest Get(std::string url);
// `host` joined with `path`; empty when `host` is empty.
std::string Join(std::string_view host, std::string_view defaultScheme, std::string_view path);

}  // namespace ServiceEndpoints

}  // namespace Gorsefield
