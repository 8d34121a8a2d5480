/*
 * Runs a small HTTP server that answers fixed routes from fixture files and can be told to
 * misbehave for chosen requests. start() registers the routes, binds, and runs the listening loop
 * on its own thread, while httplib's pool threads run the handlers. The routes that serve data
 * count the request, then let applyFault answer or delay it, and only then build the normal
 * answer. The mutex guards the variant, faults, counts, request log and stopping flag, which
 * handlers share with the owner's thread. stop() wakes sleeping handlers through the condition
 * variable before it joins the loop.
 */
#include "tools/standin/StandinServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace standin {

namespace {

// httplib listens with a backlog of 5; a burst of connections beyond that loses SYNs and waits
// for the client's retransmission (a second or more). Listening again widens the queue.
class WideServer : public httplib::Server {
  public:
    // The socket is a protected member of httplib's Server, hence the subclass. Before a bind
    // there is no socket and the call does nothing.
    void widenBacklog(int backlog) {
        if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, backlog);
    }
};

const char* kWrongPage =
    "<!DOCTYPE html><html><head><title>Welcome</title></head>"
    "<body><h1>It works!</h1><p>This is not what you asked for.</p></body></html>";

std::string jsonEscape(const std::string& s) {
    std::string out;
    out.reserve(s.size() + 16);
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// The search goes on after the inserted text, so a `to` that contains `from` is not replaced
// again. `from` must not be empty: an empty search matches at each position and the loop would not
// end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
    return text;
}

}  // namespace

// Reads "name" or "name:argument", so "status:404" gives Status with code 404. A missing argument
// leaves the field at its default. The result is built in a local, so out is unchanged when the
// text is refused.
bool Fault::parse(const std::string& text, Fault& out) {
    Fault f;
    std::string name = text;
    std::string arg;
    if (auto colon = text.find(':'); colon != std::string::npos) {
        name = text.substr(0, colon);
        arg = text.substr(colon + 1);
    }
    char* end = nullptr;
    if (name == "none") {
        f.kind = Kind::None;
    } else if (name == "delay") {
        f.kind = Kind::Delay;
        if (!arg.empty()) {
            f.seconds = std::strtod(arg.c_str(), &end);
            // strtod leaves end at the start of the text when it found no number there; the two
            // parsers below are checked the same way.
            if (end == arg.c_str() || f.seconds < 0) return false;
        }
    } else if (name == "status500") {
        f.kind = Kind::Status;
        f.code = 500;
    } else if (name == "status") {
        f.kind = Kind::Status;
        if (!arg.empty()) {
            f.code = static_cast<int>(std::strtol(arg.c_str(), &end, 10));
            if (end == arg.c_str() || f.code < 100 || f.code > 599) return false;
        }
    } else if (name == "malformed") {
        f.kind = Kind::Malformed;
    } else if (name == "truncated") {
        f.kind = Kind::Truncated;
    } else if (name == "hang") {
        f.kind = Kind::Hang;
    } else if (name == "oversize" || name == "oversize-chunked") {
        f.kind = name == "oversize" ? Kind::Oversize : Kind::OversizeChunked;
        if (!arg.empty()) {
            f.bytes = static_cast<size_t>(std::strtoull(arg.c_str(), &end, 10));
            if (end == arg.c_str()) return false;
        }
    } else if (name == "wrong-content") {
        f.kind = Kind::WrongContent;
    } else {
        return false;
    }
    out = f;
    return true;
}

// The text can be given back to parse. The shorthand status500 comes back as status:500, and a
// delay is written with six decimals, as in delay:1.500000.
std::string Fault::describe() const {
    switch (kind) {
        case Kind::None:
            return "none";
        case Kind::Delay:
            return "delay:" + std::to_string(seconds);
        case Kind::Status:
            return "status:" + std::to_string(code);
        case Kind::Malformed:
            return "malformed";
        case Kind::Truncated:
            return "truncated";
        case Kind::Hang:
            return "hang";
        case Kind::Oversize:
            return "oversize:" + std::to_string(bytes);
        case Kind::OversizeChunked:
            return "oversize-chunked:" + std::to_string(bytes);
        case Kind::WrongContent:
            return "wrong-content";
    }
    return "?";
}

StandinServer::StandinServer(Options options) : options_(std::move(options)) {
    // The name "default" is kept as an empty string, so the appList handler needs to test for
    // empty alone.
    variant_ = options_.variant == "default" ? std::string() : options_.variant;
    if (options_.fixturesDir.empty()) options_.fixturesDir = defaultFixturesDir();
}

// The listening thread must be joined before the members go, as destroying a joinable std::thread
// ends the program.
StandinServer::~StandinServer() {
    stop();
}

std::string StandinServer::defaultFixturesDir() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("NURSERY_STANDIN_FIXTURES"); dir && *dir) return dir;
    return std::string(NURSERY_SOURCE_DIR) + "/tests/fixtures/standin";
}

// Holds a usable port only once start() has bound, since with port 0 the system picks it then.
std::string StandinServer::baseUrl() const {
    return "http://" + options_.host + ":" + std::to_string(port_);
}

// A missing file and an empty one both give an empty string, which callers take as not found.
// Binary mode keeps picture bytes unchanged. The file is read on each call, so an edited fixture
// shows without a restart.
std::string StandinServer::readFixture(const std::string& name) const {
    std::ifstream in(options_.fixturesDir + "/" + name, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool StandinServer::start() {
    if (server_) return true;
    // One file that has to exist stands for the whole folder, so a wrong path is noticed here and
    // not at the first request.
    if (readFixture("policy.html").empty()) {
        std::fprintf(stderr, "standin: no fixtures in \"%s\"\n", options_.fixturesDir.c_str());
        return false;
    }
    {
        // An earlier stop() left the flag set; with it still set, sleepFor would return at once
        // and delays and hangs would vanish after a restart.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = false;
    }
    server_ = std::make_unique<WideServer>();
    int threads = options_.threads;
    // httplib owns the pool returned here. A delayed or hanging answer holds one of its threads
    // for as long as it lasts.
    server_->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
    server_->set_keep_alive_max_count(1000);
    server_->set_read_timeout(5, 0);
    // The handlers are in place before the loop starts, so no request can arrive while the routes
    // are still being added.
    route();
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.host);
        // httplib reports a failed bind with a negative number; as 0 it meets the check below.
        if (port_ <= 0) port_ = 0;
    } else if (server_->bind_to_port(options_.host, options_.port)) {
        port_ = options_.port;
    }
    if (port_ == 0) {
        std::fprintf(stderr, "standin: cannot bind %s:%d\n", options_.host.c_str(), options_.port);
        // Dropping the server lets a later start() try again, instead of returning true at the
        // top.
        server_.reset();
        return false;
    }
    // This has to come after the bind, which creates the socket. Clients that connect before the
    // loop runs wait in this queue.
    static_cast<WideServer*>(server_.get())->widenBacklog(1024);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() that comes before the listening loop has started would be lost and leave the
    // loop running for ever: return only once it runs.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

// The order matters: raise the flag, wake the sleepers, stop httplib, join, and only then destroy
// the server that the thread is using. A second call finds no server and returns.
void StandinServer::stop() {
    if (!server_) return;
    {
        // The flag changes under the lock so that a handler about to wait either sees it or is
        // already waiting when the notification comes.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    server_->stop();
    // The loop ends only after its pool has finished the running handlers, so a hang that was not
    // woken would hold this join for a day.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void StandinServer::setVariant(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    variant_ = name == "default" ? std::string() : name;
}

// Returns a copy made under the lock; the default variant reads as an empty string.
std::string StandinServer::variant() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return variant_;
}

std::vector<std::string> StandinServer::variantNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code a missing folder gives an empty list rather than an exception. Directory
    // order is unspecified, hence the sort below.
    for (const auto& entry :
         std::filesystem::directory_iterator(options_.fixturesDir + "/variants", ec))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The key is a path, a path with its query, or "*" for any request that has no closer match. None
// removes the entry, which uncovers a wider one: clearing one path does not exempt it from "*".
void StandinServer::setFault(const std::string& key, const Fault& fault) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (fault.kind == Fault::Kind::None) {
        faults_.erase(key);
    } else {
        faults_[key] = fault;
    }
}

void StandinServer::clearFaults() {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_.clear();
}

size_t StandinServer::requestCount(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    // find is used rather than [] so that asking about an unseen path adds no entry.
    auto it = counts_.find(key);
    return it == counts_.end() ? 0 : it->second;
}

// A request with a query counts under two keys: appList?type=1 raises both the bare path and the
// full target. The test keeps a request without a query from being counted twice under one key.
// The log gets a single entry per request.
void StandinServer::count(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++counts_[req.path];
    if (req.target != req.path) ++counts_[req.target];
    requests_.push_back(req.target);
}

std::vector<std::string> StandinServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// Waits on the condition variable instead of sleeping, so stop() can cut it short. The mutex is
// released during the wait, and the predicate returns at once if the server is already stopping.
void StandinServer::sleepFor(double seconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

// Applies the fault set for the request's path, if any. True when the fault has produced the
// whole answer; false when the normal answer should follow (no fault, or after a delay).
bool StandinServer::applyFault(const httplib::Request& req, httplib::Response& res, bool isJson) {
    // The fault is copied and the lock dropped before acting on it, because sleepFor locks the
    // same mutex and would deadlock.
    Fault fault;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The closest match wins: the target with its query, then the bare path, then "*".
        auto it = faults_.find(req.target);
        if (it == faults_.end()) it = faults_.find(req.path);
        if (it == faults_.end()) it = faults_.find("*");
        if (it == faults_.end()) return false;
        fault = it->second;
    }
    using K = Fault::Kind;
    switch (fault.kind) {
        case K::None:
            return false;
        case K::Delay:
            sleepFor(fault.seconds);
            return false;
        case K::Status:
            res.status = fault.code;
            res.set_content("{\"code\":" + std::to_string(fault.code) + ",\"msg\":\"error\"}",
                            "application/json");
            return true;
        case K::Malformed:
            // The text breaks off inside a string but is sent whole with its correct length, so
            // the failure appears in the JSON parser and not in the transfer.
            res.set_content("{\"code\":200,\"data\":{\"apps\":[{\"app_id\":1,\"app_name\":\"Pup",
                            "application/json");
            return true;
        case K::Truncated: {
            std::string full = isJson ? readFixture("applist-1.json") : readFixture("policy.html");
            // Padding to 64 bytes leaves at least 32 to send, even when the fixture is missing.
            if (full.size() < 64) full.resize(64, ' ');
            // The provider runs after this function has returned, so the bytes are kept alive by a
            // shared pointer that the lambda holds.
            auto half = std::make_shared<std::string>(full.substr(0, full.size() / 2));
            // The full length is announced but half of it sent: for a fixture of 1000 bytes the
            // client is promised 1000 and gets 500.
            res.set_content_provider(
                full.size(), isJson ? "application/json" : "image/png",
                [half](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset < half->size()) {
                        sink.write(half->data() + offset, half->size() - offset);
                        return true;
                    }
                    return false;  // give up: the connection closes short of the length
                });
            return true;
        }
        case K::Hang:
            // In practice this ends when stop() wakes it or the day is over.
            sleepFor(24 * 3600.0);
            return true;
        case K::Oversize:
        case K::OversizeChunked: {
            size_t total = fault.bytes;
            // Sends blanks from one shared block, so a huge body takes no matching memory. The
            // last piece is shortened: 100000 bytes go out as 65536 and then 34464. offset must
            // not exceed total, or the unsigned subtraction would wrap.
            auto writeSome = [total](size_t offset, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, ' ');
                size_t n = std::min(block.size(), total - offset);
                return sink.write(block.data(), n);
            };
            if (fault.kind == K::Oversize) {
                // Here the size stands in the header, so a client can refuse before reading. The
                // chunked form below gives no length, and the client finds out only while it
                // reads.
                res.set_content_provider(
                    total, "application/json",
                    [writeSome](size_t offset, size_t, httplib::DataSink& sink) {
                        return writeSome(offset, sink);
                    });
            } else {
                res.set_chunked_content_provider(
                    "application/json", [writeSome, total](size_t offset, httplib::DataSink& sink) {
                        // A chunked body has no known length, so the provider itself must say when
                        // it is finished.
                        if (offset >= total) {
                            sink.done();
                            return true;
                        }
                        return writeSome(offset, sink);
                    });
            }
            return true;
        }
        case K::WrongContent:
            // The status stays a success, so only the content type and the body tell the client
            // that something is wrong.
            res.set_content(kWrongPage, "text/html");
            return true;
    }
    return false;
}

void StandinServer::route() {
    httplib::Server& s = *server_;

    s.Get("/port/api/protocal", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        if (applyFault(req, res, true)) return;
        if (req.get_param_value("p_type") != "1") {
            res.status = 404;
            res.set_content("{\"code\":404,\"msg\":\"unknown p_type\"}", "application/json");
            return;
        }
        std::string policy = readFixture("policy.html");
        // The policy is HTML placed inside a JSON string, so its quotes and newlines must be
        // escaped.
        res.set_content("{\"code\":200,\"msg\":\"ok\",\"data\":{\"p_type\":1,\"p_content\":\"" +
                            jsonEscape(policy) + "\"}}",
                        "application/json");
    });

    s.Get("/port/api/appList", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        if (applyFault(req, res, true)) return;
        std::string type = req.get_param_value("type");
        std::string body;
        // Only these values are let into the file name; any other type leaves the body empty and
        // ends as 404.
        if (type == "1" || type == "2" || type == "5") {
            // The variant is read once, so a change during the request can't mix two sets. A
            // variant folder needs only the lists it changes: one without applist-2.json falls
            // back to the common file.
            const std::string chosen = variant();
            if (!chosen.empty())
                body = readFixture("variants/" + chosen + "/applist-" + type + ".json");
            if (body.empty()) body = readFixture("applist-" + type + ".json");
        }
        if (body.empty()) {
            res.status = 404;
            res.set_content("{\"code\":404,\"msg\":\"unknown type\"}", "application/json");
            return;
        }
        // Fixtures write {base} where the server's own address belongs, since the port may be
        // known only after the bind.
        res.set_content(replaceAll(body, "{base}", baseUrl()), "application/json");
    });

    s.Get("/port/api/appDown", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        if (applyFault(req, res, true)) return;
        res.set_content("{\"code\":200,\"msg\":\"ok\"}", "application/json");
    });

    // The pattern admits no slash, so the name always refers to a file directly in the icons
    // folder.
    s.Get(R"(/icons/([A-Za-z0-9_.-]+\.png))",
          [this](const httplib::Request& req, httplib::Response& res) {
              count(req);
              if (applyFault(req, res, false)) return;
              std::string name = req.matches[1];
              std::string png = readFixture("icons/" + name);
              if (png.empty()) {
                  res.status = 404;
                  res.set_content("no such icon", "text/plain");
                  return;
              }
              res.set_content(png, "image/png");
          });

    // Each hop is counted, so the count shows how many redirects a client followed before it gave
    // up.
    s.Get("/__standin/redirect-loop", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        res.set_redirect("/__standin/redirect-loop");
    });

    s.Get("/__standin/redirect-to", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        res.set_redirect(req.get_param_value("url"));
    });

    s.Get("/__standin/bytes", [this](const httplib::Request& req, httplib::Response& res) {
        count(req);
        if (applyFault(req, res, false)) return;
        // A missing or unreadable n gives 0, and so an empty body.
        size_t n = std::strtoull(req.get_param_value("n").c_str(), nullptr, 10);
        res.set_content(std::string(n, 'b'), "application/octet-stream");
    });

    // This route and the control routes after it neither count themselves nor pass through
    // applyFault. The counts therefore hold no control traffic, and a fault on "*" can't block the
    // request that clears it.
    s.Get("/__standin/fault", [this](const httplib::Request& req, httplib::Response& res) {
        Fault f;
        if (!Fault::parse(req.get_param_value("fault"), f) || req.get_param_value("path").empty()) {
            res.status = 400;
            res.set_content("bad fault\n", "text/plain");
            return;
        }
        setFault(req.get_param_value("path"), f);
        res.set_content("ok\n", "text/plain");
    });

    // An empty name passes the check and selects the default set, as does "default".
    s.Get("/__standin/variant", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string name = req.get_param_value("name");
        // Only names of fixture folders: the name becomes part of a path.
        for (char c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') {
                res.status = 400;
                res.set_content("bad variant name\n", "text/plain");
                return;
            }
        setVariant(name);
        res.set_content("ok\n", "text/plain");
    });

    // Only the faults go; the variant, the counts and the request log stay.
    s.Get("/__standin/clear", [this](const httplib::Request&, httplib::Response& res) {
        clearFaults();
        res.set_content("ok\n", "text/plain");
    });

    // The path may carry a query, which asks for that exact target; one never requested gives 0.
    s.Get("/__standin/count", [this](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::to_string(requestCount(req.get_param_value("path"))) + "\n",
                        "text/plain");
    });
}

}  // namespace standin
