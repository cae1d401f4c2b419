// The core carries 8-bit bytes; convert only to display.
#pragma once

#include <QFile>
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

// A name from the file system (a picked folder) as the core's bytes, and
// back. On Windows the core's bytes are UTF-8, turned into the system's
// UTF-16 at each call; elsewhere names are the system's own bytes.
inline std::string FileNameBytes(const QString& name)
{
#ifdef _WIN32
    return FromQ(name);
#else
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
#endif
}

inline QString FileNameText(std::string_view bytes)
{
#ifdef _WIN32
    return ToQ(bytes);
#else
    return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
#endif
}

}  // namespace zel
