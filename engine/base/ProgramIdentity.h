#pragma once

#include <optional>
#include <string>

namespace sprout {

// Who the engine runs for. The program names itself once at start: its short name (the folder
// of its data under ~/.local/share) and the prefix of its settings in the environment (for
// example "SERVER_URL" is read as PREFIX + "SERVER_URL"). The engine holds no program's name;
// until set, the name is "sprout" and the prefix "SPROUT_".
class ProgramIdentity {
  public:
    static void set(const std::string& name, const std::string& settingsPrefix);
    static std::string name();
    static std::string settingsPrefix();
    // The environment's value of the program's setting `key`; empty optional when unset or "".
    static std::optional<std::string> setting(const std::string& key);
};

}  // namespace sprout
