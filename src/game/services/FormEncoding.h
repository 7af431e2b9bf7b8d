#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Gorsefield::FormEncoding {

using Fields = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding: only the unreserved characters stay as they are.
std::string Percent(std::string_view text);
// "a=1&b=two%20words", in the order given.
std::string Form(const Fields& fields);
// A query or form body read back; "+" is a space. A name given twice keeps its first value.
std::map<std::string, std::string> Parse(std::string_view query);

}  // namespace Gorsefield::FormEncoding
