/*
 * Parses JSON text into a rapidjson tree that lives on the heap behind impl_; root() hands out a
 * view into that tree, so moving a JsonDocument leaves views already taken valid.
 */
#include "engine/json/JsonDocument.h"

#include "engine/base/Log.h"
#include "rapidjson/document.h"
#include "rapidjson/error/en.h"

namespace sprout {

struct JsonDocument::Impl {
    rapidjson::Document doc;
};

JsonDocument::JsonDocument() = default;
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::parse(std::string_view text) {
    JsonDocument out;
    out.impl_ = std::make_unique<Impl>();
    auto& doc = out.impl_->doc;
    doc.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(text.data(),
                                                                                      text.size());
    if (doc.HasParseError()) {
        // Written before impl_ is dropped, because code and offset are read from the document
        // inside it; root() then finds no impl_ and gives the missing value.
        out.error_ =
            stringFormat("%s at offset %zu", rapidjson::GetParseError_En(doc.GetParseError()),
                         doc.GetErrorOffset());
        out.impl_.reset();
    }
    return out;
}

JsonValue JsonDocument::root() const {
    return impl_ ? JsonValue::fromRaw(&impl_->doc) : JsonValue();
}

}  // namespace sprout
