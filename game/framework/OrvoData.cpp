/*
 * Keeps one shared object, created on first request and deleted by destroyInstance, and splits
 * texts into pieces.
 */
#include "game/framework/OrvoData.h"

#include <new>

#include "game/framework/OrvoProcessState.h"

namespace {
OrvoData* gData = nullptr;
}

OrvoData* OrvoData::getInstance() {
    // The static initialiser runs once, so destroyInstance is registered a single time even when
    // the object is deleted and created again.
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoData", &OrvoData::destroyInstance);
    if (!gData) gData = new (std::nothrow) OrvoData();
    return gData;
}

void OrvoData::destroyInstance() {
    delete gData;
    gData = nullptr;
}

std::vector<std::string> OrvoData::getStringVector(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) {
        pieces.push_back(std::move(text));
        return pieces;
    }
    std::string::size_type start = 0;
    for (;;) {
        std::string::size_type at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // "a,,b," split at "," gives "a", "" and "b": start is then 5, the text's length.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}
