/*
 * Decides whether a link may be handed to the desktop's opener. IsOpenableLink picks the rule by
 * prefix and checks the length, then IsWebLink or IsPlainAddress examines the rest; whatever
 * matches neither form is refused with one common reason.
 */
#include "platform/host/LinkCheck.h"

#include <cctype>

namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMailto = "mailto:";
// Counts the whole link with its prefix, in bytes; exactly 2048 still passes.
constexpr std::size_t kMaxLength = 2048;

bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Printable ASCII without spaces, quotes, angle brackets or backslashes.
bool IsPlainUrlText(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The upper bound also refuses every byte of a non-ASCII UTF-8 character, so such
        // characters must arrive percent-encoded.
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '<' || c == '>' || c == '\\' || c == '`') {
            return false;
        }
    }
    return true;
}

bool IsDomain(std::string_view domain) {
    if (domain.empty() || domain.find('.') == std::string_view::npos) {
        return false;
    }
    std::size_t label = 0;
    // Runs one step past the end so that the last label is checked like the others; the size test
    // must come before domain[i]. In "a-.com" the dot at 2 closes a label of length 2 whose last
    // character is "-", so it is refused. A leading, doubled or trailing dot gives label 0.
    for (std::size_t i = 0; i <= domain.size(); ++i) {
        if (i == domain.size() || domain[i] == '.') {
            if (label == 0 || domain[i - 1] == '-' || domain[i - label] == '-') {
                return false;
            }
            label = 0;
        } else if (IsAlnum(domain[i]) || domain[i] == '-') {
            ++label;
        } else {
            return false;
        }
    }
    return true;
}

// local@domain with letters, digits and . _ + - in the local part: no headers ("?"), no
// second address (","), no escapes ("%").
bool IsPlainAddress(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == 0 || at == std::string_view::npos) {
        return false;
    }
    for (const char c : address.substr(0, at)) {
        if (!IsAlnum(c) && c != '.' && c != '_' && c != '+' && c != '-') {
            return false;
        }
    }
    // at is the first "@", so a second one lands in the domain, where IsDomain refuses it.
    return IsDomain(address.substr(at + 1));
}

bool IsWebLink(std::string_view url) {
    const std::string_view rest = url.substr(kHttps.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return IsPlainUrlText(url) && !host.empty() && host.find('@') == std::string_view::npos;
}

} // namespace

bool IsOpenableLink(std::string_view url, std::string* reason) {
    bool ok = false;
    if (url.size() <= kMaxLength && url.starts_with(kHttps)) {
        ok = IsWebLink(url);
    } else if (url.size() <= kMaxLength && url.starts_with(kMailto)) {
        ok = IsPlainAddress(url.substr(kMailto.size()));
    }
    if (!ok) {
        *reason = "only https:// links and mailto: with one plain address are opened";
    }
    return ok;
}
