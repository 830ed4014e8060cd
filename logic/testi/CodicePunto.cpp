/*
 * Decodes the UTF-8 code point at the start of a non-empty string, checking the lead byte, the
 * continuation bytes and the final value.
 */
#include "CodicePunto.h"

std::pair<std::int32_t, std::size_t> CodicePunto(std::string_view testo)
{
    const auto primo = static_cast<unsigned char>(testo[0]);
    // Lead bytes 0x80 … 0xC1 and 0xF5 and above start no sequence and get 0.
    const std::size_t lunghezza = primo < 0x80 ? 1 : primo >= 0xC2 && primo <= 0xDF ? 2
                                                 : primo >= 0xE0 && primo <= 0xEF ? 3
                                                 : primo >= 0xF0 && primo <= 0xF4 ? 4 : 0;
    if (lunghezza == 0 || lunghezza > testo.size())
        return {-1, 1};
    // The mask keeps the lead byte's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4. For
    // example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, length 2.
    std::int32_t codice = lunghezza == 1 ? primo : primo & (0x7F >> lunghezza);
    for (std::size_t i = 1; i < lunghezza; ++i) {
        const auto byte = static_cast<unsigned char>(testo[i]);
        if ((byte & 0xC0) != 0x80)
            return {-1, 1};
        codice = codice << 6 | (byte & 0x3F);
    }
    constexpr std::int32_t minimi[] = {0, 0, 0x80, 0x800, 0x10000};
    // This rejects overlong 3- and 4-byte forms, values past U+10FFFF (F4 90 … and above) and
    // surrogates. Each failure consumes 1 byte so the caller can resume.
    if (codice < minimi[lunghezza] || codice > 0x10FFFF || (codice >= 0xD800 && codice <= 0xDFFF))
        return {-1, 1};
    return {codice, lunghezza};
}
