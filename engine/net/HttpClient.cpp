/*
 * Runs GET transfers on a worker thread and brings their outcomes back to the main thread. A Job
 * moves by unique_ptr from list to list: send() puts it in incoming_, startJobs() takes it through
 * starting_ to active_, finishJob() settles the outcome, deliver() parks it in delivering_ and
 * posts a closure, and complete() runs the callbacks and keeps it in spare_. Lists that both
 * threads reach while the worker runs are guarded by a mutex. A refused request skips the worker
 * but takes the same way back.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/ProgramIdentity.h"
#include "engine/base/Ref.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace sprout {

namespace {

std::unique_ptr<HttpClient>& sharedClient() {
    static std::unique_ptr<HttpClient> client;
    return client;
}

// Reads a setting given in seconds, fractions allowed: "2.5" gives 2500. Text that does not start
// with a number, zero and negative values are logged and give the fallback.
long envMilliseconds(const char* key, long fallback) {
    const std::optional<std::string> setting = ProgramIdentity::setting(key);
    if (!setting) return fallback;
    const std::string name = ProgramIdentity::settingsPrefix() + key;
    const char* v = setting->c_str();
    char* end = nullptr;
    double s = std::strtod(v, &end);
    if (end == v || s <= 0) {
        sprout::log("http: ignoring %s=\"%s\" (seconds expected)", name.c_str(), v);
        return fallback;
    }
    return static_cast<long>(s * 1000.0);
}

}  // namespace

// Judges the text only; nothing is looked up or contacted. After the scheme, "me@box:81/x" is cut
// to "me@box:81", then to "box:81", then split into host "box" and port "81".
bool HttpClient::isServerUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else {
        return false;
    }
    // The authority up to the path; without its user part and port, a host must be left.
    std::string authority = url.substr(rest, url.find_first_of("/?#", rest) - rest);
    // The user part goes first, since a colon in it would be taken for the start of the port.
    if (size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host = authority;
    // Brackets hold an IPv6 host, whose own colons must not be read as the port separator; close
    // == 1 is the empty host "[]".
    if (!host.empty() && host[0] == '[') {
        size_t close = host.find(']');
        if (close == std::string::npos || close == 1) return false;
        std::string port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!port.empty() && port[0] != ':') return false;
        // From here on authority holds only the port text, empty when there is none.
        authority = port.empty() ? "" : port.substr(1);
    } else if (size_t colon = host.find(':'); colon != std::string::npos) {
        authority = host.substr(colon + 1);
        host.resize(colon);
    } else {
        authority.clear();
    }
    if (host.empty()) return false;
    for (char c : host)
        if (std::isspace(static_cast<unsigned char>(c))) return false;
    if (!authority.empty()) {
        // At most five digits reach std::stoi, so it can neither throw nor overflow; "99999"
        // passes here and fails the range test.
        if (authority.size() > 5 || authority.find_first_not_of("0123456789") != std::string::npos)
            return false;
        int port = std::stoi(authority);
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

// Starts from the defaults; a setting that is absent or refused leaves its default standing.
HttpSettings HttpSettings::fromEnvironment() {
    HttpSettings s;
    s.connectTimeoutMs = envMilliseconds("HTTP_CONNECT_TIMEOUT", s.connectTimeoutMs);
    s.totalTimeoutMs = envMilliseconds("HTTP_TIMEOUT", s.totalTimeoutMs);
    const std::string prefix = ProgramIdentity::settingsPrefix();
    if (auto setting = ProgramIdentity::setting("HTTP_MAX_BYTES")) {
        const char* v = setting->c_str();
        char* end = nullptr;
        // Reading stops at the first character that cannot belong to the number; end == v means no
        // number was found.
        unsigned long long n = std::strtoull(v, &end, 10);
        if (end != v && n > 0) {
            s.maxResponseBytes = static_cast<size_t>(n);
        } else {
            sprout::log("http: ignoring %sHTTP_MAX_BYTES=\"%s\"", prefix.c_str(), v);
        }
    }
    if (auto setting = ProgramIdentity::setting("SERVER_URL")) {
        const char* v = setting->c_str();
        if (HttpClient::isServerUrl(v)) {
            s.serverUrl = v;
        } else {
            sprout::log("http: ignoring %sSERVER_URL=\"%s\" (http or https URL expected)",
                        prefix.c_str(), v);
        }
    }
    return s;
}

// One request from send() to its callback. Made on the main thread, worked on by the worker
// while in flight, handed back to the main thread to be delivered, then kept for the next send
// (its strings, buffers and response object are reused).
struct HttpClient::Job {
    RefPtr<HttpRequest> request;  // retained and released on the main thread only
    // The full address, after send() has put the server in front of a path.
    std::string url;
    // A copy taken at send(), so the worker reads it without a lock and later setSettings() calls
    // do not reach it.
    HttpSettings settings;
    bool refused = false;  // failed before any transfer (the error says why)
    // The request's processor (the request is retained and does not change while in flight).
    const HttpBodyProcessor* processor = nullptr;
    bool background = false;  // copied from the request on the main thread
    CURL* easy = nullptr;
    std::vector<uint8_t> body;
    std::string statusLine;
    // Set by the write callback, so that finishJob() can tell a body over the limit from other
    // write errors.
    bool overflow = false;
    // curl writes here during the transfer. The Job stays at one address while its unique_ptr
    // moves between lists.
    char errorBuffer[CURL_ERROR_SIZE] = {};
    // The outcome.
    bool succeeded = false;
    long code = 0;
    std::string error;
    // Handed to the callback; reused when nobody else kept it.
    RefPtr<HttpResponse> response;

    // Matters for jobs dropped in flight; finishJob() has already nulled the handle of finished
    // ones.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// The clients alive, by id: a delivery posted to the main thread finds its client here (or
// nothing, when the client was destroyed meanwhile). Never destroyed: the shared client goes
// at exit, after statics made later than it, and still unregisters itself here.
std::mutex& clientsMutex() {
    static auto* m = new std::mutex();
    return *m;
}
std::vector<std::pair<unsigned long long, HttpClient*>>& clients() {
    static auto* all = new std::vector<std::pair<unsigned long long, HttpClient*>>();
    return *all;
}
// Ids are not reused, so a late closure cannot reach a newer client that happens to sit at the
// same address.
std::atomic<unsigned long long> gNextClientId{1};

}  // namespace

// The lock covers the lookup alone. The pointer stays good afterwards because posted closures and
// the destructor both run on the main thread.
HttpClient* HttpClient::find(unsigned long long id) {
    std::lock_guard<std::mutex> lock(clientsMutex());
    for (const auto& [clientId, client] : clients())
        if (clientId == id) return client;
    return nullptr;
}

HttpClient* HttpClient::getInstance() {
    auto& client = sharedClient();
    if (!client) client = std::make_unique<HttpClient>();
    return client.get();
}

// Runs the destructor, which waits for the worker to end; a later getInstance() makes a new
// client.
void HttpClient::destroyInstance() {
    sharedClient().reset();
}

HttpClient::HttpClient(HttpSettings settings, MainThreadPoster poster)
    : id_(gNextClientId++), poster_(std::move(poster)) {
    static std::once_flag curlInit;
    // libcurl's global setup must come before other use of the library, and runs once however many
    // clients are made.
    std::call_once(curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!settings.serverUrl.empty() && !HttpClient::isServerUrl(settings.serverUrl)) {
        sprout::log("http: ignoring server URL \"%s\" (http or https URL expected)",
                    settings.serverUrl.c_str());
        settings.serverUrl.clear();
    }
    settings_ = std::move(settings);
    {
        std::lock_guard<std::mutex> lock(clientsMutex());
        clients().emplace_back(id_, this);
    }
    multi_ = curl_multi_init();
    // Started last, since run() uses multi_ and the queues at once.
    worker_ = std::thread([this] { run(); });
}

HttpClient::~HttpClient() {
    {
        // Unregistered first, so closures that run from now on find no client.
        std::lock_guard<std::mutex> lock(clientsMutex());
        auto& all = clients();
        all.erase(std::remove_if(all.begin(), all.end(),
                                 [this](const auto& entry) { return entry.second == this; }),
                  all.end());
    }
    // Set before the wake-up, so a worker roused from its poll sees it. Without the wake-up the
    // join could wait out the poll's timeout, up to a second.
    stop_ = true;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    if (worker_.joinable()) worker_.join();
    // The worker has ended: drop what it still held (on this, the main thread).
    for (auto& job : active_) {
        // A handle must leave the multi handle before it is cleaned up, which ~Job does at the
        // clear() below.
        if (job->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), job->easy);
    }
    active_.clear();
    incoming_.clear();
    starting_.clear();
    // Deliveries still queued find no client and do nothing; their jobs are dropped here.
    delivering_.clear();
    spare_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::setSettings(const HttpSettings& settings) {
    // The address goes through setServerUrl() to be checked, and only after the block, because
    // that call locks the same non-recursive mutex.
    std::string server = settings.serverUrl;
    {
        std::lock_guard<std::mutex> lock(settingsMutex_);
        settings_ = settings;
        settings_.serverUrl.clear();
    }
    setServerUrl(server);
}

HttpSettings HttpClient::getSettings() const {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    return settings_;
}

void HttpClient::setServerUrl(const std::string& url) {
    if (!url.empty() && !HttpClient::isServerUrl(url)) {
        sprout::log("http: ignoring server URL \"%s\" (http or https URL expected)", url.c_str());
        std::lock_guard<std::mutex> lock(settingsMutex_);
        settings_.serverUrl.clear();
        return;
    }
    std::lock_guard<std::mutex> lock(settingsMutex_);
    settings_.serverUrl = url;
}

std::string HttpClient::getServerUrl() const {
    std::lock_guard<std::mutex> lock(settingsMutex_);
    return settings_.serverUrl;
}

void HttpClient::setObserver(std::function<void(const HttpResponse&)> observer) {
    std::shared_ptr<const Observer> held;
    // Shared ownership lets complete() copy the pointer under the lock and call it afterwards;
    // replacing the observer does not destroy one that is running.
    if (observer) held = std::make_shared<const Observer>(std::move(observer));
    std::lock_guard<std::mutex> lock(observerMutex_);
    observer_ = std::move(held);
}

// Turns a request into a job, reusing one from spare_ when possible, and queues it for the worker.
// A request that cannot be sent goes to deliver() with its error set, so its callback comes by the
// usual route. Null is ignored.
void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    std::unique_ptr<Job> job;
    if (!spare_.empty()) {
        job = std::move(spare_.back());
        spare_.pop_back();
    } else {
        job = std::make_unique<Job>();
    }
    job->request = request;
    {
        std::lock_guard<std::mutex> lock(settingsMutex_);
        job->settings = settings_;
    }
    // A request can lower the limit but not raise it: with a limit of 8000, a cap of 1000 gives
    // 1000, while 9000 or 0 leaves 8000.
    if (size_t cap = request->getMaxResponseBytes();
        cap > 0 && cap < job->settings.maxResponseBytes)
        job->settings.maxResponseBytes = cap;
    job->processor = request->getBodyProcessor() ? &request->getBodyProcessor() : nullptr;
    job->background = request->isBackground();
    // Assumed refused; only the branches that build a full URL clear this. The resets that follow
    // wipe what a reused job kept from its last transfer.
    job->refused = true;
    job->succeeded = false;
    job->code = 0;
    job->overflow = false;
    job->errorBuffer[0] = '\0';
    job->statusLine.clear();
    job->body.clear();
    job->error.clear();
    const std::string& url = request->getUrl();
    if (request->getRequestType() != HttpRequest::Type::Get) {
        job->error.assign("only GET requests are supported");
    } else if (!url.empty() && url[0] == '/') {
        const std::string& server = job->settings.serverUrl;
        if (server.empty()) {
            job->error.assign("no server address set for \"")
                .append(url)
                .append("\" (set ")
                .append(ProgramIdentity::settingsPrefix())
                .append("SERVER_URL)");
        } else {
            // Trailing slashes go, as the path brings its own: a server ending in "//" and the
            // path "/a" meet in a single slash.
            size_t end = server.size();
            while (end > 0 && server[end - 1] == '/')
                --end;
            job->url.assign(server, 0, end).append(url);
            job->refused = false;
        }
    } else if (url.empty()) {
        job->error.assign("empty URL");
    } else {
        job->url.assign(url);
        job->refused = false;
    }
    // Counted before the hand-over, so complete() cannot lower the count first.
    ++pending_;
    if (job->refused) {
        // A reused job may still hold an earlier URL; the response must report the one asked for.
        job->url.assign(url);
        deliver(std::move(job));
        return;
    }
    bool noWakeUp = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Read under the lock that run() holds while it clears the flag and then looks at
        // incoming_. A flag still set means the worker will look again by itself; a cleared one
        // means this send must wake it.
        noWakeUp = request->isBackground() && pollingOnItsOwn_;
        incoming_.push_back(std::move(job));
    }
    // One wake-up per batch: sends within a frame share it.
    if (!noWakeUp && !wakePending_.exchange(true)) {
        ++wakeUps_;
        curl_multi_wakeup(static_cast<CURLM*>(multi_));
    }
}

bool HttpClient::startJobs() {
    std::vector<std::unique_ptr<Job>>& fresh = starting_;
    // Cleared before the swap: a send that still saw the flag set has already queued its job, so
    // the swap below takes it.
    wakePending_ = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // Swapping keeps the lock short; the curl setup runs without it.
        fresh.swap(incoming_);
    }
    bool background = false;
    for (auto& job : fresh) {
        if (job->background) background = true;
        CURL* easy = curl_easy_init();
        job->easy = easy;
        const HttpSettings& s = job->settings;
        curl_easy_setopt(easy, CURLOPT_URL, job->url.c_str());
        // Lets run() get from a finished handle back to its job.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
        // Keeps curl from using signals for timeouts, which do not suit a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirect targets are held to the same two schemes, so a redirect cannot lead to a local
        // file, for example.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, s.maxRedirects);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
        // Ends a transfer whose announced length is already over the limit; the write callback
        // counts the bytes of bodies that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(s.maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "sprout-http/1");
        // The + turns the lambda into a plain function pointer, which the variadic
        // curl_easy_setopt needs.
        curl_easy_setopt(
            easy, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
                auto* j = static_cast<Job*>(user);
                size_t n = size * count;
                // Tested before the copy, so the body never grows past the limit: with a limit of
                // 1000 and 900 held, 100 more bytes are kept and 101 abort.
                if (j->body.size() + n > j->settings.maxResponseBytes) {
                    j->overflow = true;
                    return size_t{0};  // aborts the transfer
                }
                j->body.insert(j->body.end(), data, data + n);
                return n;
            });
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
        curl_easy_setopt(
            easy, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* user) {
                auto* j = static_cast<Job*>(user);
                size_t n = size * count;
                // Header lines come one by one without a terminating zero, hence the length test
                // before memcmp.
                if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
                    std::string line(data, n);
                    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
                        line.pop_back();
                    j->statusLine = line;  // the last response's line wins (redirects)
                }
                return n;
            });
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());
        curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
        // Only the ownership moves; the job pointers given to curl above stay valid.
        active_.push_back(std::move(job));
    }
    fresh.clear();  // keeps its capacity for the next swap
    return background;
}

// The worker's loop: take up new jobs, let curl work, collect finished transfers, then sleep in
// curl_multi_poll until something happens or the timeout ends.
void HttpClient::run() {
    using WorkerClock = std::chrono::steady_clock;
    auto* multi = static_cast<CURLM*>(multi_);
    WorkerClock::time_point ownPollsUntil{};
    while (!stop_) {
        if (startJobs()) {
            // A batch with a background request restarts the window: with one taken up at 0 ms and
            // another at 600 ms, the worker polls on its own until 1600 ms.
            ownPollsUntil = WorkerClock::now() + std::chrono::milliseconds(kBackgroundWindowMs);
            std::lock_guard<std::mutex> lock(queueMutex_);
            pollingOnItsOwn_ = true;
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &job);
            // Copied out before the handle is removed, because msg is no longer valid after that.
            CURLcode result = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            if (job) finishJob(job, static_cast<int>(result));
        }
        if (stop_) break;
        // The longest sleep; a wake-up, socket activity or one of curl's timers ends it sooner.
        int timeoutMs = 1000;
        {
            std::lock_guard<std::mutex> lock(queueMutex_);
            if (pollingOnItsOwn_ && WorkerClock::now() >= ownPollsUntil) pollingOnItsOwn_ = false;
            // A job that came without a wake-up is taken up now.
            if (!incoming_.empty()) continue;
            if (pollingOnItsOwn_) timeoutMs = static_cast<int>(kBackgroundPollMs);
        }
        curl_multi_poll(multi, nullptr, 0, timeoutMs, nullptr);
    }
}

// Settles the outcome on the worker, in this order: too large, transfer error, status outside
// 200-299, then the body processor. The caller has already taken the handle out of multi_.
void HttpClient::finishJob(Job* job, int curlResult) {
    auto result = static_cast<CURLcode>(curlResult);
    long code = 0;
    // Stays 0 when no response arrived.
    curl_easy_getinfo(job->easy, CURLINFO_RESPONSE_CODE, &code);
    job->code = code;
    // Asked first, because the write callback's own abort would otherwise show as curl's general
    // write error.
    if (job->overflow || result == CURLE_FILESIZE_EXCEEDED) {
        job->error =
            "response larger than " + std::to_string(job->settings.maxResponseBytes) + " bytes";
    } else if (result != CURLE_OK) {
        // The buffer has the more exact text, but curl may leave it empty.
        job->error = job->errorBuffer[0] ? job->errorBuffer : curl_easy_strerror(result);
    } else if (code < 200 || code > 299) {
        // A 404 gives a line such as "HTTP/1.1 404 Not Found", or "HTTP status 404" when no status
        // line was seen.
        job->error =
            job->statusLine.empty() ? "HTTP status " + std::to_string(code) : job->statusLine;
    } else {
        job->succeeded = true;
    }
    // Only the body of a successful response is processed, and here on the worker, so decoding
    // takes no main-thread time. A failed decode makes the whole response a failed one.
    if (job->succeeded && job->processor) {
        std::string error;
        if (!(*job->processor)(job->body, error)) {
            job->succeeded = false;
            job->error = error.empty() ? "the response could not be decoded" : error;
        }
    }
    curl_easy_cleanup(job->easy);
    // Nulled so that ~Job does not clean it up a second time.
    job->easy = nullptr;
    auto it = std::find_if(active_.begin(), active_.end(),
                           [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
    if (it == active_.end()) return;
    std::unique_ptr<Job> finished = std::move(*it);
    active_.erase(it);
    deliver(std::move(finished));
}

void HttpClient::deliver(std::unique_ptr<Job> job) {
    Job* handed = job.get();
    {
        std::lock_guard<std::mutex> lock(deliverMutex_);
        // Stored before the closure is posted, since the main thread may run it at once and
        // complete() looks for the job here.
        delivering_.push_back(std::move(job));
    }
    // The closure holds an id and a pointer (small enough for std::function to keep without
    // allocating); the job stays owned by the client until the closure runs.
    const unsigned long long id = id_;
    std::function<void()> fn = [id, handed] {
        if (HttpClient* client = find(id)) client->complete(handed);
    };
    if (poster_) {
        poster_(std::move(fn));
    } else {
        MainThreadQueue::getInstance().post(std::move(fn));
    }
}

void HttpClient::complete(Job* handed) {
    std::unique_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(deliverMutex_);
        // The pointer is only compared, not followed, until the job is found in the list and owned
        // here again.
        auto it =
            std::find_if(delivering_.begin(), delivering_.end(),
                         [handed](const std::unique_ptr<Job>& j) { return j.get() == handed; });
        if (it == delivering_.end()) return;
        job = std::move(*it);
        delivering_.erase(it);
    }
    std::shared_ptr<const Observer> observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex_);
        // Copied out so that the observer runs without the lock and may itself call setObserver().
        observer = observer_;
    }
    // A response still held by someone from an earlier delivery is left to them.
    if (!job->response || job->response->getReferenceCount() != 1) {
        auto* fresh = new HttpResponse(nullptr);
        job->response = fresh;
        // The RefPtr holds its own reference, so the one from new is given back and the count is
        // 1.
        fresh->release();
    }
    HttpResponse* response = job->response.get();
    response->setHttpRequest(job->request.get());
    response->setSucceed(job->succeeded);
    response->setResponseCode(job->code);
    response->setResponseData(std::move(job->body));
    response->setErrorBuffer(job->error);
    response->setUrl(job->url);
    job->request.reset();
    // Lowered before the callback, so a callback that asks getPendingCount() no longer finds its
    // own request counted.
    --pending_;
    HttpRequest* request = response->getHttpRequest();
    if (request && request->getResponseCallback()) {
        request->getResponseCallback()(this, response);
    }
    if (observer && *observer) (*observer)(*response);
    // A count of 1 means neither the callback nor the observer kept the response.
    if (response->getReferenceCount() == 1) {
        // Kept for the next delivery: the request and the body go now, as they would with it.
        response->setHttpRequest(nullptr);
        response->setResponseData({});
    } else {
        // Whoever kept the response has it to themselves; the next delivery of this job makes a
        // fresh one.
        job->response.reset();
    }
    // It pointed into the request, which may be gone by now.
    job->processor = nullptr;
    // Put back only after the callbacks, so a send() from inside one takes another job and not the
    // one being delivered.
    spare_.push_back(std::move(job));
}

}  // namespace sprout
