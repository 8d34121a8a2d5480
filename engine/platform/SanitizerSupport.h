#pragma once

namespace sprout {

// Under AddressSanitizer, loads the system's GL driver libraries once and keeps them loaded for
// the life of the process. Drivers unloaded at shutdown leave their allocations without a
// module name, so leak reports inside them could neither be read nor suppressed. A no-op in
// ordinary builds.
void pinGraphicsDriversForLeakChecks();

}  // namespace sprout
