#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Movie::Server {

// An escape that RegexUnescape cannot read; the message says which and where.
class UnescapeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Undoes the backslash escapes of a regular expression in UTF-8 text: \a \b \e \f \n \r
// \t \v, octal \0-\377, \xHH, \uHHHH (surrogate pairs joined), \cX control characters,
// and a backslash before any other non-word character keeps that character. A backslash
// at the end, an escaped letter, digit or '_' without a meaning, too few hex digits or
// a lone surrogate throw UnescapeError.
std::string RegexUnescape(std::string_view text);

}  // namespace Movie::Server
