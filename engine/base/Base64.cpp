/*
 * Turns base64 digits into bytes through a small bit buffer, appending to the output without
 * clearing it.
 */
#include "base/Base64.h"

namespace engine {

namespace {

int digitOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}

} // namespace

bool decodeBase64(std::string_view text, std::vector<unsigned char>& out)
{
    unsigned bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (const char c : text)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (c == '=')
        {
            padding = true;
            continue;
        }
        const int digit = digitOf(c);
        if (digit < 0 || padding)
            return false;
        bits = (bits << 6) | static_cast<unsigned>(digit);
        bitCount += 6;
        if (bitCount >= 8)
        {
            // Six-bit digits 19 and 22 ('TW') make 12 bits: the upper eight give 0x4D and four
            // stay for the next byte. The mask drops bits already written; fewer than eight left
            // at the end are discarded.
            bitCount -= 8;
            out.push_back(static_cast<unsigned char>((bits >> bitCount) & 0xFF));
        }
    }
    return true;
}

} // namespace engine
