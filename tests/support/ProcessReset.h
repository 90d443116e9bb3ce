#pragma once
// Every process-wide service back in its first state: the one place that knows them all, so a
// test never inherits a store, a theme, an advertising service, a log sink, a seed or a
// template from the test before it. The test program's main (TestMain.cpp) runs it before and
// after every test, so no fixture can forget it. Each program builds it with its own sources
// and resets the services of the layers it links, no more: a program links only the layers it
// tests, never one for its reset's sake.

namespace quorvel::testing {

// Fresh in-memory store, progress record and theme registry not loaded yet, no advertising or
// notification service, silent audio with the mixer on, no link opener and no quit request,
// the random source seeded with DefaultSeed, the log to stderr, the source tree's assets with
// no cached record and no registered template, interstitials never shown yet.
void ResetProcess();

inline constexpr unsigned long long DefaultSeed = 20240611;

}  // namespace quorvel::testing
