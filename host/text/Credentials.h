// The user name and the password that an address may carry: http://name:password@host/file.
#pragma once

#include <string>
#include <string_view>

namespace tessel
{
// The text without the names and passwords of the addresses in it: for whatever is shown or stored.
std::wstring withoutCredentials(std::wstring_view text);
} // namespace tessel
