#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/JavaBackend.h"

namespace sprout {

// A scriptable stand-in for the Java side (tests and the harness). Every call is recorded with
// its class, method, signature and argument. Every method exists and answers "" unless told
// otherwise: answers can be set per method, methods can be made missing, and a handler can act
// on a call (for example report "banner loaded" from showBanner).
class JavaTestHost : public JavaBackend {
  public:
    struct Call {
        std::string className;
        std::string method;
        std::string signature;
        std::optional<std::string> argument;
        bool found = true;
    };
    using Handler = std::function<std::optional<std::string>(const JavaCall& call)>;

    std::optional<std::string> callStatic(const JavaCall& call) override;

    void setAnswer(const std::string& method, const std::string& answer);
    void removeMethod(const std::string& method);
    void restoreMethod(const std::string& method);
    // Runs on each call of `method`; its result replaces the answer (empty optional: missing).
    void setHandler(const std::string& method, Handler handler);

    const std::vector<Call>& calls() const { return calls_; }
    // Method names in call order (found or not).
    std::vector<std::string> methodNames() const;
    size_t countOf(const std::string& method) const;
    void clearCalls() { calls_.clear(); }

  private:
    std::vector<Call> calls_;
    std::map<std::string, std::string> answers_;
    std::set<std::string> missing_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace sprout
