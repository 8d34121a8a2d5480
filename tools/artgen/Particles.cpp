/*
 * Turns one JSON emitter entry into an XML property list. One table supplies both the accepted
 * keys and their defaults, so the check and the output cannot drift apart. The entry is checked in
 * full first; then each table row is written in table order with the entry's number or the row's
 * default. The result is handed over at the very end, so a failed call leaves the caller's string
 * as it was.
 */
#include "Particles.h"

#include <cstdio>
#include <map>
#include <sstream>

#include "Json.h"

namespace artgen {

namespace {

// One row of the table: the key's name, whether it is written as an integer or a real element, and
// the value used when the entry lacks it.
struct Key {
    const char* name;
    bool integer;
    double def;
};

// Emitter keys with their defaults. emitterType 0 is gravity mode, 1 radius mode. Blend
// functions are GL constants (770 source alpha, 1 one, 771 one minus source alpha).
const Key kKeys[] = {
    {"angle", false, 90},
    {"angleVariance", false, 180},
    {"blendFuncDestination", true, 1},
    {"blendFuncSource", true, 770},
    {"duration", false, 0.2},
    {"emitterType", true, 0},
    {"finishColorAlpha", false, 0},
    {"finishColorBlue", false, 1},
    {"finishColorGreen", false, 1},
    {"finishColorRed", false, 1},
    {"finishColorVarianceAlpha", false, 0},
    {"finishColorVarianceBlue", false, 0},
    {"finishColorVarianceGreen", false, 0},
    {"finishColorVarianceRed", false, 0},
    {"finishParticleSize", false, 8},
    {"finishParticleSizeVariance", false, 0},
    {"gravityx", false, 0},
    {"gravityy", false, -200},
    {"maxParticles", true, 40},
    {"maxRadius", false, 100},
    {"maxRadiusVariance", false, 0},
    {"minRadius", false, 0},
    {"minRadiusVariance", false, 0},
    {"particleLifespan", false, 0.8},
    {"particleLifespanVariance", false, 0.3},
    {"radialAccelVariance", false, 0},
    {"radialAcceleration", false, 0},
    {"rotatePerSecond", false, 0},
    {"rotatePerSecondVariance", false, 0},
    {"rotationEnd", false, 0},
    {"rotationEndVariance", false, 0},
    {"rotationStart", false, 0},
    {"rotationStartVariance", false, 0},
    {"sourcePositionVariancex", false, 0},
    {"sourcePositionVariancey", false, 0},
    {"sourcePositionx", false, 0},
    {"sourcePositiony", false, 0},
    {"speed", false, 250},
    {"speedVariance", false, 80},
    {"startColorAlpha", false, 1},
    {"startColorBlue", false, 1},
    {"startColorGreen", false, 1},
    {"startColorRed", false, 1},
    {"startColorVarianceAlpha", false, 0},
    {"startColorVarianceBlue", false, 0},
    {"startColorVarianceGreen", false, 0},
    {"startColorVarianceRed", false, 0},
    {"startParticleSize", false, 32},
    {"startParticleSizeVariance", false, 10},
    {"tangentialAccelVariance", false, 0},
    {"tangentialAcceleration", false, 0},
};

// Formats a value for the list. Integers lose their fraction, so 770.9 becomes 770; reals get four
// decimals, so 0.2 becomes 0.2000 and 0.00001 becomes 0.0000.
std::string number(double v, bool integer) {
    char buf[64];
    if (integer)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
        std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

}  // namespace

bool writeParticlePlist(const rapidjson::Value& entry, std::string& xml) {
    const std::string file = getString(entry, "file");
    // Index by name into kKeys; the pointers stay valid because the table is static.
    std::map<std::string, const Key*> known;
    for (const auto& k : kKeys)
        known[k.name] = &k;
    for (const auto& m : entry.GetObject()) {
        const std::string name = m.name.GetString();
        // These three may hold text, so they skip the number check; comment is accepted and left
        // out of the result.
        if (name == "file" || name == "textureFileName" || name == "comment") continue;
        if (!known.count(name)) {
            std::fprintf(stderr, "artgen: %s: unknown emitter key \"%s\"\n", file.c_str(),
                         name.c_str());
            return false;
        }
        // A wrong type must stop here, because getNumber below would quietly put the default in
        // its place.
        if (!m.value.IsNumber()) {
            std::fprintf(stderr, "artgen: %s: \"%s\" must be a number\n", file.c_str(),
                         name.c_str());
            return false;
        }
    }
    const std::string texture = getString(entry, "textureFileName");
    if (texture.empty()) {
        std::fprintf(stderr, "artgen: %s needs a textureFileName\n", file.c_str());
        return false;
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& k : kKeys) {
        // Types were checked above, so the default applies just to keys the entry leaves out.
        const double v = getNumber(entry, k.name, k.def);
        out << "    <key>" << k.name << "</key>\n";
        if (k.integer)
            out << "    <integer>" << number(v, true) << "</integer>\n";
        else
            out << "    <real>" << number(v, false) << "</real>\n";
    }
    out << "    <key>textureFileName</key>\n    <string>" << texture << "</string>\n";
    out << "</dict>\n</plist>\n";
    xml = out.str();
    return true;
}

}  // namespace artgen
