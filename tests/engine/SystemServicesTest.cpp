/*
 * Checks which addresses are passed on to the installed URL opener and that a quit request stays
 * raised until it is cleared. SetUp swaps in an opener that only records, and a log sink that
 * keeps errors. Each address then shows up either in the opened list or as one error line. The
 * opener, the sink and the quit flag are shared by the whole process, so TearDown resets all
 * three.
 */
#include "engine/SystemServices.h"

#include <gtest/gtest.h>

#include "engine/Log.h"

namespace quorvel {
namespace {

struct RecordingOpener : UrlOpener {
    std::vector<std::string>* opened;
    // Keeps a pointer to the fixture's list, so the list must outlive the opener.
    explicit RecordingOpener(std::vector<std::string>& list) : opened(&list) {}
    void Open(const std::string& url) override { opened->push_back(url); }
};

// Every test runs with a recording opener: no browser is ever started from here.
struct SystemServicesTest : ::testing::Test {
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    std::unique_ptr<UrlOpener> previous;

    void SetUp() override {
        // Installing returns the opener that was in place, which is kept here to be handed back in
        // TearDown.
        previous = SystemServices::InstallUrlOpener(std::make_unique<RecordingOpener>(opened));
        Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level == LogLevel::Error) errors.emplace_back(m);
        });
    }
    void TearDown() override {
        Log::SetSink({});
        SystemServices::InstallUrlOpener(std::move(previous));
        SystemServices::ClearQuitRequest();
    }
};

TEST_F(SystemServicesTest, OnlyHttpAndHttpsAddressesReachTheOpener) {
    struct Case {
        std::string url;
        bool passed;
    };
    // The scheme may be in either case but must start the text, so a leading blank or option
    // refuses it, as do a missing host and a blank or line end further on.
    const std::vector<Case> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d=$(e)", true},  // no shell: any character is just text
        {"", false},
        {"https://", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-a https://example.org", false},
        {"example.org", false},
        {" https://example.org", false},
        {"https://example.org/ --new-window", false},
        {"https://example.org/\nsecond line", false},
        {"httpx://example.org", false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.url);
        opened.clear();
        errors.clear();
        SystemServices::OpenUrl(test.url);
        EXPECT_EQ(SystemServices::IsWebAddress(test.url), test.passed);
        if (test.passed) {
            EXPECT_EQ(opened, std::vector<std::string>{test.url});
            EXPECT_TRUE(errors.empty());
        } else {
            EXPECT_TRUE(opened.empty());
            // The count covers both calls above, so IsWebAddress must answer without logging
            // anything itself.
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("refused"), std::string::npos);
            EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one log line";
        }
    }
}

TEST_F(SystemServicesTest, QuitAppRaisesTheFlagTheLoopPolls) {
    EXPECT_FALSE(SystemServices::QuitRequested());
    SystemServices::QuitApp();
    EXPECT_TRUE(SystemServices::QuitRequested());
    SystemServices::ClearQuitRequest();
    EXPECT_FALSE(SystemServices::QuitRequested());
}

}  // namespace
}  // namespace quorvel
