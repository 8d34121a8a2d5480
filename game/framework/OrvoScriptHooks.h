#pragma once

#include <functional>
#include <string>
#include <vector>

// What scripts, tests and the tour may read from and do to the running game, beyond its nodes.
//
// Keys: a name ("step", "dress.girl.hair") with a getter that returns the current value as text
// ("3", "true"). Hooks: a name with a function that takes words ("reward 2") and returns "" when
// it did its work, or what went wrong. Any module registers its own; the harness reads them
// (`expect game KEY ...`, `hook NAME ARGS`).
//
// A registration with an owner (a view, usually `this`) is removed when the owner is: every
// OrvoBaseView removes what it owns when it is destroyed, so a scene can register "step" in its
// onRun() and forget about it. A new registration of a name replaces the old one.
class OrvoScriptHooks {
  public:
    using Getter = std::function<std::string()>;
    using Hook = std::function<std::string(const std::vector<std::string>& args)>;

    struct KeyInfo {
        std::string name;
        std::string help;  // what the value means, its range
    };
    struct HookInfo {
        std::string name;
        std::string args;  // the arguments, as a usage line: "NUMBER [DAY]"
        std::string help;
    };

    static void addKey(const std::string& name, std::string help, Getter getter,
                       const void* owner = nullptr);
    static void addHook(const std::string& name, std::string args, std::string help, Hook hook,
                        const void* owner = nullptr);
    static void removeKey(const std::string& name);
    static void removeHook(const std::string& name);
    // Removes every key and hook registered with this owner.
    static void removeOwner(const void* owner);

    // False when no such key is registered.
    static bool readKey(const std::string& name, std::string& value);
    // False, with `error`, when no such hook is registered or the hook refused the arguments.
    static bool runHook(const std::string& name, const std::vector<std::string>& args,
                        std::string& error);

    // Sorted by name.
    static std::vector<KeyInfo> keys();
    static std::vector<HookInfo> hooks();

    // The shared game state's keys, the pop-up key and the shell's hooks (the application
    // registers them at launch; a second call changes nothing). Defined by the application
    // (game/app/OrvoGameKeys.cpp), which knows the game above the framework.
    static void registerGameKeys();
    // Forgets every registration (a simulated restart).
    static void clear();

    // Fills a driver's hook table (the harness's GameHooks) with readers of this registry:
    // readGameKey, listGameKeys, runHook, listHooks. A template, so the game needs nothing of
    // the driver.
    template <typename DriverHooks>
    static void exportTo(DriverHooks& driver) {
        using Entry = typename decltype(driver.listGameKeys())::value_type;
        driver.readGameKey = [](const std::string& key, std::string& value) {
            return readKey(key, value);
        };
        driver.listGameKeys = [] {
            std::vector<Entry> out;
            for (const KeyInfo& k : keys())
                out.push_back(Entry{k.name, "", k.help});
            return out;
        };
        driver.runHook = [](const std::string& name, const std::vector<std::string>& args,
                            std::string& error) { return runHook(name, args, error); };
        driver.listHooks = [] {
            std::vector<Entry> out;
            for (const HookInfo& h : OrvoScriptHooks::hooks())
                out.push_back(Entry{h.name, h.args, h.help});
            return out;
        };
    }

    // Formatting helpers for getters.
    static std::string text(bool value) { return value ? "true" : "false"; }
    static std::string text(int value) { return std::to_string(value); }
    static std::string text(const std::vector<std::string>& list);  // joined with ","
};
