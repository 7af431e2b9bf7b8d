/*
 * Stands in for the cloud store with whole-object uploads and downloads, and can spoil the
 * downloads on request. A request first passes Allowed, which asks the emulator for the token's
 * user; only then does the handler lock the mutex and touch the objects. Tests seed and inspect
 * the same map through Put and Object, and pick a fault with SetFault. Stop and Start replace the
 * HTTP server but keep port, objects, fault and counters, so a test can take the store offline and
 * bring it back at the same address.
 */
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/support/LocalServers.h"
#include "game/services/support/AuthEmulator.h"

namespace Gorsefield::Testing {

// What the store does wrong on purpose, to every download until told otherwise.
enum class StorageFault {
    None,
    ServerError,
    NotFound,
    Timeout,
    Truncated,
    Oversize,
    Corrupt,
    Foreign
};

// A local server speaking the cloud store's v0 protocol: uploads ("POST /v0/b/<bucket>/o
// ?name=<path>") and downloads ("GET /v0/b/<bucket>/o/<path>?alt=media"). Each request's id
// token ("Authorization: Firebase <token>") is checked by asking the authentication emulator
// who it belongs to, and a user may reach only their own "users/<uid>/" folder.
class StorageProtocolServer {
public:
    explicit StorageProtocolServer(const AuthEmulator& auth) : auth_(auth) { Start(); }
    ~StorageProtocolServer() { Stop(); }
    StorageProtocolServer(const StorageProtocolServer&) = delete;
    StorageProtocolServer& operator=(const StorageProtocolServer&) = delete;

    // Stops listening, as a store that went away (its objects kept for its return).
    void Stop() {
        if (!server_) return;
        server_->stop();
        // The thread works through server_, so it must have ended before the pointer is reset.
        thread_.join();
        server_.reset();
    }
    // Listens again, on the same port once it had one.
    void Start() {
        if (server_) return;
        server_ = std::make_unique<httplib::Server>();
        server_->Post(R"(/v0/b/([^/]+)/o)", [this](const httplib::Request& req,
                                                   httplib::Response& res) { Upload(req, res); });
        server_->Get(
            R"(/v0/b/([^/]+)/o/(.+))",
            [this](const httplib::Request& req, httplib::Response& res) { Download(req, res); });
        // One request per connection, so no idle client connection lingers when the server is
        // stopped.
        server_->set_keep_alive_max_count(1);
        // The first start takes any free port and remembers it; later starts ask for the same
        // number, so an address already written to the settings stays right.
        if (port_ == 0)
            port_ = server_->bind_to_any_port("127.0.0.1");
        else
            server_->bind_to_port("127.0.0.1", port_);
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // Returning only once the loop runs lets the caller connect, or call Stop, straight away.
        while (!server_->is_running())
            std::this_thread::yield();
    }

    int Port() const { return port_; }
    // The "storage_url_prefix" setting that reaches it.
    std::string UrlPrefix() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v0/b/"; }

    // Fault and bytes change under one lock, so a download cannot pair a new fault with old bytes.
    // Leaving out the second argument clears the bytes.
    void SetFault(StorageFault fault, std::string foreignBytes = {}) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
        foreign_ = std::move(foreignBytes);
    }
    std::optional<std::string> Object(const std::string& path) const {
        std::lock_guard lock(mutex_);
        const auto it = objects_.find(path);
        return it == objects_.end() ? std::nullopt : std::optional(it->second);
    }
    // Skips the token check and leaves the upload count alone, so a test can seed an object
    // without disturbing what it measures.
    void Put(const std::string& path, std::string bytes) {
        std::lock_guard lock(mutex_);
        objects_[path] = std::move(bytes);
    }
    int Uploads() const { return uploads_; }
    int Refusals() const { return refusals_; }
    std::string LastBucket() const {
        std::lock_guard lock(mutex_);
        return lastBucket_;
    }

    // For uid "abc" this gives "users/abc/abc.byte", inside the folder that Allowed opens to that
    // user.
    static std::string PathOf(const std::string& uid) {
        return "users/" + uid + "/" + uid + ".byte";
    }

private:
    // The user the request's token belongs to, when it may reach `path`.
    bool Allowed(const httplib::Request& req, const std::string& path) {
        const std::string header = req.get_header_value("Authorization");
        const std::string prefix = "Firebase ";
        const std::string uid =
            header.rfind(prefix, 0) == 0 ? auth_.UserOf(header.substr(prefix.size())) : "";
        // An unknown token, a missing header and an emulator that fails to answer all end as an
        // empty uid, and so as a refusal.
        const bool ok = !uid.empty() && path.rfind("users/" + uid + "/", 0) == 0;
        if (!ok) ++refusals_;
        return ok;
    }

    void Upload(const httplib::Request& req, httplib::Response& res) {
        const std::string path = req.get_param_value("name");
        if (!Allowed(req, path)) {
            res.status = 403;
            return;
        }
        std::lock_guard lock(mutex_);
        // Set after the check, so refused requests do not change what LastBucket reports.
        lastBucket_ = req.matches[1];
        // A second upload to the same path replaces the first. Faults do not apply to uploads.
        objects_[path] = req.body;
        ++uploads_;
        res.set_content(nlohmann::json({{"name", path},
                                        {"bucket", lastBucket_},
                                        {"size", std::to_string(req.body.size())}})
                            .dump(),
                        "application/json");
    }

    void Download(const httplib::Request& req, httplib::Response& res) {
        std::string path = req.matches[2];
        // The path may still hold escaped slashes, as in "users%2Fabc%2Fabc.byte", and must be
        // decoded before Allowed compares its folder. Passing false keeps a plus sign as it is.
        if (path.find("%2F") != std::string::npos) path = httplib::detail::decode_url(path, false);
        // Runs before the fault is looked at, so a refused user gets 403 whatever fault is set.
        if (!Allowed(req, path)) {
            res.status = 403;
            return;
        }
        std::unique_lock lock(mutex_);
        lastBucket_ = req.matches[1];
        // Fault, object and foreign bytes are copied under the lock, and the answer is built from
        // the copies. The lock is then released so that the long sleep below does not block other
        // requests or the test's own calls.
        const StorageFault fault = fault_;
        const auto it = objects_.find(path);
        const bool found = it != objects_.end();
        const std::string body = found ? it->second : std::string();
        const std::string foreign = foreign_;
        lock.unlock();
        switch (fault) {
            case StorageFault::ServerError:
                res.status = 503;
                return;
            case StorageFault::NotFound:
                res.status = 404;
                return;
            case StorageFault::Timeout:
                // Twice the 1500 ms that AccountPeerTest sets as network_timeout_ms. Afterwards
                // the normal answer follows, from the copy made before the sleep.
                std::this_thread::sleep_for(std::chrono::seconds(3));
                break;
            case StorageFault::Truncated:
                // Says the whole length, sends half, hangs up.
                res.set_content_provider(body.size(), "application/octet-stream",
                                         [body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                             // For a 10 byte object the reply announces 10, writes
                                             // 5 and returns false, which ends the connection. The
                                             // lambda holds its own copy of the body because it
                                             // runs after this handler has returned.
                                             sink.write(body.data(), body.size() / 2);
                                             return false;
                                         });
                return;
            case StorageFault::Oversize:
                // 1,048,577 bytes, one more than 1 MiB, whether or not an object is stored.
                res.set_content(std::string(1024 * 1024 + 1, 'x'), "application/octet-stream");
                return;
            case StorageFault::Corrupt:
                // 48 equal bytes in place of whatever is stored.
                res.set_content(std::string(48, '\x5a'), "application/octet-stream");
                return;
            case StorageFault::Foreign:
                res.set_content(foreign, "application/octet-stream");
                return;
            case StorageFault::None:
                break;
        }
        // Reached without a fault, or after the delay. This 404 carries a JSON error, while the
        // NotFound fault sends none of its own.
        if (!found) {
            res.status = 404;
            res.set_content(R"({"error":{"code":404,"message":"Not Found."}})", "application/json");
            return;
        }
        res.set_content(body, "application/octet-stream");
    }

    // Held by reference, so the emulator must outlive this server.
    const AuthEmulator& auth_;
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> objects_;
    StorageFault fault_ = StorageFault::None;
    std::string foreign_;
    std::string lastBucket_;
    // Atomic because the test reads the counters without the mutex, and refusals are counted
    // before it is taken.
    std::atomic<int> uploads_{0};
    std::atomic<int> refusals_{0};
};

}  // namespace Gorsefield::Testing
