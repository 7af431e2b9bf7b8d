/*
 * Runs a small HTTP server that accepts the two analytics upload paths and files each post in one
 * list. The server's handlers run on its own threads while the test reads from another, so the
 * list is reached only under a lock. Readers get copies picked by path, or just the event names
 * taken out of the JSON bodies.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/support/LocalServers.h"

namespace Gorsefield::Testing {

// Stands in for both analytics services: keeps every request's path, query and JSON body,
// and answers `status` (503 plays an unreachable service).
struct CaptureServer {
    struct Capture {
        std::string path;
        std::string query;
        nlohmann::json body;
    };

    std::atomic<int> status{200};
    ::Testing::LocalHttpServer server{[this](httplib::Server& s) {
        const auto keep = [this](const httplib::Request& req, httplib::Response& res) {
            std::string query;
            // httplib keeps parameters sorted by key, so a request for ?b=2&a=1 is recorded as
            // "a=1&b=2".
            for (const auto& [k, v] : req.params)
                query += (query.empty() ? "" : "&") + k + "=" + v;
            {
                std::lock_guard lock(mutex);
                // With exceptions turned off, a body that isn't JSON is stored as a discarded
                // value instead of throwing inside the handler.
                captures.push_back(
                    {req.path, query, nlohmann::json::parse(req.body, nullptr, false)});
            }
            res.status = status;
        };
        s.Post("/mp/collect", keep);
        s.Post("/batch/", keep);
    }};

    std::vector<Capture> Take(const std::string& path) {
        std::lock_guard lock(mutex);
        std::vector<Capture> out;
        for (const Capture& c : captures)
            if (c.path == path) out.push_back(c);
        return out;
    }
    // Every event name that reached `path`, in order of arrival.
    std::vector<std::string> Names(const std::string& path) {
        std::vector<std::string> out;
        // The two services shape their bodies differently: "events" with a "name" here, "batch"
        // with an "event" there.
        const bool ga4 = path == "/mp/collect";
        for (const Capture& c : Take(path))
            for (const auto& e : c.body[ga4 ? "events" : "batch"])
                out.push_back(e[ga4 ? "name" : "event"].get<std::string>());
        return out;
    }

    std::mutex mutex;
    std::vector<Capture> captures;
};

}  // namespace Gorsefield::Testing
