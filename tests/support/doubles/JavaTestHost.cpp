/*
 * Plays the Java side for tests, recording each bridge call and answering it from tables the test
 * fills in. A method marked missing fails at once; otherwise a handler outranks a fixed answer,
 * and with neither the answer is an empty string. Lookups use the method name alone, so equal
 * names in different classes share one entry.
 */
#include "tests/support/doubles/JavaTestHost.h"

namespace sprout {

std::optional<std::string> JavaTestHost::callStatic(const JavaCall& call) {
    Call record{call.className, call.method, call.signature, call.argument, true};
    if (missing_.count(call.method)) {
        record.found = false;
        calls_.push_back(std::move(record));
        return std::nullopt;
    }
    // The handler may make bridge calls that grow calls_, so the record is found again by index; a
    // reference could dangle.
    const size_t index = calls_.size();
    calls_.push_back(record);
    std::optional<std::string> answer = std::string();
    if (auto it = answers_.find(call.method); it != answers_.end()) answer = it->second;
    if (auto it = handlers_.find(call.method); it != handlers_.end()) {
        Handler handler = it->second;  // the handler may replace itself
        answer = handler(call);
        if (!answer) calls_[index].found = false;
    }
    return answer;
}

void JavaTestHost::setAnswer(const std::string& method, const std::string& answer) {
    answers_[method] = answer;
}

void JavaTestHost::removeMethod(const std::string& method) {
    // Answers and handlers stay stored meanwhile, and apply again after restoreMethod().
    missing_.insert(method);
}
void JavaTestHost::restoreMethod(const std::string& method) {
    missing_.erase(method);
}

void JavaTestHost::setHandler(const std::string& method, Handler handler) {
    if (handler) {
        handlers_[method] = std::move(handler);
    } else {
        handlers_.erase(method);
    }
}

std::vector<std::string> JavaTestHost::methodNames() const {
    std::vector<std::string> out;
    out.reserve(calls_.size());
    for (const auto& c : calls_)
        out.push_back(c.method);
    return out;
}

size_t JavaTestHost::countOf(const std::string& method) const {
    size_t n = 0;
    for (const auto& c : calls_)
        if (c.method == method) ++n;
    return n;
}

}  // namespace sprout
