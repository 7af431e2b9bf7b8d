/*
 * Lets tests watch an upload that travels in chunks, and break it at a chosen chunk. Every POST
 * enters through Post, which finds the user and then either stores a plain body, opens a session,
 * or passes a request with an upload_id to Continue. Sessions collect bytes until a finalize moves
 * them into the object map, which the test reads through Object. Requests run on the server's
 * threads while the test reads from its own, so the maps are guarded by one mutex and the counters
 * are atomic.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "game/services/support/AuthEmulator.h"

namespace Gorsefield::Testing {

// A local store speaking the v0 protocol with resumable uploads: "start" opens a session and
// answers its address in X-Goog-Upload-URL; "upload" appends a chunk at X-Goog-Upload-Offset;
// "upload, finalize" makes the object; "cancel" drops the session. Only a finalized upload
// becomes an object. Plain uploads (the profile) are kept too; downloads find nothing. Every
// request's id token is checked with the emulator, and a user reaches only "users/<uid>/".
class ReplayStorageServer {
public:
    explicit ReplayStorageServer(const AuthEmulator& auth) : auth_(auth) {
        server_.Post(R"(/v0/b/([^/]+)/o)", [this](const httplib::Request& req,
                                                  httplib::Response& res) { Post(req, res); });
        server_.Get(R"(/v0/b/([^/]+)/o/(.+))",
                    [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // Binding happens before the thread starts, so the port is known to UrlPrefix once the
        // constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the accept loop, so the destructor's stop() has a running loop to end and
        // join() can return.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~ReplayStorageServer() {
        server_.stop();
        thread_.join();
    }
    ReplayStorageServer(const ReplayStorageServer&) = delete;
    ReplayStorageServer& operator=(const ReplayStorageServer&) = delete;

    std::string UrlPrefix() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v0/b/"; }

    std::optional<std::string> Object(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = objects_.find(path);
        return it == objects_.end() ? std::nullopt : std::optional(it->second);
    }
    std::size_t OpenSessions() const {
        std::lock_guard lock(mutex_);
        return sessions_.size();
    }
    // Counts chunks that arrived at the right offset, including a refused one and the finalizing
    // one.
    int Chunks() const { return chunks_; }
    int Cancels() const { return cancels_; }
    // The chunk with this number (counted over every session, from 1) is refused once.
    void RefuseChunk(int number) { refuse_ = number; }

private:
    struct Session {
        std::string path;
        std::string uid;
        std::string bytes;
    };

    // Gives an empty string when the header lacks the "Firebase " prefix, without asking the
    // emulator, and also when the emulator does not know the token.
    std::string UserOf(const httplib::Request& req) const {
        const std::string header = req.get_header_value("Authorization");
        const std::string prefix = "Firebase ";
        return header.rfind(prefix, 0) == 0 ? auth_.UserOf(header.substr(prefix.size())) : "";
    }

    void Post(const httplib::Request& req, httplib::Response& res) {
        // The token is checked before the mutex is taken, because it costs an HTTP round trip to
        // the emulator.
        const std::string uid = UserOf(req);
        if (req.has_param("upload_id")) return Continue(req, res, uid);
        const std::string path = req.get_param_value("name");
        // The closing slash matters: without it, user "ab" would also match "users/abc/".
        if (uid.empty() || path.rfind("users/" + uid + "/", 0) != 0) {
            res.status = 403;
            return;
        }
        std::lock_guard lock(mutex_);
        if (req.get_param_value("uploadType") != "resumable") {
            objects_[path] = req.body;
            res.set_content(nlohmann::json({{"name", path}}).dump(), "application/json");
            return;
        }
        if (req.get_header_value("X-Goog-Upload-Command") != "start") {
            res.status = 400;
            return;
        }
        // Ids count up from "1" and are not reused, so the address of a finished or cancelled
        // session finds nothing and gets 404.
        const std::string id = std::to_string(++lastSession_);
        sessions_[id] = {path, uid, {}};
        // The address leads back to the same route; its upload_id is what sends later requests to
        // Continue.
        res.set_header("X-Goog-Upload-URL", UrlPrefix() + std::string(req.matches[1]) +
                                                "/o?name=" + path + "&upload_id=" + id +
                                                "&upload_protocol=resumable");
        res.set_header("X-Goog-Upload-Status", "active");
    }

    void Continue(const httplib::Request& req, httplib::Response& res, const std::string& uid) {
        std::lock_guard lock(mutex_);
        const auto it = sessions_.find(req.get_param_value("upload_id"));
        if (it == sessions_.end()) {
            res.status = 404;
            return;
        }
        // A session answers only to the user who opened it, even for a cancel.
        if (uid.empty() || uid != it->second.uid) {
            res.status = 403;
            return;
        }
        const std::string command = req.get_header_value("X-Goog-Upload-Command");
        if (command == "cancel") {
            ++cancels_;
            sessions_.erase(it);
            res.set_header("X-Goog-Upload-Status", "cancelled");
            return;
        }
        const std::string offset = req.get_header_value("X-Goog-Upload-Offset");
        // Compared as text with the bytes held so far: after chunks of 4 and 6 bytes the next
        // offset must be "10". A missing header is refused too, even for the first chunk.
        if (offset != std::to_string(it->second.bytes.size())) {
            res.status = 400;
            return;
        }
        // The count rises before the comparison, and nothing is appended on refusal. With
        // RefuseChunk(2), the second chunk gets 503; its retry carries the same offset, counts as
        // 3 and passes.
        if (++chunks_ == refuse_) {
            res.status = 503;
            return;
        }
        it->second.bytes += req.body;
        if (command == "upload, finalize") {
            objects_[it->second.path] = std::move(it->second.bytes);
            res.set_content(nlohmann::json({{"name", it->second.path}}).dump(), "application/json");
            res.set_header("X-Goog-Upload-Status", "final");
            // Erased last, since the reply above still reads the session's path.
            sessions_.erase(it);
            return;
        }
        if (command != "upload") res.status = 400;
        res.set_header("X-Goog-Upload-Status", "active");
    }

    const AuthEmulator& auth_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> objects_;
    std::map<std::string, Session> sessions_;
    int lastSession_ = 0;
    std::atomic<int> chunks_{0};
    std::atomic<int> cancels_{0};
    // The count starts at 1 for the first chunk, so -1 matches none.
    std::atomic<int> refuse_{-1};
};

}  // namespace Gorsefield::Testing
