/*
 * Compares the last byte as unsigned, so a message ending in a UTF-8 letter gets its stop.
 */
#include "ErrorText.h"

namespace zel {

std::string WithFullStop(const std::string& message)
{
    if (message.empty())
        return message;
    const auto last = static_cast<unsigned char>(message.back());
    return last > static_cast<unsigned char>('.') ? message + "." : message;
}

}  // namespace zel
