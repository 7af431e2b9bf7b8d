#pragma once

#include <map>
#include <optional>
#include <string>

namespace Gorsefield {

// Where the system browser brings a sign-in back (RFC 8252): a listener on 127.0.0.1 at a port
// the system picks, polled once a frame without waiting. The first request that carries the
// sign-in's answer ("code", or "error") is answered with a page telling the player to return
// to the game; any other request is turned away.
class LoopbackRedirect {
public:
    LoopbackRedirect();
    ~LoopbackRedirect();
    LoopbackRedirect(const LoopbackRedirect&) = delete;
    LoopbackRedirect& operator=(const LoopbackRedirect&) = delete;

    bool Listening() const { return listener_ >= 0; }
    // "http://127.0.0.1:<port>/"
    std::string Uri() const;
    // The answer's query fields once it came.
    std::optional<std::map<std::string, std::string>> Poll();

    // A request head bigger than this is not a browser's redirect.
    static constexpr std::size_t MAX_REQUEST_BYTES = 16 * 1024;

private:
    void CloseClient();
    void Reply(const char* status, const char* text);

    int listener_ = -1;
    int client_ = -1;
    int port_ = 0;
    std::string request_;
};

}  // namespace Gorsefield
