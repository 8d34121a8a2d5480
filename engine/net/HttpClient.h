#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sprout {

class HttpRequest;
class HttpResponse;

// Limits and addresses for HTTP transfers. Catalogue URLs are outside input, so every transfer
// is bounded in time and size, limited to http/https, and follows a bounded number of redirects.
struct HttpSettings {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxResponseBytes = 8u * 1024u * 1024u;
    long maxRedirects = 5;
    // Base URL of the maker's server ("http://127.0.0.1:8080"); requests whose URL is a path
    // ("/port/api/...") are sent there. Empty: such requests fail at once.
    std::string serverUrl;

    // Defaults overridden by the program's settings (ProgramIdentity): SERVER_URL,
    // HTTP_CONNECT_TIMEOUT and HTTP_TIMEOUT (seconds) and HTTP_MAX_BYTES.
    static HttpSettings fromEnvironment();
};

// Hands a function to the main thread (it runs at the next frame). Called from the worker.
using MainThreadPoster = std::function<void(std::function<void()>)>;

// GET requests through libcurl's multi interface on one worker thread; many transfers in flight
// at once. Every completion, also an immediate refusal, is delivered on the main thread through
// the poster: by default the Director's scheduler queue, run at the start of the next frame.
// Destroying the client stops the worker; transfers still running are dropped without callback.
// A request's data (URL, body processor, callback) must not change while it is in flight.
//
// Jobs, responses and their strings are reused: once the client has had as many requests in
// flight at a time as it has now, sending and delivering allocate nothing on the main thread
// (besides what the callbacks do).
//
// Sending wakes the worker (one wake-up per frame's batch), except for background requests
// while the worker polls on its own: for kBackgroundWindowMs after it took up a background
// request it looks for new work every kBackgroundPollMs, so a stream of icon requests costs
// the main thread no wake-up each.
class HttpClient {
  public:
    static constexpr long kBackgroundPollMs = 10;
    static constexpr long kBackgroundWindowMs = 1000;

    // The shared client, with settings from the environment and the Director's scheduler.
    static HttpClient* getInstance();
    static void destroyInstance();

    explicit HttpClient(HttpSettings settings = HttpSettings::fromEnvironment(),
                        MainThreadPoster poster = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Queues the request (retained until its callback has run). Main thread.
    void send(HttpRequest* request);

    // Settings apply to requests sent afterwards.
    void setSettings(const HttpSettings& settings);
    HttpSettings getSettings() const;
    // The maker's server base URL (from the desktop's --server flag). Must be http or https;
    // anything else is refused with a log line and leaves the base URL unset.
    void setServerUrl(const std::string& url);
    // An http or https URL (scheme in any case) with a host and, if any, a port of 1-65535:
    // what the environment, the --server flag and setServerUrl accept as the server.
    static bool isServerUrl(const std::string& url);
    std::string getServerUrl() const;

    // Requests sent whose callback has not run yet.
    size_t getPendingCount() const { return pending_.load(); }
    // Wake-ups the main thread has sent the worker so far (benchmarks and tests).
    size_t getWakeUpCount() const { return wakeUps_.load(); }

    // Sees every response on the main thread, after its callback (traffic logs in tests).
    void setObserver(std::function<void(const HttpResponse&)> observer);

  private:
    struct Job;
    using Observer = std::function<void(const HttpResponse&)>;

    void run();
    // Starts the jobs sent since the last call; true when one of them is a background request.
    bool startJobs();
    void finishJob(Job* job, int curlResult);
    // Hands a finished (or refused) job to the main thread. Any thread.
    void deliver(std::unique_ptr<Job> job);
    // Main thread: runs the callback of a job handed over by deliver(), then keeps the job.
    void complete(Job* job);
    // The client with this id, if it still exists.
    static HttpClient* find(unsigned long long id);

    const unsigned long long id_;  // how posted deliveries find the client
    MainThreadPoster poster_;
    std::atomic<size_t> pending_{0};
    mutable std::mutex settingsMutex_;
    HttpSettings settings_;

    std::mutex queueMutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> starting_;  // the worker's swap partner of incoming_
    std::vector<std::unique_ptr<Job>> active_;    // touched by the worker only, until it has ended
    std::mutex deliverMutex_;
    std::vector<std::unique_ptr<Job>> delivering_;  // handed to the main thread, not yet run
    std::vector<std::unique_ptr<Job>> spare_;       // main thread: finished jobs, for reuse
    std::mutex observerMutex_;
    std::shared_ptr<const Observer> observer_;
    void* multi_ = nullptr;
    std::atomic<bool> stop_{false};
    std::atomic<bool> wakePending_{false};  // a wake-up is already on its way to the worker
    // The worker looks at the incoming jobs every kBackgroundPollMs; set by the worker, cleared
    // by it under queueMutex_ (so a send either sees it set or its job is seen by the worker).
    bool pollingOnItsOwn_ = false;
    std::atomic<size_t> wakeUps_{0};
    std::thread worker_;
};

}  // namespace sprout
