/*
 * Runs the HTTP client against local servers and checks replies, faults, cancellation and use from
 * routines. A request goes in through Send, which returns a handle; nothing completes until the
 * client is polled, either by the Finish helper or by a Runtime's step. The handle owns the
 * request: releasing it cancels, and the response is read through it, so it has to be kept until
 * the reply has been used. Misbehaving servers cover refused, silent, slow, cut-off and oversized
 * answers under short limits.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/support/LocalServers.h"
#include "engine/support/ScratchDir.h"

namespace Engine::Net {
namespace {

using namespace std::chrono_literals;

// Polls as the frame would, every few milliseconds, until the request is done.
const HttpResponse& Finish(HttpClient& client, const HttpHandle& handle,
                           std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The deadline keeps a request that never settles from hanging the test run. The response is
    // returned even then, so a caller that must tell the two apart checks Done itself.
    while (!handle.Done() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    return handle.Response();
}

HttpRequest Request(std::string url, HttpMethod method = HttpMethod::Get, std::string body = {}) {
    HttpRequest r;
    r.url = std::move(url);
    r.method = method;
    r.body = std::move(body);
    return r;
}

TEST(HttpClientTest, EachMethodSendsItsHeadersAndBodyAndReadsTheReply) {
    ::Testing::LocalHttpServer server([](httplib::Server& s) {
        // The server sends back what it received, as headers and body, so the checks on the reply
        // are really checks on the outgoing request.
        const auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header("X-Token", req.get_header_value("X-Token"));
            res.set_header("X-Expect", req.has_header("Expect") ? "yes" : "no");
            res.status = 201;
            res.set_content("got:" + req.body, "text/plain");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Delete("/echo", echo);
    });
    // A body over the size at which curl would otherwise ask "Expect: 100-continue" first.
    const std::string big(4 * 1024, 'b');
    const struct {
        HttpMethod method;
        const char* name;
        std::string body;
    } cases[] = {{HttpMethod::Get, "GET", ""},
                 {HttpMethod::Post, "POST", "{\"a\":1}"},
                 {HttpMethod::Put, "PUT", big},
                 {HttpMethod::Delete, "DELETE", ""}};
    HttpClient client;
    for (const auto& c : cases) {
        HttpRequest r = Request(server.Url("/echo"), c.method, c.body);
        r.headers = {{"X-Token", "t1"}};
        HttpHandle h = client.Send(std::move(r));
        const HttpResponse& reply = Finish(client, h);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reply.error, HttpError::None) << reply.errorText;
        EXPECT_EQ(reply.status, 201);
        EXPECT_TRUE(reply.Succeeded());
        // Compared inside EXPECT_TRUE so that a failure prints the size and not the 4 KB body.
        EXPECT_TRUE(reply.body == "got:" + c.body) << reply.body.size() << " bytes";
        // The names are asked for in another case than the server set them, because header lookup
        // must ignore case.
        EXPECT_EQ(reply.Header("x-method"), c.name);
        EXPECT_EQ(reply.Header("X-TOKEN"), "t1");
        EXPECT_EQ(reply.Header("X-Expect"), "no");
        EXPECT_EQ(reply.Header("Content-Type"), "text/plain");
        EXPECT_FALSE(reply.Header("X-Missing"));
    }
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClientTest, FaultsEndAsTheirOwnErrorWithNoStatusOrPartialBody) {
    ::Testing::LocalHttpServer http([](httplib::Server& s) {
        s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 503;
            res.set_content("down", "text/plain");
        });
        // This reply announces its length, 102400 bytes, against the limit of 16384 set below.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100 * 1024, 'x'), "text/plain");
        });
        // No length ahead: only counting the bytes can stop it.
        s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Sixteen pieces make 128 KB. Two of them fill the 16 KB limit exactly and the
                // third goes over it. A failed write means the client has hung up, so the provider
                // stops.
                const std::string piece(8 * 1024, 'y');
                for (int i = 0; i < 16; ++i)
                    if (!sink.write(piece.data(), piece.size())) return false;
                sink.done();
                return true;
            });
        });
        s.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Forty bytes at 50 ms apart take about two seconds. Data keeps arriving all
                // along, so it is the 600 ms total timeout that has to end this request.
                for (int i = 0; i < 40; ++i) {
                    if (!sink.write("z", 1)) return false;
                    std::this_thread::sleep_for(50ms);
                }
                sink.done();
                return true;
            });
        });
    });
    ::Testing::RawServer silent;  // accepts into its backlog and never answers
    ::Testing::RawServer truncated([](int socket) {
        ::Testing::RawServer::ReadRequest(socket);
        ::Testing::RawServer::Send(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort");
    });
    ::Testing::RawServer garbage([](int socket) {
        ::Testing::RawServer::ReadRequest(socket);
        ::Testing::RawServer::Send(socket, "this is not HTTP at all\r\n\r\n");
    });
    const std::string refused = "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort());

    // The status is 0 whenever an error is set, even if a status line did arrive: the truncated
    // server sends 200 and 5 of its promised 100 bytes, and the result is Transfer with status 0.
    const struct {
        const char* name;
        std::string url;
        HttpError error;
        long status;
    } cases[] = {
        {"refused", refused + "/x", HttpError::Connect, 0},
        {"silent", silent.Url("/x"), HttpError::Timeout, 0},
        {"trickle", http.Url("/trickle"), HttpError::Timeout, 0},
        {"5xx", http.Url("/fail"), HttpError::None, 503},
        {"truncated", truncated.Url("/x"), HttpError::Transfer, 0},
        {"not http", garbage.Url("/x"), HttpError::Transfer, 0},
        {"oversized", http.Url("/big"), HttpError::TooLarge, 0},
        {"oversized, chunked", http.Url("/big-chunked"), HttpError::TooLarge, 0},
        {"no host", "", HttpError::Invalid, 0},
        {"not a web address", "file:///etc/hostname", HttpError::Invalid, 0},
    };
    HttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest r = Request(c.url);
        r.totalTimeoutMs = 600;
        r.maxResponseBytes = 16 * 1024;
        HttpHandle h = client.Send(std::move(r));
        const auto start = std::chrono::steady_clock::now();
        const HttpResponse& reply = Finish(client, h);
        ASSERT_TRUE(h.Done());
        EXPECT_EQ(reply.error, c.error) << ToString(reply.error) << ": " << reply.errorText;
        EXPECT_EQ(reply.status, c.status);
        // A 503 is a completed exchange, so its error is None and its status is kept, yet it does
        // not count as success. The body and error text checks below therefore leave that row out.
        EXPECT_FALSE(reply.Succeeded());
        if (c.error != HttpError::None) {
            EXPECT_TRUE(reply.body.empty());
            EXPECT_FALSE(reply.errorText.empty());
        }
        // The total timeout bounds every case, whatever the server does.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    }
}

TEST(HttpClientTest, AServerWhoseCertificateIsNotTrustedIsRefused) {
    Engine::Testing::ScratchDir dir("tls");
    const std::string cert = (dir.Path() / "cert.pem").string();
    const std::string key = (dir.Path() / "key.pem").string();
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    // The certificate is made afresh for each run, which needs the command line tool; without it
    // the test is skipped, not failed.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "the openssl command is missing";
    // Self-signed for the very address asked: only the trust check can refuse it.
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Get("/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&server] { server.listen_after_bind(); });
    // Waits for the accept loop, so that the request finds a running server and the later stop has
    // one to end.
    while (!server.is_running())
        std::this_thread::yield();
    HttpClient client;
    HttpHandle h = client.Send(Request("https://127.0.0.1:" + std::to_string(port) + "/x"));
    const HttpResponse& reply = Finish(client, h);
    EXPECT_EQ(reply.error, HttpError::Tls) << reply.errorText;
    EXPECT_TRUE(reply.body.empty());
    // The thread sits in listen_after_bind until the server is stopped, so joining first would
    // hang. Leaving out the join would end the program when the thread object is destroyed.
    server.stop();
    thread.join();
}

TEST(HttpClientTest, AHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    int hits = 0;
    ::Testing::LocalHttpServer server([&hits](httplib::Server& s) {
        s.Get("/x", [&hits](const httplib::Request&, httplib::Response&) { ++hits; });
    });
    HttpClient client;
    HttpRequest r = Request(server.Url("/x"));
    // Sent as it stands, this value would end the X-A line and begin a second header, so the whole
    // request is refused as Invalid.
    r.headers = {{"X-A", "1\r\nX-Injected: 2"}};
    bool called = false;
    HttpHandle h = client.Send(std::move(r), [&called](const HttpResponse&) { called = true; });
    // Never answered inside Send: the callback waits for a poll like any other.
    EXPECT_FALSE(called);
    EXPECT_EQ(Finish(client, h).error, HttpError::Invalid);
    EXPECT_TRUE(called);
    EXPECT_EQ(hits, 0);
}

TEST(HttpClientTest, LettingTheHandleGoCancelsTheRequestAndItsCallback) {
    ::Testing::RawServer silent;
    HttpClient client;
    bool called = false;
    {
        // The inner scope is the point: the handle is destroyed at its end with the request still
        // running, and that alone must cancel it.
        HttpHandle h = client.Send(Request(silent.Url("/x")),
                                   [&called](const HttpResponse&) { called = true; });
        client.Poll();
        EXPECT_EQ(client.InFlight(), 1u);
    }
    EXPECT_EQ(client.InFlight(), 0u);
    // One more poll gives a wrongly kept callback its chance to run before the flag is checked.
    client.Poll();
    EXPECT_FALSE(called);

    // An explicit cancel settles the handle as cancelled.
    HttpHandle h = client.Send(Request(silent.Url("/y")));
    h.Cancel();
    // There is no poll in between: Cancel settles the handle at once, unlike an Invalid request,
    // which waits for one.
    EXPECT_TRUE(h.Done());
    EXPECT_EQ(h.Response().error, HttpError::Cancelled);

    // A handle that outlives its client is cancelled, not left dangling.
    auto early = std::make_unique<HttpClient>();
    HttpHandle orphan = early->Send(Request(silent.Url("/z")));
    early.reset();
    EXPECT_TRUE(orphan.Done());
    EXPECT_EQ(orphan.Response().error, HttpError::Cancelled);
}

TEST(HttpClientTest, ACallbackMayStartTheNextRequest) {
    ::Testing::LocalHttpServer server([](httplib::Server& s) {
        s.Get("/n", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("n", "text/plain");
        });
    });
    HttpClient client;
    // Declared outside the callback because a handle local to it would be released on return and
    // cancel the new request. It also comes after the client, so it is destroyed before it.
    HttpHandle second;
    HttpHandle first = client.Send(Request(server.Url("/n")), [&](const HttpResponse&) {
        // This Send happens while the client is still inside Poll delivering the first reply, so
        // the client must accept new requests at that moment.
        second = client.Send(Request(server.Url("/n")));
    });
    Finish(client, first);
    ASSERT_TRUE(second.Valid());
    EXPECT_EQ(Finish(client, second).body, "n");
}

// A component whose routine awaits a request, as the game's services do.
class Fetcher : public Component {
public:
    std::string url;
    std::string body;
    // Negative until a response has been read. A request that fails in transport stores 0, so the
    // waiting loop in the test ends on failure as well.
    long status = -1;
    int framesWaited = 0;
    Routine Fetch() {
        // The handle lives in the routine's own frame, so whatever destroys the suspended routine
        // also releases the handle and cancels the request.
        HttpHandle h = HttpClient::Of(GetGameObject().GetRuntime()).Send(Request(url));
        const std::uint64_t from = Time::FrameCount();
        co_await h.Wait();
        framesWaited = static_cast<int>(Time::FrameCount() - from);
        status = h.Response().status;
        body = h.Response().body;
    }
};

TEST(HttpClientTest, ARoutineAwaitsARequestWhileTheFramesGoOn) {
    ::Testing::LocalHttpServer server([](httplib::Server& s) {
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(100ms);
            res.set_content("late", "text/plain");
        });
    });
    Runtime runtime;
    auto& fetcher = runtime.CreateObject("Fetcher").AddComponent<Fetcher>();
    fetcher.url = server.Url("/slow");
    fetcher.StartRoutine(fetcher.Fetch());
    const auto end = std::chrono::steady_clock::now() + 5s;
    // No explicit Poll is needed here: the runtime's step drives the client and resumes the
    // routine. The five second limit ends the loop if no reply comes.
    while (fetcher.status < 0 && std::chrono::steady_clock::now() < end)
        runtime.Step();
    EXPECT_EQ(fetcher.status, 200);
    EXPECT_EQ(fetcher.body, "late");
    // The frames ran on while the server slept.
    EXPECT_GT(fetcher.framesWaited, 1);
    // The server sleeps for 100 ms, so a longest poll under 50 ms shows that no single poll sat
    // waiting for the answer.
    EXPECT_LT(HttpClient::Of(runtime).LongestPollMs(), 50.0);
}

TEST(HttpClientTest, DestroyingTheRoutinesOwnerCancelsItsRequest) {
    ::Testing::RawServer silent;
    Runtime runtime;
    GameObject& object = runtime.CreateObject("Fetcher");
    auto& fetcher = object.AddComponent<Fetcher>();
    fetcher.url = silent.Url("/x");
    fetcher.StartRoutine(fetcher.Fetch());
    runtime.Step();
    // Confirms that the request really started; otherwise the zero at the end would prove nothing.
    EXPECT_EQ(HttpClient::Of(runtime).InFlight(), 1u);
    // The server never answers, so the count can fall this soon only because the routine and its
    // handle go away with the object.
    runtime.Destroy(object);
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(HttpClient::Of(runtime).InFlight(), 0u);
}

}  // namespace
}  // namespace Engine::Net
