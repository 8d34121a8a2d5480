/*
 * Fetches the policy over HTTP and keeps it as plain lines in one process-wide object.
 * addYinSiHttp sends a request whose body processor decodes on the worker thread into a Decoded
 * shared with the response callback. When that decoding finished, the callback stores its text
 * through onDecoded; otherwise onResponseCallback records the failure or parses the body itself.
 * Both paths first take the request out of inFlight_, and both reset failures_ only once a policy
 * string has been read.
 */
#include "game/services/YinSiZhengCeManager.h"

#include <memory>
#include <new>

#include "engine/base/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/framework/OrvoProcessState.h"

namespace {
// Null until the first getInstance() and again after destroyInstance(). The response callback
// tests it directly, because getInstance() would create a new manager for a late answer.
YinSiZhengCeManager* gManager = nullptr;

// Erases from the first `open` through the first `close` after it, replacing the pair with
// `replacement`, until no such pair is left. A `close` before any `open` stays as text, and an
// `open` with no `close` after it ends the erasing. One pass: what lies before an erased pair
// holds no `open`, so the next pair is always searched for after it.
void erasePairs(std::string& text, char open, char close, const char* replacement) {
    size_t begin = text.find(open);
    if (begin == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    size_t at = 0;
    while (begin != std::string::npos) {
        // With "a<b>c" and an empty replacement, begin is 1 and end is 3, so "a" is copied, at
        // becomes 4 and the tail "c" makes "ac".
        size_t end = text.find(close, begin + 1);
        if (end == std::string::npos) break;
        out.append(text, at, begin - at);
        out += replacement;
        at = end + 1;
        begin = text.find(open, at);
    }
    // After a break, at still points just behind the last erased pair, so the unclosed part is
    // copied whole.
    out.append(text, at, std::string::npos);
    text = std::move(out);
}

// The longest policy written to the log in full.
constexpr size_t kMaxLoggedBytes = 4096;

void logPolicy(const std::string& policy) {
    if (policy.size() <= kMaxLoggedBytes) {
        sprout::log("http yinsizhengce neirong:%s", policy.c_str());
    } else {
        sprout::log("http yinsizhengce neirong:%s... (%zu bytes)",
                    policy.substr(0, kMaxLoggedBytes).c_str(), policy.size());
    }
}

// The string at data.p_content of a JSON body, or false with the reason.
bool policyFromBody(const std::string& body, std::string& policy, std::string& reason) {
    const sprout::JsonDocument doc = sprout::JsonDocument::parse(body);
    if (!doc.ok()) {
        reason = "policy response is not JSON";
        return false;
    }
    const sprout::JsonValue data = doc.root()["data"];
    if (!doc.root().isObject() || !data.isObject()) {
        reason = "policy response has no data object";
        return false;
    }
    const sprout::JsonValue content = data["p_content"];
    if (!content.isString()) {
        reason = "policy response has no string at data.p_content";
        return false;
    }
    policy = content.asString();
    return true;
}
}  // namespace

// What the worker thread makes of a response body: the policy as sent, and its plain lines.
struct YinSiZhengCeManager::Decoded {
    // Set last, after policy and text are both filled, so true means the two strings are complete.
    bool done = false;
    std::string policy;
    std::string text;
};

// Doubles once per failure after the first: 1 gives 1 s, 3 gives 4 s, 5 gives 16 s, and 6 reaches
// 32 s, which is cut to 30 s. The loop stops at the cap, so a huge count neither overflows nor
// takes longer.
double YinSiZhengCeManager::retryDelay(int failures) {
    if (failures <= 0) return 0.0;
    double delay = kFirstRetrySeconds;
    for (int i = 1; i < failures && delay < kMaxRetrySeconds; ++i)
        delay *= 2.0;
    return delay < kMaxRetrySeconds ? delay : kMaxRetrySeconds;
}

YinSiZhengCeManager* YinSiZhengCeManager::getInstance() {
    // The static's initialiser runs once, so repeated calls, even after destroyInstance(), do not
    // register the hook again.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("YinSiZhengCeManager", &YinSiZhengCeManager::destroyInstance);
    // The non-throwing new makes this function return null when memory runs out.
    if (!gManager) gManager = new (std::nothrow) YinSiZhengCeManager();
    return gManager;
}

void YinSiZhengCeManager::destroyInstance() {
    delete gManager;
    gManager = nullptr;
}

void YinSiZhengCeManager::addYinSiHttp() {
    auto* request = new (std::nothrow) sprout::HttpRequest();
    if (!request) return;
    request->setUrl(kRequestPath);
    request->setRequestType(sprout::HttpRequest::Type::Get);
    request->setTag(kRequestTag);
    request->setMaxResponseBytes(kMaxPolicyBytes);
    // Parsing and cleaning run on the client's worker thread; the frame only stores the result.
    auto decoded = std::make_shared<Decoded>();
    request->setBodyProcessor([decoded](std::vector<uint8_t>& body, std::string& error) {
        if (!decodeResponseBody(std::string(body.begin(), body.end()), decoded->policy,
                                decoded->text, error))
            return false;
        decoded->done = true;
        // From here the result exists only in Decoded; the success path must not read the response
        // data.
        body.clear();
        return true;
    });
    request->setResponseCallback(
        [decoded](sprout::HttpClient* client, sprout::HttpResponse* response) {
            // The manager may have been forgotten (a simulated restart) while the request ran.
            if (!gManager) return;
            if (response && response->isSucceed() && decoded->done) {
                gManager->onDecoded(response, *decoded);
            } else {
                gManager->onResponseCallback(client, response);
            }
        });
    // Recorded before sending, so the entry is there to erase however soon the answer comes. The
    // pointer serves as a key only and is not dereferenced through the set.
    inFlight_.insert(request);
    sprout::HttpClient::getInstance()->send(request);
    // Gives up this function's own reference; the request must not be used below this line.
    request->release();
}

void YinSiZhengCeManager::onResponseCallback(sprout::HttpClient* client,
                                             sprout::HttpResponse* response) {
    (void)client;
    if (!response) return;
    sprout::HttpRequest* request = response->getHttpRequest();
    // Erased before any check, so a failed or malformed answer also stops counting as pending.
    // Erasing an absent pointer does nothing.
    inFlight_.erase(request);
    if (!response->isSucceed()) {
        onFailed(response->getErrorBuffer());
        return;
    }
    if (!request || request->getTag() != kRequestTag) return;
    if (response->getResponseData().size() > kMaxPolicyBytes) {
        onFailed("response larger than " + std::to_string(kMaxPolicyBytes) + " bytes");
        return;
    }
    std::string policy;
    std::string reason;
    if (!policyFromBody(response->getResponseDataString(), policy, reason)) {
        onFailed(reason);
        return;
    }
    logPolicy(policy);
    // Reset only after the body has parsed: an HTTP success with unusable JSON still counts as a
    // failure and lengthens the next delay.
    failures_ = 0;
    decodeNeiRong(policy);
}

void YinSiZhengCeManager::onDecoded(sprout::HttpResponse* response, const Decoded& decoded) {
    sprout::HttpRequest* request = response->getHttpRequest();
    inFlight_.erase(request);
    if (!request || request->getTag() != kRequestTag) return;
    logPolicy(decoded.policy);
    failures_ = 0;
    setYinSiNeiRong(decoded.text);
}

// Only logs and counts; the stored text stays and no new request is sent from here.
void YinSiZhengCeManager::onFailed(const std::string& reason) {
    sprout::log("http fail: %s", reason.c_str());
    ++failures_;
}

bool YinSiZhengCeManager::decodeResponseBody(const std::string& body, std::string& policy,
                                             std::string& text, std::string& error) {
    // Checked before parsing, so an oversized body costs no JSON work.
    if (body.size() > kMaxPolicyBytes) {
        error = "response larger than " + std::to_string(kMaxPolicyBytes) + " bytes";
        return false;
    }
    if (!policyFromBody(body, policy, error)) return false;
    text = cleanNeiRong(policy);
    return true;
}

void YinSiZhengCeManager::decodeNeiRong(std::string html) {
    setYinSiNeiRong(cleanNeiRong(html));
}

std::string YinSiZhengCeManager::cleanNeiRong(const std::string& html) {
    std::vector<std::string> pieces;
    // Splitting must come before tag removal, which would erase the separators.
    // "<p>a<br/>b</p><p>c</p>" becomes the pieces "<p>a", "b" and "<p>c", then "a\nb\nc\n". Empty
    // input still yields one piece and so gives "\n", not an empty string.
    for (std::string& paragraph : decodeNeiRongQie(html, "</p>")) {
        for (std::string& line : decodeNeiRongQie(paragraph, "<br/>"))
            pieces.push_back(std::move(line));
    }
    std::string out;
    for (std::string& piece : pieces) {
        out += decodeNeiRongQu(std::move(piece));
        out += '\n';
    }
    return out;
}

std::vector<std::string> YinSiZhengCeManager::decodeNeiRongQie(std::string text,
                                                               std::string separator) {
    std::vector<std::string> out;
    // An empty separator would be found at every position without moving at forward, and the loop
    // below would never end.
    if (separator.empty()) {
        out.push_back(std::move(text));
        return out;
    }
    size_t at = 0;
    for (;;) {
        size_t found = text.find(separator, at);
        if (found == std::string::npos) break;
        out.push_back(text.substr(at, found - at));
        at = found + separator.size();
    }
    if (at < text.size()) out.push_back(text.substr(at));
    // Reached only for empty input, since any other text has left a piece by now.
    if (out.empty()) out.push_back(std::move(text));
    return out;
}

std::string YinSiZhengCeManager::decodeNeiRongQu(std::string piece) {
    // Tags go first so that an "&" inside an attribute cannot pair with a ";" beyond the tag and
    // swallow its ">".
    erasePairs(piece, '<', '>', "");
    erasePairs(piece, '&', ';', " ");
    return piece;
}
