#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

// posix_spawn takes the environment as an argument; POSIX leaves this declaration to the program.
extern char** environ;

using standin::Fault;
using standin::StandinServer;

namespace {

class StandinServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        server_ = std::make_unique<StandinServer>(StandinServer::Options{});
        // The client can only be built once port() is known, so the server starts first. A failed
        // ASSERT here makes gtest skip the test body, so no test runs with a null client_.
        ASSERT_TRUE(server_->start());
        ASSERT_GT(server_->port(), 0);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
        // Bounds each read, so an answer that never comes fails the test instead of blocking it.
        client_->set_read_timeout(5, 0);
    }
    httplib::Result get(const std::string& path) { return client_->Get(path.c_str()); }

    std::unique_ptr<StandinServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(StandinServerTest, PolicyIsHtmlInsideJson) {
    auto res = get("/port/api/protocal?p_type=1");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    rapidjson::Document doc;
    doc.Parse(res->body.c_str());
    ASSERT_FALSE(doc.HasParseError());
    // rapidjson's operator[] asserts on a missing member, so presence is checked before the
    // lookup.
    ASSERT_TRUE(doc.HasMember("data") && doc["data"].HasMember("p_content"));
    ASSERT_TRUE(doc["data"]["p_content"].IsString());
    std::string html = doc["data"]["p_content"].GetString();
    EXPECT_NE(html.find("</p>"), std::string::npos);
    EXPECT_NE(html.find("<br/>"), std::string::npos);
    EXPECT_NE(html.find("&nbsp;"), std::string::npos);
    // The query value takes part in the choice: the same path with p_type=2 has no answer.
    EXPECT_EQ(get("/port/api/protocal?p_type=2")->status, 404);
}

TEST_F(StandinServerTest, AppListsHoldRecordsWithEveryKeyAndLiveIcons) {
    // Type and the exact number of records it must give, for example 18 for type 5.
    const std::vector<std::pair<std::string, size_t>> lists = {{"1", 6}, {"2", 8}, {"5", 18}};
    for (const auto& [type, size] : lists) {
        SCOPED_TRACE("type=" + type);
        auto res = get("/port/api/appList?type=" + type);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        rapidjson::Document doc;
        doc.Parse(res->body.c_str());
        ASSERT_FALSE(doc.HasParseError());
        const auto& apps = doc["data"]["apps"];
        ASSERT_TRUE(apps.IsArray());
        EXPECT_EQ(apps.Size(), size);
        for (const auto& app : apps.GetArray()) {
            ASSERT_TRUE(app["app_id"].IsInt());
            ASSERT_TRUE(app["is_recommend"].IsInt());
            for (const char* key : {"app_name", "app_link", "app_image", "ac_image1", "ac_image2"})
                ASSERT_TRUE(app[key].IsString()) << key;
            std::string link = app["app_link"].GetString();
            EXPECT_NE(link.find('='), std::string::npos);
            std::string image = app["app_image"].GetString();
            // rfind from position 0 can match only at the start, so this is a "starts with" test.
            // It must hold before the next line cuts the base URL off by its length.
            ASSERT_EQ(image.rfind(server_->baseUrl(), 0), 0u) << image;
            // The rest of the URL is a path on this same server, so the icon is really fetched.
            auto icon = get(image.substr(server_->baseUrl().size()));
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->status, 200) << image;
            // The eight-byte PNG signature; a 200 with another kind of body fails here.
            EXPECT_EQ(icon->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        }
    }
    EXPECT_EQ(get("/port/api/appList?type=3")->status, 404);
    EXPECT_EQ(get("/icons/nothing.png")->status, 404);
}

TEST(FaultTest, Parses) {
    struct Case {
        const char* text;
        bool ok;
        Fault::Kind kind;
    };
    using K = Fault::Kind;
    // Both status500 and status:404 are accepted spellings, while status:42 is refused although it
    // is a number. "none" is a valid text, so its row differs from the rejected ones only in the
    // ok column.
    const std::vector<Case> cases = {
        {"delay", true, K::Delay},
        {"delay:1.5", true, K::Delay},
        {"delay:x", false, K::None},
        {"status500", true, K::Status},
        {"status:404", true, K::Status},
        {"status:42", false, K::None},
        {"malformed", true, K::Malformed},
        {"truncated", true, K::Truncated},
        {"hang", true, K::Hang},
        {"oversize:10", true, K::Oversize},
        {"oversize-chunked", true, K::OversizeChunked},
        {"wrong-content", true, K::WrongContent},
        {"none", true, K::None},
        {"explode", false, K::None},
    };
    for (const auto& c : cases) {
        Fault f;
        EXPECT_EQ(Fault::parse(c.text, f), c.ok) << c.text;
        // After a refusal the content of f is not pinned down, so the kind is compared only for
        // accepted texts.
        if (c.ok) {
            EXPECT_EQ(f.kind, c.kind) << c.text;
        }
    }
    Fault f;
    ASSERT_TRUE(Fault::parse("delay:1.5", f));
    EXPECT_DOUBLE_EQ(f.seconds, 1.5);
    ASSERT_TRUE(Fault::parse("status:404", f));
    EXPECT_EQ(f.code, 404);
}

TEST_F(StandinServerTest, FaultsApplyPerPathAndTheExactQueryWins) {
    Fault s500, wrong;
    ASSERT_TRUE(Fault::parse("status500", s500));
    ASSERT_TRUE(Fault::parse("wrong-content", wrong));
    server_->setFault("/port/api/appList?type=5", s500);
    EXPECT_EQ(get("/port/api/appList?type=5")->status, 500);
    EXPECT_EQ(get("/port/api/appList?type=1")->status, 200);
    // Two faults now match type=5: the one set with its query and the one for the bare path. The
    // exact one keeps giving 500, while type=1 has no entry of its own and gets the HTML page.
    server_->setFault("/port/api/appList", wrong);
    EXPECT_EQ(get("/port/api/appList?type=5")->status, 500);
    EXPECT_EQ(get("/port/api/appList?type=1")->body.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(get("/port/api/protocal?p_type=1")->status, 200);
    server_->clearFaults();
    EXPECT_EQ(get("/port/api/appList?type=5")->status, 200);
}

TEST_F(StandinServerTest, FaultsCanBeSetAtRunTime) {
    auto set = get("/__standin/fault?path=/port/api/protocal&fault=malformed");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->status, 200);
    rapidjson::Document doc;
    doc.Parse(get("/port/api/protocal?p_type=1")->body.c_str());
    EXPECT_TRUE(doc.HasParseError());
    // A fault text that does not parse is answered with 400.
    EXPECT_EQ(get("/__standin/fault?path=/x&fault=explode")->status, 400);
    get("/__standin/clear");
    doc.Parse(get("/port/api/protocal?p_type=1")->body.c_str());
    EXPECT_FALSE(doc.HasParseError());
    // Two policy requests were made, one malformed and one intact. Faulty answers count too, the
    // query is left out of the key, and clearing the faults does not reset the count.
    EXPECT_EQ(server_->requestCount("/port/api/protocal"), 2u);
    EXPECT_EQ(get("/__standin/count?path=/port/api/protocal")->body, "2\n");
}

TEST_F(StandinServerTest, TruncatedBodyIsShorterThanAnnounced) {
    Fault f;
    ASSERT_TRUE(Fault::parse("truncated", f));
    server_->setFault("*", f);
    // The client may report no result at all or a response with a short body. Both pass; only a
    // 200 whose body has the announced length fails.
    auto res = get("/port/api/appList?type=1");
    // The client sees a broken transfer.
    EXPECT_FALSE(res && res->status == 200 &&
                 res->body.size() == std::stoul(res->get_header_value("Content-Length")));
}

TEST_F(StandinServerTest, StopEndsAHangingAnswer) {
    Fault f;
    ASSERT_TRUE(Fault::parse("hang", f));
    server_->setFault("*", f);
    std::thread t([this] {
        httplib::Client c("127.0.0.1", server_->port());
        // Much longer than the fixture's five seconds, so the client does not give up first and
        // end the hang in place of stop().
        c.set_read_timeout(60, 0);
        c.Get("/port/api/appList?type=1");
    });
    // The count shows that the request has reached the server, so stop() meets an answer in
    // progress.
    while (server_->requestCount("/port/api/appList") == 0)
        usleep(2000);
    server_->stop();  // must not wait for the hang
    t.join();
}

// The executable: prints its port, honours --fault, ends on SIGTERM.
TEST(StandinExecutableTest, PrintsPortServesAndStops) {
    const std::string exe = std::string(NURSERY_BINARY_DIR) + "/tools/standin/nursery-standin";
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    // In the child, standard output becomes the pipe's write end and the unused read end is
    // closed.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // Port 0 names no fixed port, so the child has to print the one it uses. The fault argument is
    // the fault text, an @ and the path.
    std::vector<std::string> args = {exe, "--port", "0", "--fault", "status:503@/port/api/appList"};
    // These pointers lead into the strings of args, so args must stay unchanged until the spawn.
    // The list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept its copy of the write end, the read below would see no end of file when
    // the child died without printing.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    int port = 0;
    // Blocks until the child prints. Requests follow at once, so the number also means that the
    // child is ready to serve.
    ASSERT_EQ(std::fscanf(f, "%d", &port), 1);
    EXPECT_GT(port, 0);
    httplib::Client c("127.0.0.1", port);
    EXPECT_EQ(c.Get("/port/api/appList?type=1")->status, 503);
    EXPECT_EQ(c.Get("/port/api/protocal?p_type=1")->status, 200);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal exit with 0 shows that the child handled SIGTERM; the signal's default action would
    // make WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::fclose(f);
}

TEST(StandinExecutableTest, RejectsABadFault) {
    const std::string exe = std::string(NURSERY_BINARY_DIR) + "/tools/standin/nursery-standin";
    std::string cmd = exe + " --fault explode@/x >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // std::system gives a wait status, not the plain exit code, hence the macros.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
}

}  // namespace
