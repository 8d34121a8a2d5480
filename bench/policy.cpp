// The privacy policy under size.
//
// 1. Cleaning (decodeNeiRong) of a realistic 19 kB policy, 100 kB of it, 1 MB of tags and 1 MB
//    of words: the time per kilobyte should stay flat as the text grows (linear cleaning; the
//    headline is the worst per-kB cost over the 19 kB one, target near 1).
// 2. Laying out one text part of the dialog (a wrapped Label of the 1 kB a frame lays out)
//    against the frame budget of 1/60 s (target well under 1), with larger texts for scale.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "game/services/YinSiZhengCeManager.h"

using Clock = std::chrono::steady_clock;

namespace {

std::string realisticPolicy(size_t bytes) {
    std::string out;
    const std::string para =
        "<p>We collect <b>no</b> personal data of children.&nbsp;The app keeps its settings on "
        "the device only, and nothing is sent anywhere without a parent's consent.<br/>"
        "Contact us at any time.</p>";
    while (out.size() < bytes)
        out += para;
    return out;
}

double msOf(const std::function<void()>& f) {
    auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

}  // namespace

int main() {
    YinSiZhengCeManager* m = YinSiZhengCeManager::getInstance();
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"policy_19k", realisticPolicy(19 * 1024)},
        {"policy_100k", realisticPolicy(100 * 1024)},
        {"tags_1m",
         [] {
             std::string s;
             while (s.size() < 1024 * 1024)
                 s += "<span>";
             return s;
         }()},
        {"words_1m",
         [] {
             std::string s;
             while (s.size() < 1024 * 1024)
                 s += "word ";
             return s;
         }()},
    };
    double perKbSmall = 0, perKbLarge = 0;
    for (auto& c : cases) {
        double ms = msOf([&] { m->decodeNeiRong(c.text); });
        double perKb = ms / (double(c.text.size()) / 1024.0);
        std::printf("clean %-12s %8zu bytes %9.3f ms  (%.4f ms/kB)\n", c.name, c.text.size(), ms,
                    perKb);
        if (perKbSmall == 0) perKbSmall = perKb;
        perKbLarge = std::max(perKbLarge, perKb);
    }
    double partMs = 0;
    for (size_t bytes : {512u, 1024u, 2048u, 4096u, 19u * 1024u}) {
        std::string text;
        while (text.size() < bytes)
            text += "We collect no personal data of children; the app keeps its settings. ";
        double ms = msOf([&] {
            sprout::RefPtr<sprout::Label> l(
                sprout::Label::createWithTTF(text, "", 20.f, 1000.f, sprout::TextHAlignment::Left));
        });
        std::printf("layout %6zu bytes %9.3f ms\n", bytes, ms);
        if (bytes == 1024u) partMs = ms;
    }
    std::printf("policy_clean_ms_per_kb_1m_over_19k: %.2f\n", perKbLarge / perKbSmall);
    std::printf("policy_part_layout_ms: %.2f\n", partMs);
    std::printf("policy_part_layout_over_frame_budget: %.2f\n", partMs / (1000.0 / 60.0));
    return 0;
}
