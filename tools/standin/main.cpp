// nursery-standin: a local stand-in for the maker's servers (privacy policy, app lists, icons).
// Prints the port it listens on as the first line of stdout, then serves until SIGINT or
// SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tools/standin/StandinServer.h"

namespace {

// Writes to stderr even for --help, so stdout never carries anything but the port number.
void usage() {
    std::fprintf(stderr,
                 "usage: nursery-standin [--port N] [--fixtures DIR] [--fault KIND[:ARG]@PATH]...\n"
                 "  --port N      port on 127.0.0.1 (default: any free port, printed on stdout)\n"
                 "  --fixtures D  folder with policy.html, applist-{1,2,5}.json, icons/\n"
                 "  --variant V   app lists from D/variants/V/ where present (see the folder)\n"
                 "  --fault F@P   misbehave on path P (\"/port/api/appList\", "
                 "\"/port/api/appList?type=5\", \"*\"):\n"
                 "                delay[:SECONDS] status500 status:CODE malformed truncated hang\n"
                 "                oversize[:BYTES] oversize-chunked[:BYTES] wrong-content\n"
                 "  Faults can also be set while running: GET "
                 "/__standin/fault?path=P&fault=F, /__standin/clear\n");
}

}  // namespace

// Exits with 2 on a bad command line, 1 when the server cannot start, and 0 after --help or a stop
// signal. Faults are gathered in a list first, since the server is built only once all options are
// known.
int main(int argc, char** argv) {
    standin::StandinServer::Options options;
    std::vector<std::pair<std::string, standin::Fault>> faults;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Captures i by reference and steps it onto the value, so the loop's own ++i then lands on
        // the next option. A missing value ends the process here.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "nursery-standin: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            options.port = std::atoi(value().c_str());
        } else if (arg == "--fixtures") {
            options.fixturesDir = value();
        } else if (arg == "--variant") {
            options.variant = value();
        } else if (arg == "--fault") {
            std::string faultText = value();
            // Splits at the first '@': "delay:1.5@/port/api/appList" gives the fault "delay:1.5"
            // and the key "/port/api/appList". Any later '@' stays in the key.
            auto at = faultText.find('@');
            standin::Fault f;
            if (at == std::string::npos || !standin::Fault::parse(faultText.substr(0, at), f)) {
                std::fprintf(stderr, "nursery-standin: bad fault \"%s\"\n", faultText.c_str());
                usage();
                return 2;
            }
            faults.emplace_back(faultText.substr(at + 1), f);
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "nursery-standin: unknown argument \"%s\"\n", arg.c_str());
            usage();
            return 2;
        }
    }

    // Signals are taken by sigwait below, not by whichever server thread happens to run.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    // Must come before start(): new threads inherit the mask of the thread that creates them, and
    // sigwait needs the signals blocked. One that arrives during startup stays pending until
    // sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);

    standin::StandinServer server(options);
    // Set before start(), so that even the first request meets its fault.
    for (auto& [path, fault] : faults)
        server.setFault(path, fault);
    if (!server.start()) return 1;
    // Asks the server rather than the options, where 0 stands for any free port.
    std::printf("%d\n", server.port());
    // Stdout to a pipe is normally buffered in full; without the flush, a parent process waiting
    // for the port would see nothing while the server runs.
    std::fflush(stdout);
    std::fprintf(stderr, "nursery-standin: serving %s\n", server.baseUrl().c_str());
    for (auto& [path, fault] : faults)
        std::fprintf(stderr, "nursery-standin: %s -> %s\n", path.c_str(), fault.describe().c_str());

    int sig = 0;
    // Holds the main thread while the server's thread does the serving. Shutdown then runs as
    // ordinary code, free of the limits on signal handlers.
    sigwait(&set, &sig);
    server.stop();
    return 0;
}
