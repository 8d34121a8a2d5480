/*
 * Runs HttpClient against a StandinServer started for each test and checks what arrives, on which
 * thread and when. A finished request is not reported straight away: the client passes a function
 * to the delivery hook, which queues it in the fixture's scheduler, and the request's callback
 * runs when the test steps a frame. A test that steps no frames therefore sees no result, and the
 * tests use this to tell sending, finishing and delivering apart. Faults set on the server produce
 * the failures, and the last test covers settings read from the environment.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "tools/standin/StandinServer.h"

using sprout::HttpClient;
using sprout::HttpRequest;
using sprout::HttpResponse;
using sprout::HttpSettings;
using standin::Fault;

namespace {

// What a callback reported. The code starts at -1, so "nothing delivered" differs from 0, which a
// request that got no response reports. Callbacks write it during a frame on the test's own
// thread, so it needs no lock.
struct Result {
    bool done = false;
    bool succeeded = false;
    long code = -1;
    std::string body;
    std::string error;
    std::string tag;
    std::thread::id thread;
};

// Read in binary so that the bytes can be compared with a response body. A file that cannot be
// opened gives an empty string, not an error.
std::string fixture(const std::string& name) {
    std::ifstream in(standin::StandinServer::defaultFixturesDir() + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<standin::StandinServer>(standin::StandinServer::Options{});
        ASSERT_TRUE(server_->start());
        makeClient(HttpSettings{});
    }
    void TearDown() override {
        // The client goes first, so its transfers are dropped while the server is still there.
        client_.reset();
        server_.reset();
    }
    // Replaces the client, so a test that wants other settings calls this before it sends
    // anything. The old client is destroyed before the new one is made.
    void makeClient(HttpSettings settings) {
        client_.reset();
        client_ = std::make_unique<HttpClient>(settings, [this](std::function<void()> fn) {
            // This is what puts callbacks on the test's thread: the function only waits here until
            // scheduler_.update() runs it.
            scheduler_.performFunctionInMainThread(std::move(fn));
        });
    }
    std::string url(const std::string& path) const { return server_->baseUrl() + path; }

    // Sends a GET and records its outcome into `out` when it is delivered.
    void get(const std::string& u, Result& out, const std::string& tag = "t") {
        auto* request = new HttpRequest();
        request->setUrl(u);
        request->setTag(tag);
        // The callback holds a reference to out, so the Result must stay in place until it is
        // delivered or the client is gone.
        request->setResponseCallback([&out](HttpClient*, HttpResponse* r) {
            out.done = true;
            out.succeeded = r->isSucceed();
            out.code = r->getResponseCode();
            out.body = r->getResponseDataString();
            out.error = r->getErrorBuffer();
            out.tag = r->getHttpRequest()->getTag();
            out.thread = std::this_thread::get_id();
        });
        client_->send(request);
        // Gives up the creator's reference straight after sending. The client must hold its own,
        // since the callback still reads the tag through the response's request.
        request->release();
    }

    // Steps frames until `done` holds (or a generous limit passes, which fails the test).
    void runUntil(const std::function<bool()>& done) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done()) {
            // A fatal assertion returns from this helper only, so the test goes on after a timeout
            // and its own checks then fail as well.
            ASSERT_LT(std::chrono::steady_clock::now(), limit) << "no completion arrived";
            // Gives the worker and the server time to get on, since stepping frames alone moves no
            // bytes.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            scheduler_.update(1.f / 60.f);
        }
    }

    // Declared before the client and so destroyed after it, as the client's delivery function
    // refers to it.
    sprout::Scheduler scheduler_;
    std::unique_ptr<standin::StandinServer> server_;
    std::unique_ptr<HttpClient> client_;
};

TEST_F(HttpClientTest, AppListArrivesOnTheMainThread) {
    Result r;
    get(url("/port/api/appList?type=2"), r, "http_xin_app");
    runUntil([&] { return r.done; });
    EXPECT_TRUE(r.succeeded);
    EXPECT_EQ(r.code, 200);
    EXPECT_EQ(r.tag, "http_xin_app");
    // The transfer runs on a worker, but the callback must come on the thread that steps the
    // frames.
    EXPECT_EQ(r.thread, std::this_thread::get_id());
    EXPECT_NE(r.body.find("\"apps\""), std::string::npos);
    EXPECT_NE(r.body.find(server_->baseUrl() + "/icons/"), std::string::npos);
    EXPECT_TRUE(r.error.empty());
    // A request counts as pending until its callback has been delivered, not just until its
    // transfer ends.
    EXPECT_EQ(client_->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, IconBytesArriveWhole) {
    Result r;
    get(url("/icons/puppycare.png"), r);
    runUntil([&] { return r.done; });
    ASSERT_TRUE(r.succeeded);
    // A PNG contains zero bytes, so this also shows that the body is carried by its length and not
    // cut at the first zero.
    EXPECT_EQ(r.body, fixture("icons/puppycare.png"));
}

// A body processor runs off the main thread on a successful body and hands its result to the
// callback in the body's place; refusing the body fails the request with its reason. A
// request's own size limit below the client's holds.
TEST_F(HttpClientTest, BodyProcessorRunsOnTheWorkerAndMayRefuse) {
    const std::thread::id main = std::this_thread::get_id();
    struct Case {
        bool refuse;
        size_t maxBytes;
    };
    // One run accepts the body, one refuses it, and one sets a limit of 64 bytes on the request. A
    // limit of 0 sets none, so the client's own applies.
    for (const Case c : {Case{false, 0}, Case{true, 0}, Case{false, 64}}) {
        Result r;
        // Atomic because the processor writes it on the worker while this thread reads it.
        std::atomic<bool> offMain{false};
        auto* request = new HttpRequest();
        request->setUrl(url("/port/api/appList?type=2"));
        request->setMaxResponseBytes(c.maxBytes);
        request->setBodyProcessor([&, c](std::vector<uint8_t>& body, std::string& error) {
            offMain = std::this_thread::get_id() != main;
            if (c.refuse) {
                error = "not what was asked for";
                return false;
            }
            // Replaces the body with its own length as text. The callback can then show both that
            // it got the processed body and that the processor saw the whole of the original one.
            std::string size = std::to_string(body.size());
            body.assign(size.begin(), size.end());
            return true;
        });
        request->setResponseCallback([&r](HttpClient*, HttpResponse* response) {
            r.done = true;
            r.succeeded = response->isSucceed();
            r.body = response->getResponseDataString();
            r.error = response->getErrorBuffer();
        });
        client_->send(request);
        request->release();
        runUntil([&] { return r.done; });
        if (c.maxBytes) {
            EXPECT_FALSE(r.succeeded);
            EXPECT_EQ(r.error, "response larger than 64 bytes");
            // The size is checked before the processor is called, so offMain keeps its starting
            // value of false.
            EXPECT_FALSE(offMain) << "a refused size is not processed";
        } else if (c.refuse) {
            EXPECT_FALSE(r.succeeded);
            EXPECT_EQ(r.error, "not what was asked for");
            EXPECT_TRUE(offMain);
        } else {
            EXPECT_TRUE(r.succeeded);
            EXPECT_GT(std::stoul(r.body), 100u) << "the processed body: the size it saw";
            EXPECT_TRUE(offMain);
        }
    }
}

// One request and the outcome expected of it. A negative code means the status is not checked, for
// cases where it is not part of the promise.
struct FailureCase {
    const char* name;
    const char* path;       // on the stand-in, or a whole URL when it has a scheme
    const char* faultPath;  // where to set the fault (nullptr: none)
    const char* fault;
    bool succeeded;
    long code;
    const char* errorHas;  // part of the error text ("" when succeeded)
    const char* bodyHas;   // part of the body ("" to skip)
};

class HttpOutcomeTest : public HttpClientTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpOutcomeTest, OutcomeMatches) {
    const FailureCase& c = GetParam();
    HttpSettings settings;
    // Short enough for the hanging case to end quickly, and long enough for the case that is
    // delayed by 0.2 s to succeed.
    settings.totalTimeoutMs = 800;
    // 1048576 bytes, the number the oversize cases look for in the error text; their bodies of
    // 3000000 bytes are well above it.
    settings.maxResponseBytes = 1024 * 1024;
    makeClient(settings);
    if (c.faultPath) {
        Fault f;
        ASSERT_TRUE(Fault::parse(c.fault, f));
        server_->setFault(c.faultPath, f);
    }
    std::string u = c.path;
    if (u.find("://") == std::string::npos) u = url(u);
    Result r;
    get(u, r);
    runUntil([&] { return r.done; });
    EXPECT_EQ(r.succeeded, c.succeeded) << r.error;
    if (c.code >= 0) {
        EXPECT_EQ(r.code, c.code);
    }
    // An empty errorHas is found in any text, so for successful cases this line checks nothing.
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << "error text: " << r.error;
    // A failure must explain itself, whatever the text is.
    if (!c.succeeded) {
        EXPECT_FALSE(r.error.empty());
    }
    if (*c.bodyHas) {
        EXPECT_NE(r.body.find(c.bodyHas), std::string::npos) << r.body.substr(0, 200);
    }
    EXPECT_EQ(r.thread, std::this_thread::get_id());
}

// Success means that the transfer completed with a good status, not that the content is usable:
// malformed JSON and an HTML page in place of an icon both succeed, while 404 and 500 fail. A
// truncated body fails although its status is 200. The oversize pair covers a size announced
// beforehand and one noticed only while the body streams in. A fault set on a path without its
// query also applies to requests that have one, and "*" applies to every path.
const FailureCase kCases[] = {
    {"NotFound", "/no/such/page", nullptr, nullptr, false, 404, "404", ""},
    {"Status500", "/port/api/appList?type=1", "/port/api/appList?type=1", "status500", false, 500,
     "HTTP/1.1 500", "\"code\":500"},
    {"TimeOut", "/port/api/appList?type=1", "/port/api/appList", "hang", false, 0, "timed out", ""},
    {"MalformedJsonIsStillATransfer", "/port/api/appList?type=5", "/port/api/appList?type=5",
     "malformed", true, 200, "", "\"app_name\":\"Pup"},
    {"TruncatedBody", "/port/api/appList?type=2", "/port/api/appList", "truncated", false, 200,
     "transfer closed", ""},
    {"OversizeAnnounced", "/port/api/appList?type=1", "*", "oversize:3000000", false, -1,
     "larger than 1048576 bytes", ""},
    {"OversizeStreamed", "/port/api/appList?type=1", "*", "oversize-chunked:3000000", false, -1,
     "larger than 1048576 bytes", ""},
    {"WrongContent", "/icons/farmday.png", "/icons/farmday.png", "wrong-content", true, 200, "",
     "<!DOCTYPE html>"},
    {"RedirectLoop", "/__standin/redirect-loop", nullptr, nullptr, false, -1, "redirects", ""},
    {"RedirectToFileRefused", "/__standin/redirect-to?url=file:///etc/passwd", nullptr, nullptr,
     false, -1, "file", ""},
    {"FileUrlRefused", "file:///etc/passwd", nullptr, nullptr, false, 0, "file", ""},
    {"FtpUrlRefused", "ftp://127.0.0.1/", nullptr, nullptr, false, 0, "ftp", ""},
    {"NobodyListening", "http://127.0.0.1:1/", nullptr, nullptr, false, 0, "onnect", ""},
    {"DelayedButWithinTime", "/port/api/protocal?p_type=1", "/port/api/protocal", "delay:0.2", true,
     200, "", "p_content"},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, HttpOutcomeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, PathWithoutServerFailsAtTheNextFrame) {
    // The precondition of this test: default settings carry no server address, so a bare path
    // cannot be completed.
    ASSERT_TRUE(client_->getServerUrl().empty());
    Result r;
    get("/port/api/protocal?p_type=1", r, "http_yinsizhengce");
    // A caller may rely on send() returning before its callback runs, even when the request is
    // refused on the spot.
    EXPECT_FALSE(r.done);  // never inside send()
    EXPECT_EQ(client_->getPendingCount(), 1u);
    // One frame is enough, with no waiting, because no transfer takes place.
    scheduler_.update(1.f / 60.f);
    ASSERT_TRUE(r.done);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.tag, "http_yinsizhengce");
    EXPECT_NE(r.error.find("no server address"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("NURSERY_SERVER_URL"), std::string::npos) << r.error;
    EXPECT_EQ(client_->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, PathsGoToTheServerBaseUrl) {
    // The address ends in a slash and the path begins with one; the request count below shows that
    // they were joined into the path the server knows.
    client_->setServerUrl(server_->baseUrl() + "/");
    Result r;
    get("/port/api/protocal?p_type=1", r);
    runUntil([&] { return r.done; });
    EXPECT_TRUE(r.succeeded) << r.error;
    EXPECT_NE(r.body.find("\"p_content\""), std::string::npos);
    EXPECT_EQ(server_->requestCount("/port/api/protocal?p_type=1"), 1u);
}

TEST_F(HttpClientTest, ServerUrlMustBeWeb) {
    client_->setServerUrl("ftp://example.com");
    EXPECT_TRUE(client_->getServerUrl().empty());
    client_->setServerUrl("https://example.com");
    EXPECT_EQ(client_->getServerUrl(), "https://example.com");
    // One rule for the flag, the environment and this setter.
    for (const char* good : {"http://a", "HTTPS://example.com/x", "Http://127.0.0.1:8080/",
                             "http://[::1]:8080", "http://user@host"})
        EXPECT_TRUE(HttpClient::isServerUrl(good)) << good;
    // Refused are addresses without a host, ports that are 0, above 65535 or not a number,
    // brackets that are empty or left open, other schemes, and blanks.
    for (const char* bad :
         {"http://", "https://:80", "http:///path", "http://h:0", "http://h:70000", "http://h:8o",
          "http://[]", "http://[::1", "ftp://h", "h", "", "http:// h"})
        EXPECT_FALSE(HttpClient::isServerUrl(bad)) << bad;
    // A valid address was set before, so this shows that a bad one clears it and does not leave
    // the old one in use.
    client_->setServerUrl("http://");
    EXPECT_TRUE(client_->getServerUrl().empty());
}

TEST_F(HttpClientTest, HundredConcurrentRequests) {
    Fault slow;
    ASSERT_TRUE(Fault::parse("delay:0.3", slow));
    // One path in five answers 0.3 s late, so responses finish in another order than they were
    // sent, and a mix-up between requests would show in the tags and bodies.
    server_->setFault("/port/api/appList?type=5", slow);
    const std::vector<std::string> paths = {"/icons/puppycare.png", "/port/api/appList?type=1",
                                            "/port/api/appList?type=5", "/icons/robotbuild.png",
                                            "/no/such/page"};
    // Given its full size at once: the callbacks hold references to the elements, which growing
    // the vector would break.
    std::vector<Result> results(100);
    for (size_t i = 0; i < results.size(); ++i) {
        get(url(paths[i % paths.size()]), results[i], "req" + std::to_string(i));
    }
    // Exactly 100 even if some transfers have already ended, because no frame has been stepped and
    // so nothing has been delivered.
    EXPECT_EQ(client_->getPendingCount(), 100u);
    runUntil([&] {
        for (auto& r : results)
            if (!r.done) return false;
        return true;
    });
    std::set<std::string> tags;
    const std::string icon = fixture("icons/puppycare.png");
    for (size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        SCOPED_TRACE(i);
        tags.insert(r.tag);
        EXPECT_EQ(r.tag, "req" + std::to_string(i));
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        // Index 4 of the paths is the page that does not exist, so requests 4, 9, 14 and so on
        // must fail and the others succeed.
        EXPECT_EQ(r.succeeded, i % paths.size() != 4) << r.error;
        if (i % paths.size() == 0) {
            EXPECT_EQ(r.body, icon);
        }
    }
    EXPECT_EQ(tags.size(), 100u);
    EXPECT_EQ(client_->getPendingCount(), 0u);
    // 100 requests over 5 paths make 20 for each, so none was lost or sent twice.
    EXPECT_EQ(server_->requestCount("/port/api/appList?type=5"), 20u);
}

// Background requests sent one after another (as the icon steps send them) are taken up by the
// worker on its own: only the first, sent while it slept, costs a wake-up; an ordinary request
// still wakes it. Each still completes, in order of sending.
TEST_F(HttpClientTest, BackgroundRequestsInARowNeedNoWakeUp) {
    auto send = [&](bool background, Result& out, int i) {
        auto* request = new HttpRequest();
        request->setUrl(url(i % 2 ? "/icons/puppycare.png" : "/icons/robotbuild.png"));
        request->setBackground(background);
        request->setResponseCallback([&out](HttpClient*, HttpResponse* r) {
            out.done = true;
            out.succeeded = r->isSucceed();
        });
        client_->send(request);
        request->release();
    };
    std::vector<Result> results(8);
    for (int i = 0; i < 8; ++i) {
        send(true, results[i], i);
        // Waits for each request before sending the next, so the worker has run out of work each
        // time and would have to be woken if it did not look for new requests itself.
        runUntil([&] { return results[i].done; });
        EXPECT_TRUE(results[i].succeeded) << i;
    }
    // Eight requests, one wake-up: the first.
    EXPECT_EQ(client_->getWakeUpCount(), 1u);
    Result plain;
    send(false, plain, 0);
    runUntil([&] { return plain.done; });
    EXPECT_TRUE(plain.succeeded);
    // The ordinary request adds exactly one to the count.
    EXPECT_EQ(client_->getWakeUpCount(), 2u);
}

TEST_F(HttpClientTest, CallbackMaySendAgain) {
    // The game retries a failed list at once from inside its callback.
    Fault fail;
    ASSERT_TRUE(Fault::parse("status500", fail));
    server_->setFault("/port/api/appList", fail);
    int attempts = 0;
    bool finished = false;
    // Declared apart from its value so that the lambda can call itself through this variable. It
    // is captured by reference and therefore has to outlive the last callback.
    std::function<void()> send;
    send = [&] {
        auto* request = new HttpRequest();
        request->setUrl(url("/port/api/appList?type=1"));
        request->setResponseCallback([&](HttpClient* client, HttpResponse* r) {
            EXPECT_EQ(client, client_.get());
            ++attempts;
            // Attempts 1 to 3 fail. The fault is cleared during the third callback, before it
            // sends again, so the fourth attempt succeeds and the count ends at 4.
            if (attempts == 3) server_->clearFaults();
            if (r->isSucceed()) {
                finished = true;
            } else {
                // Sends while the client is still delivering the previous response, so delivery
                // must allow new requests to be added in the middle of it.
                send();
            }
        });
        client_->send(request);
        request->release();
    };
    send();
    runUntil([&] { return finished; });
    EXPECT_EQ(attempts, 4);
}

TEST_F(HttpClientTest, ShutdownWithTransfersInFlightDropsThem) {
    // A hanging answer keeps all five transfers open, so none can finish before the client is
    // destroyed.
    Fault hang;
    ASSERT_TRUE(Fault::parse("hang", hang));
    server_->setFault("*", hang);
    std::vector<Result> results(5);
    for (auto& r : results)
        get(url("/port/api/appList?type=1"), r);
    // Let the transfers start.
    while (server_->requestCount("/port/api/appList") < results.size())
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    client_.reset();
    // Frames are stepped after the client has gone so that anything still queued would run now; no
    // callback may be among it.
    for (int i = 0; i < 5; ++i)
        scheduler_.update(1.f / 60.f);
    for (auto& r : results)
        EXPECT_FALSE(r.done);
}

TEST_F(HttpClientTest, ResponsesAlreadyQueuedAreDroppedWithTheClient) {
    Result r;
    get("/relative", r);  // refused: queued for the next frame
    // The failure already waits in scheduler_, which outlives the client. The queued function
    // still runs on the next frame and must notice that its client is gone.
    client_.reset();
    scheduler_.update(1.f / 60.f);
    EXPECT_FALSE(r.done);
}

TEST_F(HttpClientTest, DefaultDeliveryIsTheDirectorsFrame) {
    // Made without a delivery function, unlike the fixture's client, so it falls back on the
    // Director's main loop, and one turn of that loop delivers the response.
    HttpClient client(HttpSettings{});
    bool done = false;
    auto* request = new HttpRequest();
    request->setUrl("/port/api/appList?type=1");
    request->setResponseCallback([&](HttpClient*, HttpResponse* r) {
        done = true;
        EXPECT_FALSE(r->isSucceed());
    });
    client.send(request);
    request->release();
    EXPECT_FALSE(done);
    sprout::Director::getInstance()->mainLoop(1.f / 60.f);
    EXPECT_TRUE(done);
}

TEST_F(HttpClientTest, ObserverSeesEveryResponse) {
    std::vector<std::string> seen;
    client_->setObserver([&](const HttpResponse& r) {
        seen.push_back(r.getUrl() + " " + std::to_string(r.getResponseCode()));
    });
    Result a, b;
    get(url("/port/api/appList?type=1"), a);
    get(url("/no/such/page"), b);
    runUntil([&] { return a.done && b.done; });
    // Once both callbacks have run, the observer must have been told of both responses, the failed
    // one included.
    ASSERT_EQ(seen.size(), 2u);
    // Compared as a set because the two transfers may finish in either order.
    std::set<std::string> s(seen.begin(), seen.end());
    EXPECT_TRUE(s.count(url("/port/api/appList?type=1") + " 200"));
    EXPECT_TRUE(s.count(url("/no/such/page") + " 404"));
}

// One variable with a value for it, and a check on the settings that result.
struct EnvCase {
    const char* name;
    const char* value;
    std::function<bool(const HttpSettings&)> check;
};

TEST(HttpSettingsTest, EnvironmentOverridesDefaults) {
    // Times are given in seconds and kept in milliseconds, so 2.5 becomes 2500. A value that
    // cannot be used is ignored: "soon" leaves the default of 30000, and an address that is not
    // http or https leaves the server address empty.
    const std::vector<EnvCase> cases = {
        {"NURSERY_SERVER_URL", "http://10.0.0.2:8080",
         [](const HttpSettings& s) { return s.serverUrl == "http://10.0.0.2:8080"; }},
        {"NURSERY_SERVER_URL", "file:///tmp",
         [](const HttpSettings& s) { return s.serverUrl.empty(); }},
        {"NURSERY_HTTP_CONNECT_TIMEOUT", "2.5",
         [](const HttpSettings& s) { return s.connectTimeoutMs == 2500; }},
        {"NURSERY_HTTP_TIMEOUT", "45",
         [](const HttpSettings& s) { return s.totalTimeoutMs == 45000; }},
        {"NURSERY_HTTP_TIMEOUT", "soon",
         [](const HttpSettings& s) { return s.totalTimeoutMs == 30000; }},
        {"NURSERY_HTTP_MAX_BYTES", "1000",
         [](const HttpSettings& s) { return s.maxResponseBytes == 1000; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        setenv(c.name, c.value, 1);
        EXPECT_TRUE(c.check(HttpSettings::fromEnvironment()));
        // Unset after each row, so a row sees only its own variable.
        unsetenv(c.name);
    }
    // The loop has unset all four names it used, so the defaults show here even if one of them was
    // set before the test ran.
    HttpSettings d = HttpSettings::fromEnvironment();
    EXPECT_EQ(d.connectTimeoutMs, 10000);
    EXPECT_EQ(d.totalTimeoutMs, 30000);
    EXPECT_EQ(d.maxResponseBytes, 8u * 1024u * 1024u);
    EXPECT_GT(d.maxRedirects, 0);
    EXPECT_LE(d.maxRedirects, 10);
}

}  // namespace
