#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts of the packaged privacy policy: a root of "string" elements, each named by its
// "name" attribute ("privacy_policy_link_text" holds the link in its "a" child,
// "name_of_account" and "privacy_policy_body_text" make the body in document order, "email"
// parts make the address). Other elements are ignored.
struct PrivacyPolicyText {
    std::string body;
    std::string link;
    std::string email;

    // None when the text is not well-formed XML or has no root element. Each part is trimmed and
    // its runs of white space become one space; body parts are separate paragraphs.
    static std::optional<PrivacyPolicyText> Parse(std::string_view xml);
};
