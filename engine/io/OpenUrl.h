#pragma once
// Opening external links. Only http:, https: and market: links are opened; a
// market://details?id=X link becomes a web address through the
// "links.market_pattern" setting ("{id}" marks the id) and is not opened
// while that is unset. Links go to `xdg-open` from the system's folders (never
// looked up through PATH), started directly with an argument list (never a
// shell), and the call returns at once. The setting "links.enabled" = false
// turns all of this off.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// True when the link was handed to the opener.
bool OpenURL(std::string_view url);

// The web address a link would open, or an empty string (with the reason)
// when it would not be opened.
std::string resolveLink(std::string_view url, std::string* reason = nullptr);

// The xdg-open that links go to: the first in /usr/local/bin, /usr/bin, /bin;
// empty when there is none.
std::filesystem::path linkOpenerProgram();

// A PATH value with only its absolute entries, in order ("/usr/bin:/bin" when
// none is left): what the opener's own lookups get, so that an empty or
// relative entry cannot reach the current folder.
std::string absoluteSearchPath(std::string_view path);

// Starts `program` instead of the system's xdg-open while alive (tests).
class ScopedLinkOpener {
public:
    explicit ScopedLinkOpener(std::filesystem::path program);
    ~ScopedLinkOpener();
    ScopedLinkOpener(const ScopedLinkOpener&) = delete;
    ScopedLinkOpener& operator=(const ScopedLinkOpener&) = delete;

private:
    std::filesystem::path previous_;
};

// Replaces the opener while alive (tests): nothing is launched; it keeps every
// link it was asked to open and the web addresses that would have opened.
class UrlRecorder {
public:
    UrlRecorder();
    ~UrlRecorder();
    UrlRecorder(const UrlRecorder&) = delete;
    UrlRecorder& operator=(const UrlRecorder&) = delete;
    const std::vector<std::string>& requested() const { return requested_; }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    friend bool OpenURL(std::string_view url);
    std::vector<std::string> requested_;
    std::vector<std::string> opened_;
    UrlRecorder* previous_;
};

}  // namespace eng
