#pragma once
// Watching the store's files from outside while its thread works: waiting for what a round of
// that thread does, and the journal's header, whose salts change whenever the journal starts
// over (the end of a round that copied everything in).

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

namespace quorvel::testing {

// Polls until `done` holds; the deadline only keeps a broken store from hanging the test.
// False when it never did.
inline bool Eventually(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::string JournalHeader(const std::filesystem::path& journal) {
    std::string header(32, '\0');
    std::ifstream(journal, std::ios::binary).read(header.data(), 32);
    return header;
}

// Until the journal has started over since its header read `before`.
inline bool AwaitJournalRestart(const std::filesystem::path& journal, const std::string& before) {
    return Eventually([&] { return JournalHeader(journal) != before; });
}

}  // namespace quorvel::testing
