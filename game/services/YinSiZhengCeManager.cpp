#include "game/services/YinSiZhengCeManager.h"

#include "game/framework/OrvoProcessState.h"

#include <new>

#include <rapidjson/document.h>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace {
YinSiZhengCeManager* gManager = nullptr;

// Erases from the first `open` through the first `close` after it, replacing the pair with
// `replacement`, until no such pair is left. A `close` before any `open` stays as text, and an
// `open` with no `close` after it ends the loop, so the cleaning always ends.
void erasePairs(std::string& text, char open, char close, const char* replacement) {
    for (;;) {
        size_t begin = text.find(open);
        if (begin == std::string::npos) return;
        size_t end = text.find(close, begin + 1);
        if (end == std::string::npos) return;
        text.replace(begin, end - begin + 1, replacement);
    }
}

// The string at data.p_content of a JSON body, or false with the reason.
bool policyFromBody(const std::string& body, std::string& policy, std::string& reason) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    if (doc.HasParseError()) {
        reason = "policy response is not JSON";
        return false;
    }
    if (!doc.IsObject() || !doc.HasMember("data") || !doc["data"].IsObject()) {
        reason = "policy response has no data object";
        return false;
    }
    const rapidjson::Value& data = doc["data"];
    auto content = data.FindMember("p_content");
    if (content == data.MemberEnd() || !content->value.IsString()) {
        reason = "policy response has no string at data.p_content";
        return false;
    }
    policy.assign(content->value.GetString(), content->value.GetStringLength());
    return true;
}
}  // namespace

YinSiZhengCeManager* YinSiZhengCeManager::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("YinSiZhengCeManager", &YinSiZhengCeManager::destroyInstance);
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
    request->setResponseCallback([](sprout::HttpClient* client, sprout::HttpResponse* response) {
        // The manager may have been forgotten (a simulated restart) while the request ran.
        if (gManager) gManager->onResponseCallback(client, response);
    });
    inFlight_.insert(request);
    sprout::HttpClient::getInstance()->send(request);
    request->release();
}

void YinSiZhengCeManager::onResponseCallback(sprout::HttpClient* client,
                                             sprout::HttpResponse* response) {
    (void)client;
    if (!response) return;
    sprout::HttpRequest* request = response->getHttpRequest();
    inFlight_.erase(request);
    if (!response->isSucceed()) {
        sprout::log("http fail: %s", response->getErrorBuffer().c_str());
        return;
    }
    if (!request || request->getTag() != kRequestTag) return;
    std::string policy;
    std::string reason;
    if (!policyFromBody(response->getResponseDataString(), policy, reason)) {
        sprout::log("http fail: %s", reason.c_str());
        return;
    }
    sprout::log("http yinsizhengce neirong:%s", policy.c_str());
    decodeNeiRong(policy);
}

void YinSiZhengCeManager::decodeNeiRong(std::string html) {
    std::vector<std::string> pieces;
    for (std::string& paragraph : decodeNeiRongQie(html, "</p>")) {
        for (std::string& line : decodeNeiRongQie(paragraph, "<br/>"))
            pieces.push_back(std::move(line));
    }
    std::string out;
    for (std::string& piece : pieces) {
        out += decodeNeiRongQu(std::move(piece));
        out += '\n';
    }
    setYinSiNeiRong(std::move(out));
}

std::vector<std::string> YinSiZhengCeManager::decodeNeiRongQie(std::string text,
                                                               std::string separator) {
    std::vector<std::string> out;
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
    if (out.empty()) out.push_back(std::move(text));
    return out;
}

std::string YinSiZhengCeManager::decodeNeiRongQu(std::string piece) {
    erasePairs(piece, '<', '>', "");
    erasePairs(piece, '&', ';', " ");
    return piece;
}
