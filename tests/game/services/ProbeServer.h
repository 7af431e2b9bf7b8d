#pragma once

#include "engine/support/LocalServers.h"

namespace Gorsefield::Testing {

// A connectivity-check endpoint that says online under "/up" and offline under "/down".
struct ProbeServer {
    ::Testing::LocalHttpServer server{[](httplib::Server& s) {
        s.Get("/up/generate_204",
              [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        s.Get("/down/generate_204",
              [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    }};
    std::string Url(const std::string& where) const { return server.Url(where); }
};

}  // namespace Gorsefield::Testing
