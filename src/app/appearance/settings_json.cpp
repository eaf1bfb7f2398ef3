/*
 * Turns the preferences into the settings file's JSON text and back through one field table.
 * Encoding clamps a copy and walks the table's fields with std::apply, appending each key and a
 * value written by the overload matching the member's type. Decoding lets read_table fill a
 * Preferences from the same table, then clamps it, so both directions keep the same key set and
 * ranges.
 */
#include "app/appearance/settings_json.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "model/json/number_text.hpp"
#include "model/json/record_table.hpp"
#include "model/json/value_json.hpp"

// The motion level's stored form: any string, matched exactly, Lively unless
// it names another level. Found by the table's reader through the Reader.
namespace model::json {

static bool read(Reader& reader, app::motion::MotionLevel& out) {
    std::string name;
    // Only a non-string value makes this read fail.
    if (!reader.read_string(name)) return false;
    if (name == "off") out = app::motion::MotionLevel::Off;
    else if (name == "calm") out = app::motion::MotionLevel::Calm;
    else out = app::motion::MotionLevel::Lively;
    return true;
}

}  // namespace model::json

namespace app::appearance {

namespace {

namespace json = model::json;

// Defaults come from Preferences itself, so changing a default there changes what clamping falls
// back to.
constexpr float default_glass_strength = Preferences{}.glass_strength;
constexpr float default_snap_threshold = Preferences{}.snap_threshold_px;

// Every key may be missing, so the array form may be short too.
constexpr auto settings_table = json::make_table(
    "struct Preferences", "", json::defaulted("glass_enabled", &Preferences::glass_enabled),
    json::defaulted("glass_strength", &Preferences::glass_strength), json::defaulted("motion", &Preferences::motion),
    json::defaulted("snap_enabled", &Preferences::snap_enabled),
    json::defaulted("snap_canvas", &Preferences::snap_canvas),
    json::defaulted("snap_objects", &Preferences::snap_objects),
    json::defaulted("snap_spacing", &Preferences::snap_spacing),
    json::defaulted("snap_threshold_px", &Preferences::snap_threshold_px));

std::string_view motion_name(motion::MotionLevel level) {
    switch (level) {
        case motion::MotionLevel::Off: return "off";
        case motion::MotionLevel::Calm: return "calm";
        case motion::MotionLevel::Lively: return "lively";
    }
    // Reached only for a value outside the three enumerators.
    return "lively";
}

void append_value(std::string& out, bool value) { out += value ? "true" : "false"; }
void append_value(std::string& out, float value) { json::append_f32(out, value); }
void append_value(std::string& out, motion::MotionLevel level) {
    out += '"';
    out += motion_name(level);
    out += '"';
}

}  // namespace

float clamp_snap_threshold(float threshold_px) {
    // For example 20 gives 16, 1 gives 3, and NaN or infinity gives the default 8.
    return std::isfinite(threshold_px) ? std::clamp(threshold_px, 3.0f, 16.0f) : default_snap_threshold;
}

Preferences clamp_preferences(Preferences preferences) {
    // Likewise -0.2 gives 0, 1.5 gives 1 and NaN gives 0.65.
    preferences.glass_strength = std::isfinite(preferences.glass_strength)
                                     ? std::clamp(preferences.glass_strength, 0.0f, 1.0f)
                                     : default_glass_strength;
    preferences.snap_threshold_px = clamp_snap_threshold(preferences.snap_threshold_px);
    return preferences;
}

std::string encode_preferences(const Preferences& preferences) {
    // Encoding a clamped copy means the file never holds a value that reading it back would
    // change.
    const Preferences clamped = clamp_preferences(preferences);
    std::string out = "{";
    bool first = true;
    std::apply(
        [&](const auto&... fields) {
            const auto append_field = [&](const auto& field) {
                // The first key opens on a new line after "{", later ones after a comma, giving
                // lines such as "glass_enabled": true.
                out += first ? "\n  \"" : ",\n  \"";
                first = false;
                out += field.key;
                out += "\": ";
                append_value(out, clamped.*field.member);
            };
            (append_field(fields), ...);
        },
        settings_table.fields);
    out += "\n}";
    return out;
}

base::Result<Preferences> decode_preferences(std::string_view text) {
    auto decoded = json::decode_document<Preferences>(
        text, [](json::Reader& reader, Preferences& preferences) {
            return json::read_table(reader, settings_table, preferences);
        });
    if (!decoded) return std::unexpected(std::move(decoded).error().context("App settings file is invalid"));
    // Decoded values pass the same clamping as encoded ones, so out-of-range numbers in a
    // hand-edited file are corrected rather than refused.
    return clamp_preferences(*decoded);
}

}  // namespace app::appearance
