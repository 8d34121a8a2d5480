// The policy request against the local stand-in, and what the manager does with answers.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/services/YinSiZhengCeManager.h"
#include "tests/support/EngineTest.h"
#include "tools/standin/StandinServer.h"

namespace {

// Sends the policy request through the real HTTP client to a local server, and also hands finished
// responses straight to the manager, to check what gets stored and logged. Over the network a test
// calls addYinSiHttp, runs frames until nothing is pending and then reads the text. The direct
// way, deliver, needs no frames and allows bodies that the server has no fault for. Tests of
// failures store a text first, so that they can see it survive.
class PolicyRequest : public sprout::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        standin::StandinServer::Options options;
        options.fixturesDir = standin::StandinServer::defaultFixturesDir();
        server = std::make_unique<standin::StandinServer>(options);
        // The server has to run before its address is read and given to the client.
        ASSERT_TRUE(server->start());
        sprout::HttpClient::getInstance()->setServerUrl(server->baseUrl());
    }
    void TearDown() override {
        // The client goes first, while the server it talks to and the manager that takes its
        // answers still exist. Both singletons are destroyed so that the next test starts with
        // fresh ones.
        sprout::HttpClient::destroyInstance();
        server.reset();
        YinSiZhengCeManager::destroyInstance();
        EngineTest::TearDown();
    }

    // Runs frames until `done` holds (false after a generous bound: the server is local).
    bool runUntil(const std::function<bool()>& done) {
        // Up to 2000 frames with 5 ms of sleep each, so at least 10 s of real time before it gives
        // up.
        for (int i = 0; i < 2000; ++i) {
            if (done()) return true;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }

    YinSiZhengCeManager* manager() { return YinSiZhengCeManager::getInstance(); }
    // Also true before anything has been sent, so a test must call addYinSiHttp before waiting on
    // it.
    bool answered() { return !manager()->isRequestPending(); }

    // A finished response for a request with `tag`, as the client would hand it over.
    void deliver(const std::string& body, bool succeeded = true,
                 const std::string& tag = YinSiZhengCeManager::kRequestTag) {
        sprout::RefPtr<sprout::HttpRequest> request(sprout::HttpRequest::create());
        request->setTag(tag);
        sprout::RefPtr<sprout::HttpResponse> response(new sprout::HttpResponse(request.get()));
        // The new object starts with a reference of its own and the RefPtr took another. Dropping
        // the first leaves the RefPtr as the owner, which frees the response at the end.
        response->release();
        response->setSucceed(succeeded);
        // Copies exactly the characters of the body, without a closing zero byte, as raw network
        // data would arrive.
        response->setResponseData(std::vector<uint8_t>(body.begin(), body.end()));
        // The error text is set for failures alone, and it is what the manager should log.
        if (!succeeded) response->setErrorBuffer("HTTP/1.1 500 Internal Server Error");
        // Calls the manager directly, so the result can be checked as soon as deliver returns.
        manager()->onResponseCallback(sprout::HttpClient::getInstance(), response.get());
    }

    std::unique_ptr<standin::StandinServer> server;
};

TEST_F(PolicyRequest, FixturePolicyArrivesAsPlainLines) {
    manager()->addYinSiHttp();
    EXPECT_TRUE(manager()->isRequestPending());
    ASSERT_TRUE(runUntil([&] { return answered(); }));
    EXPECT_EQ(server->requestCount(YinSiZhengCeManager::kRequestPath), 1u);
    std::string text = manager()->getYinSiNeiRong();
    EXPECT_EQ(text.rfind("Privacy policy\n", 0), 0u) << text;
    EXPECT_NE(text.find("We do not collect"), std::string::npos);
    EXPECT_NE(text.find("your device unless"), std::string::npos);
    // The line break after the semicolon shows that breaks inside a paragraph survive as separate
    // lines.
    EXPECT_NE(text.find("our partners;\nthey may use"), std::string::npos);
    // Three spaces are what a character reference leaves when it has a space on either side and
    // becomes a space itself.
    EXPECT_NE(text.find("Sound   music"), std::string::npos);
    EXPECT_EQ(text.find('<'), std::string::npos);
    EXPECT_EQ(text.find('&'), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    // The log holds the HTML as received, with its tags, while the stored text has none.
    EXPECT_TRUE(logged("http yinsizhengce neirong:<p><b>Privacy policy</b>"));
}

TEST_F(PolicyRequest, EverySuccessReplacesTheText) {
    manager()->setYinSiNeiRong("old\n");
    manager()->addYinSiHttp();
    ASSERT_TRUE(runUntil([&] { return answered(); }));
    // A text that is already there neither stops the request nor outlives a good answer.
    EXPECT_NE(manager()->getYinSiNeiRong(), "old\n");
}

TEST_F(PolicyRequest, EveryCallSendsANewRequest) {
    manager()->addYinSiHttp();
    manager()->addYinSiHttp();
    // Two calls in a row leave two requests open: the manager does not hold back a second one.
    // Callers that want a single request have to check for a pending one themselves, as the
    // polling dialog does.
    EXPECT_EQ(manager()->getPendingCount(), 2u);
    ASSERT_TRUE(runUntil([&] { return answered(); }));
    EXPECT_EQ(server->requestCount(YinSiZhengCeManager::kRequestPath), 2u);
}

struct FaultCase {
    const char* name;
    const char* fault;
    const char* logLine;
};

// Pairs each server fault with the log line it must leave. The same path runs for broken
// transfers, error statuses and bodies that are not JSON.
class PolicyFault : public PolicyRequest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PolicyFault, FailureStoresNothing) {
    standin::Fault fault;
    ASSERT_TRUE(standin::Fault::parse(GetParam().fault, fault));
    server->setFault("/port/api/protocal", fault);
    // The old text must stay as it was, which shows that a failure neither clears nor overwrites
    // it.
    manager()->setYinSiNeiRong("kept\n");
    manager()->addYinSiHttp();
    ASSERT_TRUE(runUntil([&] { return answered(); }));
    EXPECT_EQ(manager()->getYinSiNeiRong(), "kept\n");
    EXPECT_TRUE(logged(GetParam().logLine));
    // This line is logged for received policy content, so its absence shows that no content was
    // accepted.
    EXPECT_FALSE(logged("http yinsizhengce neirong:"));
}

// The two cases with a readable answer name the JSON problem in full. For the other three the test
// fixes just the common start of the message, as the rest comes from the client.
INSTANTIATE_TEST_SUITE_P(Faults, PolicyFault,
                         ::testing::Values(FaultCase{"ServerError", "status500", "http fail: "},
                                           FaultCase{"NotFound", "status:404", "http fail: "},
                                           FaultCase{"CutOffJson", "malformed",
                                                     "http fail: policy response is not JSON"},
                                           FaultCase{"HtmlPage", "wrong-content",
                                                     "http fail: policy response is not JSON"},
                                           FaultCase{"CutOffTransfer", "truncated", "http fail: "}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

// A body that arrives as a successful answer but holds no policy string. The cases go one level
// deeper each time, from no JSON at all to a p_content of the wrong type.
struct BodyCase {
    const char* name;
    std::string body;
};

class PolicyBody : public PolicyRequest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(PolicyBody, WithoutAPolicyStringItIsAFailure) {
    manager()->setYinSiNeiRong("kept\n");
    deliver(GetParam().body);
    EXPECT_EQ(manager()->getYinSiNeiRong(), "kept\n");
    // Checks the shared beginning of the messages, so the exact reason may differ from case to
    // case.
    EXPECT_TRUE(logged("http fail: policy response"));
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, PolicyBody,
    ::testing::Values(BodyCase{"EmptyBody", ""}, BodyCase{"NotJson", "<html>hi</html>"},
                      BodyCase{"Array", "[1,2]"}, BodyCase{"NoData", "{\"code\":200}"},
                      BodyCase{"DataNotObject", "{\"data\":\"x\"}"},
                      BodyCase{"NoContent", "{\"data\":{}}"},
                      BodyCase{"ContentNotString", "{\"data\":{\"p_content\":5}}"},
                      BodyCase{"ContentNull", "{\"data\":{\"p_content\":null}}"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

TEST_F(PolicyRequest, AnEmptyPolicyIsStoredAsOneLine) {
    // An empty string is still a string and so a valid policy, unlike a missing or null one: it is
    // stored, as a lone line end.
    deliver("{\"data\":{\"p_content\":\"\"}}");
    EXPECT_EQ(manager()->getYinSiNeiRong(), "\n");
}

TEST_F(PolicyRequest, AnswerForAnotherTagIsIgnored) {
    manager()->setYinSiNeiRong("kept\n");
    // The body is valid and marked as a success, so nothing but the tag keeps it out. Being
    // ignored is not a failure either, hence no log line.
    deliver("{\"data\":{\"p_content\":\"new\"}}", true, "http_other");
    EXPECT_EQ(manager()->getYinSiNeiRong(), "kept\n");
    EXPECT_FALSE(logged("http fail"));
}

TEST_F(PolicyRequest, FailedAnswerLogsTheClientError) {
    // The client's own error text must follow the prefix, so the log tells the cause.
    deliver("", false);
    EXPECT_TRUE(logged("http fail: HTTP/1.1 500 Internal Server Error"));
}

}  // namespace
