#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/values.hpp"

namespace model {

enum class AssetKind : std::uint8_t {
    Character,
    Background,
    Image,
};

enum class Gender : std::uint8_t {
    Female,
    Male,
};

struct CharacterOutfit {
    std::string name;
    std::string description;

    friend bool operator==(const CharacterOutfit&, const CharacterOutfit&) = default;
};

struct CharacterSwatch {
    std::string name;
    Rgba color;

    friend bool operator==(const CharacterSwatch&, const CharacterSwatch&) = default;
};

// An extra reference image of a character: an Image asset of the same story.
struct CharacterReference {
    std::uint64_t asset_id = 0;
    std::string label;
    std::string notes;

    friend bool operator==(const CharacterReference&, const CharacterReference&) = default;
};

// The character sheet of an asset; assets of other kinds carry the empty
// (default) profile.
struct CharacterProfile {
    std::string tagline;
    std::string role;
    std::string age;
    std::optional<Gender> gender;
    std::string pronouns;
    std::string personality;
    std::string backstory;
    std::string relationships;
    std::string face;
    std::string hair;
    std::string eyes;
    std::string skin;
    std::string build;
    std::string distinguishing_features;
    std::string consistency;
    std::string avoid;
    std::vector<CharacterOutfit> outfits;
    std::optional<std::uint64_t> active_outfit;  // position in `outfits`
    std::vector<CharacterSwatch> palette;
    std::vector<CharacterReference> references;

    friend bool operator==(const CharacterProfile&, const CharacterProfile&) = default;
};

// One library entry. Its image bytes live in the ImageStore under `id`;
// width and height are 0 when it has no image.
struct Asset {
    std::uint64_t id = 0;
    std::string name;
    AssetKind kind = AssetKind::Image;
    std::string notes;
    std::string prompt;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    CharacterProfile character;

    friend bool operator==(const Asset&, const Asset&) = default;
};

}  // namespace model
