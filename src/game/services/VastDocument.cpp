/*
 * Turns the XML of a VAST reply into plain structs and then helps to use them. ParseVast sorts the
 * document's first ad into a kind, gathers its addresses, and adds either the linear creative or
 * the address of the next document. PrependAddresses joins the ads of a wrapper chain,
 * PickMediaFile chooses from the media list that ReadLinear filled, and WithErrorCode prepares an
 * error address for calling. Nothing here touches the network or keeps state between calls.
 */
#include "game/services/VastDocument.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <pugixml.hpp>

namespace Gorsefield {

namespace {

// The casts to unsigned char matter here and in Lower: isspace and tolower are undefined for
// negative values, which UTF-8 bytes become where char is signed. Text of blanks alone comes back
// empty.
std::string Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The text of an element whose content is an address (often in CDATA).
std::string Address(const pugi::xml_node& node) {
    return Trimmed(node.child_value());
}

// Only web addresses are called: a document must not make the game open anything else.
bool WebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// Appends, so document order is kept. pugixml answers a missing element with a null node whose
// loops run zero times, which is why no presence checks are needed. Tracking comes from every
// linear creative of the ad, while ReadLinear stops at the first.
void CollectAddresses(const pugi::xml_node& ad, VastAd& out) {
    for (const pugi::xml_node& n : ad.children("Impression"))
        if (std::string url = Address(n); WebAddress(url)) out.impressions.push_back(url);
    for (const pugi::xml_node& n : ad.children("Error"))
        if (std::string url = Address(n); WebAddress(url)) out.errors.push_back(url);
    for (const pugi::xml_node& creative : ad.child("Creatives").children("Creative")) {
        const pugi::xml_node linear = creative.child("Linear");
        if (!linear) continue;
        for (const pugi::xml_node& t : linear.child("TrackingEvents").children("Tracking")) {
            std::string url = Address(t);
            if (WebAddress(url)) out.tracking.push_back({t.attribute("event").as_string(), url});
        }
    }
}

void ReadLinear(const pugi::xml_node& ad, VastAd& out) {
    for (const pugi::xml_node& creative : ad.child("Creatives").children("Creative")) {
        const pugi::xml_node linear = creative.child("Linear");
        if (!linear) continue;
        // Read before the skip offset, because a percentage is taken from it. A missing or
        // unreadable duration becomes 0, which VastTracker::Progress treats as unknown.
        out.duration = ParseVastTime(Trimmed(linear.child_value("Duration"))).value_or(0.0);
        const std::string skip = Trimmed(linear.attribute("skipoffset").as_string());
        if (!skip.empty() && skip.back() == '%') {
            double percent = 0.0;
            // The range stops short of the percent sign and the parse must reach its end, so
            // "25x%" leaves skipOffset unset. With a duration of 30 seconds, "25%" gives 30 * 25 /
            // 100 = 7.5.
            const auto [end, ec] =
                std::from_chars(skip.data(), skip.data() + skip.size() - 1, percent);
            if (ec == std::errc{} && end == skip.data() + skip.size() - 1 && percent >= 0.0 &&
                percent <= 100.0)
                out.skipOffset = out.duration * percent / 100.0;
        } else if (!skip.empty()) {
            out.skipOffset = ParseVastTime(skip);
        }
        for (const pugi::xml_node& m : linear.child("MediaFiles").children("MediaFile")) {
            VastMediaFile file;
            file.url = Address(m);
            // PickMediaFile compares type and delivery exactly, so "Video/MP4" would be passed
            // over without the lowering.
            file.type = Lower(m.attribute("type").as_string());
            file.delivery = Lower(m.attribute("delivery").as_string());
            // A missing width reads as 0.
            file.width = m.attribute("width").as_int();
            file.height = m.attribute("height").as_int();
            if (WebAddress(file.url)) out.mediaFiles.push_back(std::move(file));
        }
        return;  // the first linear creative is the one played
    }
}

}  // namespace

// Inserting at the front keeps the outermost wrapper first: outer [a] and own [b] become [a, b].
// Duration, skip offset and media files stay this ad's own.
void VastAd::PrependAddresses(const VastAd& outer) {
    impressions.insert(impressions.begin(), outer.impressions.begin(), outer.impressions.end());
    errors.insert(errors.begin(), outer.errors.begin(), outer.errors.end());
    tracking.insert(tracking.begin(), outer.tracking.begin(), outer.tracking.end());
}

std::optional<double> ParseVastTime(std::string_view text) {
    int h = 0, m = 0;
    double s = 0.0;
    // The length test comes first, since it makes reading positions 2 and 5 valid.
    if (text.size() < 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    const char* p = text.data();
    // Both characters of a field must be consumed: "1x" stops one early and is refused.
    if (std::from_chars(p, p + 2, h).ptr != p + 2 || std::from_chars(p + 3, p + 5, m).ptr != p + 5)
        return std::nullopt;
    const auto [end, ec] = std::from_chars(p + 6, p + text.size(), s);
    if (ec != std::errc{} || end != p + text.size() || m > 59 || s < 0.0 || s >= 60.0 || h < 0)
        return std::nullopt;
    // "01:02:03.5" gives 3600 + 120 + 3.5 = 3723.5.
    return h * 3600.0 + m * 60.0 + s;
}

// The kind starts as Malformed and changes only once the matching element is found, so the failing
// paths just set `error`.
VastResponse ParseVast(std::string_view xml) {
    VastResponse response;
    pugi::xml_document doc;
    // No entity expansion beyond XML's own: pugixml never fetches or expands external ones.
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        response.error = parsed.description();
        return response;
    }
    const pugi::xml_node vast = doc.child("VAST");
    if (!vast) {
        response.error = "no VAST element";
        return response;
    }
    const pugi::xml_node ad = vast.child("Ad");
    if (!ad) {
        // A VAST element without an ad is a valid answer, so `error` stays empty.
        response.kind = VastResponse::Kind::NoFill;
        return response;
    }
    if (const pugi::xml_node inLine = ad.child("InLine")) {
        response.kind = VastResponse::Kind::InLine;
        CollectAddresses(inLine, response.ad);
        ReadLinear(inLine, response.ad);
        return response;
    }
    if (const pugi::xml_node wrapper = ad.child("Wrapper")) {
        response.adTagUri = Address(wrapper.child("VASTAdTagURI"));
        // Checked before the kind is set, so a wrapper that cannot be followed stays Malformed and
        // none of its addresses are collected.
        if (!WebAddress(response.adTagUri)) {
            response.error = "a wrapper without a web address to follow";
            return response;
        }
        response.kind = VastResponse::Kind::Wrapper;
        CollectAddresses(wrapper, response.ad);
        return response;
    }
    response.error = "an ad neither inline nor a wrapper";
    return response;
}

std::optional<VastMediaFile> PickMediaFile(const std::vector<VastMediaFile>& files, int maxWidth) {
    static constexpr std::string_view kTypes[] = {"video/mp4", "video/webm", "video/ogg"};
    std::optional<VastMediaFile> best;
    const auto better = [maxWidth](const VastMediaFile& a, const VastMediaFile& b) {
        const bool aFits = a.width <= maxWidth;
        const bool bFits = b.width <= maxWidth;
        // A file that fits beats one that does not. With a limit of 1920, widths 1280, 1920 and
        // 3840 give 1920, while 2560 and 3840 alone give 2560.
        if (aFits != bFits) return aFits;
        return aFits ? a.width > b.width : a.width < b.width;
    };
    for (const VastMediaFile& f : files) {
        if (f.delivery != "progressive") continue;
        if (std::find(std::begin(kTypes), std::end(kTypes), f.type) == std::end(kTypes)) continue;
        // `better` is strict, so of two equal widths the earlier file stays.
        if (!best || better(f, *best)) best = f;
    }
    return best;
}

std::string WithErrorCode(std::string url, int code) {
    static constexpr std::string_view kMacro = "[ERRORCODE]";
    // Fills in every occurrence. Searching again from the same position ends, because the digits
    // put there cannot form the macro.
    for (std::size_t at = url.find(kMacro); at != std::string::npos; at = url.find(kMacro, at))
        url.replace(at, kMacro.size(), std::to_string(code));
    return url;
}

}  // namespace Gorsefield
