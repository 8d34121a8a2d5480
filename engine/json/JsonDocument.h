#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/json/JsonValue.h"

namespace sprout {

// JSON text parsed into a tree (rapidjson inside, no rapidjson type outside): scene files,
// server responses. Parsing is iterative (deep nesting cannot exhaust the stack) and checks that
// strings are UTF-8. A failed parse has no root and says why.
class JsonDocument {
  public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    static JsonDocument parse(std::string_view text);

    bool ok() const { return error_.empty(); }
    // Why the text is not JSON ("Invalid value. at offset 12"); empty when it parsed.
    const std::string& error() const { return error_; }
    // The top value; the missing value when the parse failed.
    JsonValue root() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace sprout
