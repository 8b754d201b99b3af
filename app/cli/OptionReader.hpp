#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Cli {

// A command line that cannot be run; the message says what is wrong with it.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The option grammar both programs share: "--name value" or "--name=value" for options
// with a value, bare flags, no positional arguments. An option given twice, a value that
// is missing or empty, a value given to a flag, an unknown option or a stray argument is a
// UsageError naming it.
class OptionReader {
public:
    using Handler = std::function<void(std::string_view option, std::string_view value)>;

    // A flag: no value.
    void Flag(std::string_view name, bool& target);
    // An option with a value, at most once.
    void Once(std::string_view name, std::optional<std::string>& target);
    // An option whose value the handler takes (it may be repeatable; it throws UsageError
    // for a value it refuses).
    void Valued(std::string_view name, Handler handler);

    void Read(std::span<const std::string_view> args) const;

    // Whether "--help" or "-h" is among the arguments (then nothing else is checked).
    static bool AsksForHelp(std::span<const std::string_view> args);

private:
    std::map<std::string, Handler, std::less<>> m_valued;
    std::map<std::string, bool*, std::less<>> m_flags;
};

// "'text'", for messages.
std::string Quoted(std::string_view text);

}  // namespace Cli
