#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace standin {

// How one path misbehaves.
struct Fault {
    enum class Kind {
        None,
        Delay,            // answer normally after `seconds`
        Status,           // answer with status `code` (500 by default)
        Malformed,        // 200 with JSON cut off in the middle
        Truncated,        // announce a length, send half of it, close the connection
        Hang,             // never answer (until the server stops)
        Oversize,         // 200 with `bytes` of body and its Content-Length
        OversizeChunked,  // 200 with `bytes` of body, chunked (no length announced)
        WrongContent,     // 200 with an HTML page where JSON or a picture is expected
    };
    Kind kind = Kind::None;
    double seconds = 2.0;
    int code = 500;
    size_t bytes = 9u * 1024u * 1024u;

    // "delay:1.5", "status500", "status:404", "malformed", "truncated", "hang", "oversize",
    // "oversize:1000000", "oversize-chunked", "wrong-content", "none". Returns false on an
    // unknown name.
    static bool parse(const std::string& text, Fault& out);
    std::string describe() const;
};

// A local stand-in for the maker's servers: the privacy policy, the three app lists and the
// icon pictures they name, served from a fixtures folder, with faults chosen per path.
//
// GET /port/api/protocal?p_type=1      {"code":200,"data":{"p_content":"<policy html>"}}
// GET /port/api/appList?type=1|2|5     {"code":200,"data":{"apps":[records]}}
// GET /port/api/appDown?app_id=N       {"code":200}
// GET /icons/<file>.png                the picture
// Test helpers: /__standin/redirect-loop, /__standin/redirect-to?url=U, /__standin/bytes?n=N,
// /__standin/fault?path=P&fault=F (sets a fault at run time), /__standin/clear,
// /__standin/count?path=P (requests seen for P), /__standin/variant?name=V (app-list variant).
//
// Fault keys are a path ("/port/api/appList", every query) or a path with its query
// ("/port/api/appList?type=5", that query exactly); the exact key wins. "*" matches every path.
class StandinServer {
  public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        std::string fixturesDir;
        int threads = 128;
        // App-list variant: "variants/<name>/applist-N.json" replaces the list where it exists
        // (empty: the default lists). See variantNames().
        std::string variant;
    };

    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Binds and starts serving on a thread of its own. False when the port cannot be bound or
    // the fixtures are missing.
    bool start();
    void stop();
    int port() const { return port_; }
    std::string baseUrl() const;

    // Chooses the app-list variant for the requests that follow ("" or "default": none).
    void setVariant(const std::string& name);
    std::string variant() const;
    // The variants the fixtures folder holds.
    std::vector<std::string> variantNames() const;

    void setFault(const std::string& key, const Fault& fault);
    void clearFaults();
    // Requests received for `path` (with or without its query, as the fault keys).
    size_t requestCount(const std::string& key) const;
    // Every request received, as path and query, in the order they arrived.
    std::vector<std::string> requests() const;

    // The fixtures folder in the source tree.
    static std::string defaultFixturesDir();

  private:
    void route();
    bool applyFault(const httplib::Request& req, httplib::Response& res, bool isJson);
    void count(const httplib::Request& req);
    std::string readFixture(const std::string& name) const;
    void sleepFor(double seconds);

    Options options_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Fault> faults_;
    std::string variant_;
    std::map<std::string, size_t> counts_;
    std::vector<std::string> requests_;
    std::condition_variable stopped_;
    bool stopping_ = false;
};

}  // namespace standin
