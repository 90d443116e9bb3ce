/*
 * Turns a mode's JSON record into a checked list of immutable themes, throwing at the first fault.
 * Load fetches the record and has ReadTheme build one theme at a time, with ReadLabel for the
 * label part. They take fields through a Reader, whose only state is the location text put before
 * its error messages. An oversized list does not throw: it is cut, and the reason is left in the
 * result for the caller to log.
 */
#include "themes/ThemesCollection.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Files.h"
#include "engine/JsonFields.h"
#include "engine/Resources.h"

namespace quorvel {

namespace {

// Every fault names where it is, so whoever edits the theme files can find it at once.
class Reader {
public:
    explicit Reader(std::string where) : where_(std::move(where)) {}

    // Being noreturn, it lets callers go straight on to use what they just checked, with no return
    // after the call.
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error(where_ + ": " + what);
    }

    // The reference points into the caller's JSON, so it lasts only as long as that record does.
    // The type is tested first so that a wrong container is not reported as a missing field.
    const OrderedJson& Member(const OrderedJson& object, const std::string& field) const {
        if (!object.is_object()) Fail("'" + field + "' is read from something that is no object");
        auto it = object.find(field);
        if (it == object.end()) Fail("field '" + field + "' is missing");
        return *it;
    }

    std::string String(const OrderedJson& object, const std::string& field) const {
        std::string out;
        if (!ReadJsonValue(Member(object, field), out)) Fail("field '" + field + "' is no text");
        return out;
    }

    int Int(const OrderedJson& object, const std::string& field) const {
        int out = 0;
        if (!ReadJsonValue(Member(object, field), out)) Fail("field '" + field + "' is no integer");
        return out;
    }

    // An enumeration stored as its number, checked against its last value.
    int Enum(const OrderedJson& object, const std::string& field, int last) const {
        int value = Int(object, field);
        if (value < 0 || value > last) {
            Fail("field '" + field + "' is " + std::to_string(value) + ", outside 0.." +
                 std::to_string(last));
        }
        return value;
    }

    ColorRgba Color(const OrderedJson& value, const std::string& field) const {
        ColorRgba color;
        // The type test must come first: get_ref may ask for a string only when the value is one.
        if (!value.is_string() ||
            !ColorRgba::Parse(value.get_ref<const std::string&>().c_str(), color)) {
            Fail("field '" + field + "': malformed colour " + DumpJson(value) +
                 " (\"#RRGGBB\" or \"#RRGGBBAA\")");
        }
        return color;
    }

    ColorRgba ColorMember(const OrderedJson& object, const std::string& field) const {
        return Color(Member(object, field), field);
    }

    // Bricks and swatches pick from these by index with clamping, so one colour is the least.
    std::vector<ColorRgba> Colors(const OrderedJson& object, const std::string& field) const {
        const OrderedJson& list = Member(object, field);
        if (!list.is_array()) Fail("field '" + field + "' is no list");
        if (list.empty()) Fail("field '" + field + "' holds no colour");
        std::vector<ColorRgba> colors;
        // The position goes into the field name, so a bad third entry is reported as, say,
        // 'labelColors[2]'.
        for (size_t i = 0; i < list.size(); ++i) {
            colors.push_back(Color(list[i], field + "[" + std::to_string(i) + "]"));
        }
        return colors;
    }

private:
    std::string where_;
};

// Reads the label type and, when there is one, its list of pictures.
Label ReadLabel(const Reader& reader, const OrderedJson& theme) {
    const OrderedJson& object = reader.Member(theme, "label");
    Label label;
    // The 1 is the last LabelType; a new enumerator needs it raised, or its number is refused.
    label.labelType = static_cast<LabelType>(reader.Enum(object, "labelType", 1));
    auto it = object.is_object() ? object.find("collection") : object.end();
    // An absent or null collection is allowed for either label type and leaves the optional unset;
    // one that is present must hold a non-empty list.
    if (it == object.end() || it->is_null()) return label;
    const OrderedJson& sprites = reader.Member(*it, "sprites");
    SpritesCollection collection;
    if (!ReadJsonValue(sprites, collection.sprites)) {
        reader.Fail("field 'label.collection.sprites' is no list of sprite names");
    }
    if (collection.sprites.empty()) reader.Fail("field 'label.collection.sprites' is empty");
    label.collection = std::move(collection);
    return label;
}

std::shared_ptr<const ThemePreset> ReadTheme(const std::string& where, size_t index,
                                             const OrderedJson& object) {
    // Until the name is known, faults can only give the theme's position, counted from 0.
    Reader reader(where + ", theme " + std::to_string(index));
    auto theme = std::make_shared<ThemePreset>();
    theme->name = reader.String(object, "name");
    if (theme->name.empty()) reader.Fail("field 'name' is empty");
    // From here on faults give the name instead, which is easier to search for in the file than a
    // position.
    reader = Reader(where + ", theme '" + theme->name + "'");
    // Only an absent title falls back to the name; one that is present but not text fails.
    theme->title = object.contains("title") ? reader.String(object, "title") : theme->name;

    const OrderedJson& price = reader.Member(object, "price");
    // As with the label type, the 1 is the last PriceType and must grow with that enumeration.
    theme->price.type = static_cast<PriceType>(reader.Enum(price, "type", 1));
    theme->price.value = reader.Int(price, "value");
    theme->label = ReadLabel(reader, object);
    theme->labelColors = reader.Colors(object, "labelColors");
    theme->spriteColors = reader.Colors(object, "spriteColors");
    theme->buttonColors = reader.Colors(object, "buttonColors");
    theme->emptyColor = reader.ColorMember(object, "emptyColor");
    theme->fieldColor = reader.ColorMember(object, "fieldColor");
    theme->text = reader.ColorMember(object, "text");
    theme->backgroundColor = reader.ColorMember(object, "backgroundColor");
    theme->backgroundSprite = reader.String(object, "backgroundSprite");
    return theme;
}

}  // namespace

ThemesCollection ThemesCollection::Load(const std::string& resourcePath) {
    const std::string where = "ThemesCollection '" + resourcePath + "'";
    Reader reader(where);
    const OrderedJson* record = Resources::LoadJson(resourcePath);
    if (record == nullptr) reader.Fail("resource missing or not valid JSON");
    const OrderedJson& list = reader.Member(*record, "themes");
    if (!list.is_array()) reader.Fail("field 'themes' is no list");
    if (list.empty()) reader.Fail("field 'themes' holds no theme");

    ThemesCollection collection;
    // Not a fault that throws: ten themes, for example, leave a message here and the first eight
    // load as usual.
    if (list.size() > MaxThemes) {
        const std::string file = files::Join(Resources::AssetsDirectory(), resourcePath + ".json");
        collection.refused = where + " (" + file + "): field 'themes' holds " +
                             std::to_string(list.size()) + " themes, at most " +
                             std::to_string(MaxThemes) + " fit the theme panel; only the first " +
                             std::to_string(MaxThemes) + " are used";
    }
    // Themes past the limit are never parsed, so a mistake in one of them goes unreported. A fault
    // in any theme before it abandons the whole collection.
    for (size_t i = 0; i < std::min(list.size(), MaxThemes); ++i)
        collection.themes.push_back(ReadTheme(where, i, list[i]));
    // The list was checked to be non-empty and MaxThemes is above zero, so there is a front
    // element.
    const ThemePreset& first = *collection.themes.front();
    // A new mode starts in this theme without a purchase, so a price above 0 is treated as a data
    // fault.
    if (first.price.value > 0) {
        reader.Fail("theme '" + first.name +
                    "', field 'price.value': the first theme must be free");
    }
    return collection;
}

}  // namespace quorvel
