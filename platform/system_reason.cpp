/*
 * Turns error numbers into English text through strerror_l with a C locale created once, and uses
 * that to replace, inside a system_error's what(), the locale's wording of its reason.
 */
#include "platform/system_reason.h"

#include <locale.h>
#include <string.h>

namespace zr {

namespace {

// The "C" locale, made once and kept for the life of the process.
locale_t englishLocale()
{
    static const locale_t english = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return english;
}

}  // namespace

std::string systemReason(int error)
{
    const locale_t english = englishLocale();
    // When the locale cannot be made, only the number is given.
    if (english == static_cast<locale_t>(nullptr))
        return "error " + std::to_string(error);
    return ::strerror_l(error, english);
}

std::string systemReason(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return systemReason(error.value());
    return error.message();
}

std::string failureText(const std::exception& failure)
{
    std::string text = failure.what();
    const auto* system = dynamic_cast<const std::system_error*>(&failure);
    if (system == nullptr)
        return text;
    const std::string given = system->code().message();
    const std::string english = systemReason(system->code());
    // The last occurrence of the locale's text is replaced; with no text or no match, what() is
    // kept as it is.
    const std::size_t at = given.empty() ? std::string::npos : text.rfind(given);
    if (at != std::string::npos)
        text.replace(at, given.size(), english);
    return text;
}

}  // namespace zr
