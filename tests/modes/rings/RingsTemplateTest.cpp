// The rings template's editor values: a board that is not square, or fewer colour weights
// than colours, is a content error that names the record and the field.

#include "RingsModeFixture.h"

namespace quorvel {
namespace {

// The edit changes the parsed template in place, and the message is the part of the error that
// names the field.
struct BadValues {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> edit;
    std::string message;
};

// Without this a failure would print the bytes of the struct, function object included.
void PrintTo(const BadValues& c, std::ostream* os) {
    *os << c.name;
}

class RingsTemplateTest : public RingsModeFixture,
                          public ::testing::WithParamInterface<BadValues> {};

// The edit runs inside the callback, and the exception is expected to leave UseAssets itself when
// the changed template is registered. No scene is built.
TEST_P(RingsTemplateTest, BadEditorValuesNameTheRecordAndTheField) {
    try {
        UseAssets([](const std::filesystem::path& dir) {
            EditJson(dir / "templates" / "Rings.json", GetParam().edit);
        });
        // Reached only when nothing was thrown. Without it, a template that was accepted by
        // mistake would pass the test silently.
        ADD_FAILURE() << "the templates were registered";
    } catch (const std::runtime_error& error) {
        // The text has to name both the record and the field, so that whoever edits the template
        // can find the value.
        const std::string text = error.what();
        EXPECT_NE(text.find("templates/Rings"), std::string::npos) << text;
        EXPECT_NE(text.find(GetParam().message), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, RingsTemplateTest,
    ::testing::Values(BadValues{"NotSquare",
                                [](auto& json) {
                                    // A list of two numbers becomes a JSON array, here four
                                    // columns against three rows.
                                    json["bricksCount"] = {4, 3};
                                },
                                "'bricksCount' must be a square board"},
                      BadValues{
                          "FewerWeightsThanColours",
                          [](auto& json) {
                              // Three weights against the template's eight colours would leave
                              // colours 3 to 7 without one.
                              json["colorsProbabilities"] = {1, 1, 1};
                          },
                          "'colorsProbabilities' holds 3 weights, fewer than colorsCount (8)"},
                      BadValues{"ThresholdsNotIntegers",
                                [](auto& json) {
                                    // One fractional entry is enough for the whole list to be
                                    // refused; 20.5 is not rounded or cut to 20.
                                    json["scoresForUpgrade"] = {10, 20.5};
                                },
                                "'scoresForUpgrade' is not a list of integers"},
                      BadValues{"MarkAnglesMissing",
                                [](auto& json) { json["brick"]["middleRing"].erase("markAngles"); },
                                "'brick.middleRing.markAngles' is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel
