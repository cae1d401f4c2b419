// The core carries 8-bit bytes; convert only to display.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zel {

// Bytes that are not UTF-8 show as U+FFFD; never feed the result back to the system.
inline QString ToQ(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Text typed by the user, as the bytes the core stores.
inline std::string FromQ(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace zel
