#pragma once

namespace qoclient {

// For whole-client tests (QOCLIENT_CLOCK_STEP=SECONDS): the monotonic clock turns virtual and
// moves on by that many seconds every frame, so time-outs of minutes pass in a few hundred frames.
void StartVirtualClockStep();

}  // namespace qoclient
