#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Gorsefield {

// One <MediaFile> of a linear creative.
struct VastMediaFile {
    std::string url;
    std::string type;  // MIME type, lower case
    std::string delivery;
    int width = 0;
    int height = 0;
};

// One <Tracking event="..."> address.
struct VastTracking {
    std::string event;
    std::string url;
};

// What a VAST document says about its first ad: the addresses to call (in document order) and
// the linear creative. A wrapper's addresses are put in front of the ad's own as the chain is
// followed, so every address of the chain is called.
struct VastAd {
    std::vector<std::string> impressions;
    std::vector<std::string> errors;
    std::vector<VastTracking> tracking;
    double duration = 0.0;             // seconds
    std::optional<double> skipOffset;  // seconds; none: not skippable
    std::vector<VastMediaFile> mediaFiles;

    // Adds `outer`'s addresses (a wrapper's) before this ad's own.
    void PrependAddresses(const VastAd& outer);
};

struct VastResponse {
    enum class Kind { NoFill, InLine, Wrapper, Malformed };
    Kind kind = Kind::Malformed;
    VastAd ad;
    std::string adTagUri;  // for a wrapper
    std::string error;     // for a malformed one
};

// The IAB's VAST error codes the client reports.
namespace VastError {
inline constexpr int XmlParse = 100;
inline constexpr int WrapperTimeout = 301;
inline constexpr int WrapperLimit = 302;
inline constexpr int NoAdsAfterWrapper = 303;
inline constexpr int MediaNotFound = 401;
inline constexpr int MediaTimeout = 402;
inline constexpr int NoSupportedMedia = 403;
inline constexpr int MediaProblem = 405;
}  // namespace VastError

VastResponse ParseVast(std::string_view xml);

// "HH:MM:SS" or "HH:MM:SS.mmm"; none for anything else.
std::optional<double> ParseVastTime(std::string_view text);

// The file to play: progressive, of a type we decode (MP4, WebM, Ogg), the widest that is not
// wider than `maxWidth`, else the narrowest. None when nothing fits.
std::optional<VastMediaFile> PickMediaFile(const std::vector<VastMediaFile>& files,
                                           int maxWidth = 1920);

// `url` with the [ERRORCODE] macro filled in.
std::string WithErrorCode(std::string url, int code);

}  // namespace Gorsefield
