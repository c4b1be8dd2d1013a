#pragma once

#include <string>
#include <string_view>

// Which links the host hands to the desktop's opener: https:// web links and mailto: with one
// plain address. Anything else (http://, javascript:, file:, a mailto: with headers or several
// addresses, spaces or control characters) could run or expose more than a page or a new
// e-mail, so it is refused with the reason.
bool IsOpenableLink(std::string_view url, std::string* reason);
