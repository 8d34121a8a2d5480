#pragma once

#include <rapidjson/document.h>

#include <string>

namespace artgen {

// Writes the emitter of one artwork/particles.json entry as an XML property list with every
// usual emitter key (missing keys take the defaults of a gentle burst). Keys are written in a
// fixed order. Returns false for an unknown key (a typo would otherwise be silently ignored).
bool writeParticlePlist(const rapidjson::Value& entry, std::string& xml);

}  // namespace artgen
