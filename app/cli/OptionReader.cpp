/*
 * Parses a command line against options registered beforehand. Flag, Once and Valued fill two maps
 * keyed by option name, one of bool pointers and one of handlers; Read then walks the arguments
 * once and writes through them. Registration has to come before Read, and the targets must outlive
 * it, because the maps refer to the caller's own variables. A problem in the arguments is thrown
 * as UsageError at once, so options ahead of the bad one have already been stored.
 */
#include "app/cli/OptionReader.hpp"

#include <algorithm>
#include <memory>

namespace Cli {

std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

void OptionReader::Flag(std::string_view name, bool& target) {
    m_flags[std::string(name)] = &target;
}

void OptionReader::Once(std::string_view name, std::optional<std::string>& target) {
    // The target is the caller's; "given" is ours, so that an option set by a default
    // beforehand still counts as not given.
    auto given = std::make_shared<bool>(false);
    // "given" sits behind a shared_ptr because std::function may copy the lambda, and the copies
    // must agree. It is not reset between calls of Read.
    m_valued[std::string(name)] = [&target, given](std::string_view option, std::string_view value) {
        if (*given) {
            throw UsageError(std::string(option) + " is given more than once");
        }
        if (value.empty()) {
            throw UsageError(std::string(option) + " needs a value");
        }
        *given = true;
        target = std::string(value);
    };
}

void OptionReader::Valued(std::string_view name, Handler handler) {
    m_valued[std::string(name)] = std::move(handler);
}

bool OptionReader::AsksForHelp(std::span<const std::string_view> args) {
    return std::find(args.begin(), args.end(), "--help") != args.end() ||
           std::find(args.begin(), args.end(), "-h") != args.end();
}

void OptionReader::Read(std::span<const std::string_view> args) const {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        if (const auto flag = m_flags.find(arg); flag != m_flags.end()) {
            if (inlineValue) {
                throw UsageError(std::string(arg) + " takes no value");
            }
            *flag->second = true;
            continue;
        }
        const auto handler = m_valued.find(arg);
        if (handler == m_valued.end()) {
            throw UsageError(arg.starts_with("-") ? "unknown option " + Quoted(arg)
                                                  : "unexpected argument " + Quoted(arg));
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                throw UsageError(std::string(arg) + " needs a value");
            }
            // The next argument is the value whatever it looks like; ++i stops the loop from
            // reading it again as an option.
            inlineValue = args[++i];
        }
        handler->second(arg, *inlineValue);
    }
}

}  // namespace Cli
