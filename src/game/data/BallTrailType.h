/*
 * Defines the trail kinds and the text each is stored under, as an enum and a parallel table of
 * names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

// Which preview the shop shows for a trail. Stored by name.
enum class BallTrailType : std::int32_t {
    // Values run from 0 without gaps because each one is also a position in Names below.
    heart = 0,
    star = 1,
    warning = 2,
    twitter = 3,
    leaves = 4,
    coins = 5,
    bloodcircle = 6,
    discus = 7,
    dots = 8,
    downvote = 9,
    hoops = 10,
    paint = 11,
    psychadelic = 12,
    rainbowspots = 13,
    rainbowtrails = 14,
    snowflake = 15,
    spark = 16,
    galaxy = 17,
    starrynight = 18,
    unknown = 19,
    upvote = 20,
    windtrail = 21,
};

}  // namespace Gorsefield

template <>
struct Gorsefield::Xml::EnumNames<Gorsefield::BallTrailType> {
    // Order must follow the enum: paint is 11 and Names[11] is "paint". A new kind needs an entry
    // in both and a larger array size. Renaming an entry changes the stored text.
    static constexpr std::array<std::string_view, 22> Names{
        "heart",       "star",         "warning",       "twitter",   "leaves", "coins",
        "bloodcircle", "discus",       "dots",          "downvote",  "hoops",  "paint",
        "psychadelic", "rainbowspots", "rainbowtrails", "snowflake", "spark",  "galaxy",
        "starrynight", "unknown",      "upvote",        "windtrail"};
};
