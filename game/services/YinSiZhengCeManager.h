#pragma once

#include <set>
#include <string>
#include <vector>

namespace sprout {
class HttpClient;
class HttpRequest;
class HttpResponse;
}  // namespace sprout

// The privacy policy: downloads it from the maker's server and keeps it, turned from HTML into
// plain lines, in memory for the rest of the process. Empty text means nothing has arrived yet.
class YinSiZhengCeManager {
  public:
    static constexpr const char* kRequestPath = "/port/api/protocal?p_type=1";
    static constexpr const char* kRequestTag = "http_yinsizhengce";
    // A policy body beyond this is refused as a failed request (a real policy is some 20 kB).
    static constexpr size_t kMaxPolicyBytes = 1024 * 1024;
    // Failed fetches of the open dialog wait 1 s, then twice as long each time, up to 30 s.
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kMaxRetrySeconds = 30.0;

    static YinSiZhengCeManager* getInstance();
    // Tests and the harness only: forgets the singleton (a new process has no text and no
    // request in flight).
    static void destroyInstance();

    virtual ~YinSiZhengCeManager() = default;

    // The policy as plain text, lines ended by "\n".
    virtual std::string getYinSiNeiRong() { return YinSiNeiRong_; }
    virtual void setYinSiNeiRong(std::string text) { YinSiNeiRong_ = std::move(text); }

    // Sends one policy request and returns at once; every call sends a new one.
    void addYinSiHttp();
    // Whether a request sent by addYinSiHttp() has not been answered yet.
    bool isRequestPending() const { return !inFlight_.empty(); }
    size_t getPendingCount() const { return inFlight_.size(); }
    // Requests that failed since the last one that brought the text.
    int getFailureCount() const { return failures_; }
    // How long to wait before asking again after `failures` failures in a row (0: at once).
    static double retryDelay(int failures);

    // The completion handler: a successful response whose body is JSON with a string at
    // data.p_content replaces the text; anything else is logged as a failure and changes
    // nothing.
    void onResponseCallback(sprout::HttpClient* client, sprout::HttpResponse* response);

    // Converts the HTML policy into plain lines (one per paragraph and line break) and stores
    // them.
    void decodeNeiRong(std::string html);
    // The conversion alone, linear in the size of the text; safe on any thread.
    static std::string cleanNeiRong(const std::string& html);
    // A whole response body to plain lines: false with the reason when it is larger than
    // kMaxPolicyBytes, not JSON or has no string at data.p_content. Safe on any thread (the
    // HTTP worker runs it).
    static bool decodeResponseBody(const std::string& body, std::string& policy, std::string& text,
                                   std::string& error);
    // Splits `text` at every exact occurrence of `separator`. Empty pieces between separators
    // are kept, an empty rest is not; the result always holds at least one string.
    static std::vector<std::string> decodeNeiRongQie(std::string text, std::string separator);
    // Removes tags ("<...>") and turns each character reference ("&...;") into one space.
    static std::string decodeNeiRongQu(std::string piece);

  protected:
    YinSiZhengCeManager() = default;

  private:
    struct Decoded;
    void onDecoded(sprout::HttpResponse* response, const Decoded& decoded);
    void onFailed(const std::string& reason);

    std::string YinSiNeiRong_;
    int failures_ = 0;
    std::set<const sprout::HttpRequest*> inFlight_;
};
