#include "AnsiName.h"

#include "Process.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <initializer_list>
#include <cstdlib>
#include <iconv.h>
#include <string_view>

namespace zel::platform {

namespace {

bool IsAscii(const std::string& s)
{
    for (const char c : s) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::string LocaleValue()
{
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v)
            return v;
    }
    return "C";
}

// Every character of `name` has its own byte in the code page: the
// conversion fails on the first one that has not (no transliteration).
bool FitsCodePage(const std::string& name, int codePage)
{
    const std::string target = "CP" + std::to_string(codePage);
    const iconv_t cd = iconv_open(target.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    std::string in(name);
    std::string out(name.size() * 2 + 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    const std::size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    return done != static_cast<std::size_t>(-1) && inLeft == 0;
}

}  // namespace

int WineAnsiCodePage(const std::string& locale)
{
    // "ll_CC.charset@modifier": only UTF-8 locales, whose names Wine reads
    // as we hand them over; C.UTF-8 is Wine's US English.
    std::string_view v(locale);
    const auto dot = v.find('.');
    const auto at = v.find('@');
    const std::string_view lang = v.substr(0, std::min({v.find('_'), dot, at}));
    if (dot != std::string_view::npos) {
        std::string charset(v.substr(dot + 1, at == std::string_view::npos ? std::string_view::npos : at - dot - 1));
        for (char& c : charset)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (charset != "utf-8" && charset != "utf8")
            return 0;
    } else {
        return 0;  // the plain C locale's names are not even UTF-8
    }
    if (at != std::string_view::npos)
        return 0;
    struct Family {
        int codePage;
        std::initializer_list<std::string_view> languages;
    };
    static const Family families[] = {
        {1252, {"C", "POSIX", "en", "de", "fr", "es", "it", "pt", "nl", "da", "sv", "nb", "nn", "no", "fi", "is",
                "ga", "ca", "eu", "gl", "af", "id", "ms", "fo", "br", "oc", "lb", "fy", "gd", "wa", "rm", "sw"}},
        {1250, {"cs", "hu", "pl", "ro", "hr", "sk", "sl", "sq", "bs"}},
        {1251, {"ru", "uk", "be", "bg", "mk", "kk", "ky", "tt", "mn"}},
        {1253, {"el"}},
        {1254, {"tr", "az"}},
        {1257, {"et", "lv", "lt"}},
    };
    for (const Family& f : families) {
        for (std::string_view l : f.languages) {
            if (l == lang)
                return f.codePage;
        }
    }
    return 0;
}

bool SurvivesAnsiCodePage(const std::string& name)
{
    if (IsAscii(name))
        return true;
    const int codePage = WineAnsiCodePage(LocaleValue());
    return codePage != 0 && FitsCodePage(name, codePage);
}

}  // namespace zel::platform
