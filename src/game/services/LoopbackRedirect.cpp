#include "game/services/LoopbackRedirect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "game/services/FormEncoding.h"

namespace Gorsefield {

namespace {

bool NonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

}  // namespace

LoopbackRedirect::LoopbackRedirect() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || !NonBlocking(fd)) {
        ::close(fd);
        return;
    }
    listener_ = fd;
    port_ = ntohs(addr.sin_port);
}

LoopbackRedirect::~LoopbackRedirect() {
    CloseClient();
    if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackRedirect::Uri() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}

void LoopbackRedirect::CloseClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    request_.clear();
}

void LoopbackRedirect::Reply(const char* status, const char* text) {
    const std::string body = std::string("<!doctype html><meta charset=utf-8><p>") + text;
    const std::string reply = std::string("HTTP/1.1 ") + status +
                              "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                              std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    // A browser that went away misses the page; the answer is in hand all the same.
    (void)!::send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
    CloseClient();
}

std::optional<std::map<std::string, std::string>> LoopbackRedirect::Poll() {
    if (listener_ < 0) return std::nullopt;
    if (client_ < 0) {
        client_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client_ < 0) return std::nullopt;
    }
    char buffer[2048];
    for (;;) {
        const ssize_t n = ::recv(client_, buffer, sizeof buffer, 0);
        if (n > 0) {
            request_.append(buffer, static_cast<std::size_t>(n));
            if (request_.size() > MAX_REQUEST_BYTES) {
                CloseClient();
                return std::nullopt;
            }
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        CloseClient();  // closed or failed before a whole request came
        return std::nullopt;
    }
    if (request_.find("\r\n\r\n") == std::string::npos) return std::nullopt;
    // "GET /?code=...&state=... HTTP/1.1"
    const auto lineEnd = request_.find("\r\n");
    const std::string line = request_.substr(0, lineEnd);
    const auto target = line.find(' ');
    const auto version = line.rfind(' ');
    std::map<std::string, std::string> fields;
    if (line.rfind("GET ", 0) == 0 && target != version) {
        const std::string path = line.substr(target + 1, version - target - 1);
        const auto query = path.find('?');
        if (query != std::string::npos) fields = FormEncoding::Parse(path.substr(query + 1));
    }
    if (!fields.contains("code") && !fields.contains("error")) {
        Reply("404 Not Found", "Nothing here.");
        return std::nullopt;
    }
    Reply("200 OK", "You can close this window and return to the game.");
    return fields;
}

}  // namespace Gorsefield
