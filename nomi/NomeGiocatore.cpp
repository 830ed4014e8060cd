#include "NomeGiocatore.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "CodicePunto.h"
#include "ImpostazioniSfida.h"

namespace {

using TCodici = std::u32string;

bool Categoria(char32_t codice, std::uint32_t maschera)
{
    return (U_GET_GC_MASK(static_cast<UChar32>(codice)) & maschera) != 0;
}

bool Ignorabile(char32_t codice)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codice), UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

bool NonAmmesso(char32_t codice)
{
    const bool controllo = codice < 0x20 || (codice >= 0x7F && codice <= 0x9F);
    const bool separatore = codice == 0x2028 || codice == 0x2029;
    const bool direzione = codice == 0x061C || codice == 0x200E || codice == 0x200F
                           || (codice >= 0x202A && codice <= 0x202E) || (codice >= 0x2066 && codice <= 0x2069);
    return controllo || separatore || direzione;
}

// A space of any width, or a Hangul filler: a letter that draws nothing, so a blank.
bool Spazio(char32_t codice)
{
    return Categoria(codice, U_GC_ZS_MASK) || (Categoria(codice, U_GC_LO_MASK) && Ignorabile(codice));
}

bool Pittogramma(char32_t codice)
{
    return u_hasBinaryProperty(static_cast<UChar32>(codice), UCHAR_EXTENDED_PICTOGRAPHIC);
}

bool Tag(char32_t codice)
{
    return codice >= 0xE0020 && codice <= 0xE007F;
}

// A format character draws nothing, so it may hide or fake a difference. These are let
// through where writing needs them: a joiner inside an emoji (a family, a rainbow flag)
// or between letters (Persian, the Indic scripts), tags after the black flag (the flags
// of England, Scotland, Wales).
bool FormatoAmmesso(const TCodici& codici, std::size_t i)
{
    const char32_t codice = codici[i];
    if (Tag(codice))
        return i > 0 && (codici[i - 1] == 0x1F3F4 || Tag(codici[i - 1]));
    if ((codice != 0x200C && codice != 0x200D) || i == 0 || i + 1 == codici.size())
        return false;
    // Before the joiner an emoji may carry its presentation selector and skin tone.
    std::size_t prima = i - 1;
    while (prima > 0 && (codici[prima] == 0xFE0F || (codici[prima] >= 0x1F3FB && codici[prima] <= 0x1F3FF)))
        --prima;
    const char32_t dopo = codici[i + 1];
    if (codice == 0x200D && Pittogramma(codici[prima]) && Pittogramma(dopo))
        return true;
    return Categoria(codici[i - 1], U_GC_L_MASK | U_GC_M_MASK) && Categoria(dopo, U_GC_L_MASK);
}

// The code points of testo; none when it is not well-formed UTF-8, or each ill-formed
// byte as U+FFFD when sostituisci.
std::optional<TCodici> Codici(std::string_view testo, bool sostituisci)
{
    TCodici codici;
    while (!testo.empty()) {
        const auto [codice, lunghezza] = CodicePunto(testo);
        if (codice < 0 && !sostituisci)
            return std::nullopt;
        codici.push_back(codice < 0 ? U'\uFFFD' : static_cast<char32_t>(codice));
        testo.remove_prefix(lunghezza);
    }
    return codici;
}

// Spaces dropped at either end, each run inside one plain space.
TCodici Spaziato(const TCodici& codici)
{
    TCodici spaziato;
    bool spazio = false;
    for (const char32_t codice : codici) {
        if (Spazio(codice)) {
            spazio = !spaziato.empty();
            continue;
        }
        if (spazio)
            spaziato.push_back(U' ');
        spazio = false;
        spaziato.push_back(codice);
    }
    return spaziato;
}

icu::UnicodeString Unicode(const TCodici& codici)
{
    return icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(codici.data()),
                                         static_cast<std::int32_t>(codici.size()));
}

TCodici Codici(const icu::UnicodeString& testo)
{
    TCodici codici;
    for (std::int32_t i = 0; i < testo.length(); i = testo.moveIndex32(i, 1))
        codici.push_back(static_cast<char32_t>(testo.char32At(i)));
    return codici;
}

// NFKC normalisation with case folding and the default-ignorable code points dropped,
// as Unicode defines it for comparing identifiers.
TCodici Piegato(const TCodici& codici)
{
    UErrorCode errore = U_ZERO_ERROR;
    const icu::Normalizer2* normalizzatore = icu::Normalizer2::getNFKCCasefoldInstance(errore);
    if (U_FAILURE(errore))
        return codici;
    const icu::UnicodeString piegato = normalizzatore->normalize(Unicode(codici), errore);
    return U_FAILURE(errore) ? codici : Codici(piegato);
}

// The most non-spacing marks stacked on one character, on the name fully decomposed
// (so that a precomposed letter counts its own accent). Invisible marks, such as the
// variation selectors, neither count nor break a stack.
std::int32_t SegniImpilati(const TCodici& codici)
{
    UErrorCode errore = U_ZERO_ERROR;
    const icu::Normalizer2* normalizzatore = icu::Normalizer2::getNFDInstance(errore);
    if (U_FAILURE(errore))
        return 0;
    const TCodici scomposto = Codici(normalizzatore->normalize(Unicode(codici), errore));
    std::int32_t massimo = 0;
    std::int32_t impilati = 0;
    for (const char32_t codice : scomposto) {
        if (Ignorabile(codice))
            continue;
        impilati = Categoria(codice, U_GC_MN_MASK | U_GC_ME_MASK) ? impilati + 1 : 0;
        massimo = std::max(massimo, impilati);
    }
    return massimo;
}

// The scripts a character may be written in, with Japanese, Korean and Chinese with
// Bopomofo standing for the scripts they combine; empty for digits, punctuation, emoji
// and marks, which any script takes.
std::vector<UScriptCode> Scritture(char32_t codice)
{
    std::array<UScriptCode, 64> trovate{};
    UErrorCode errore = U_ZERO_ERROR;
    const std::int32_t quante = uscript_getScriptExtensions(static_cast<UChar32>(codice), trovate.data(),
                                                            static_cast<std::int32_t>(trovate.size()), &errore);
    if (U_FAILURE(errore))
        return {};
    std::vector<UScriptCode> scritture(trovate.begin(), trovate.begin() + quante);
    for (std::int32_t i = 0; i < quante; ++i) {
        switch (trovate[static_cast<std::size_t>(i)]) {
        case USCRIPT_COMMON:
        case USCRIPT_INHERITED: return {};
        case USCRIPT_HAN:
            scritture.insert(scritture.end(), {USCRIPT_JAPANESE, USCRIPT_KOREAN, USCRIPT_HAN_WITH_BOPOMOFO});
            break;
        case USCRIPT_HIRAGANA:
        case USCRIPT_KATAKANA:
        case USCRIPT_KATAKANA_OR_HIRAGANA: scritture.push_back(USCRIPT_JAPANESE); break;
        case USCRIPT_HANGUL: scritture.push_back(USCRIPT_KOREAN); break;
        case USCRIPT_BOPOMOFO: scritture.push_back(USCRIPT_HAN_WITH_BOPOMOFO); break;
        default: break;
        }
    }
    std::sort(scritture.begin(), scritture.end());
    scritture.erase(std::unique(scritture.begin(), scritture.end()), scritture.end());
    return scritture;
}

// Whether some script writes every letter of the name.
bool UnaScrittura(const TCodici& codici)
{
    std::optional<std::vector<UScriptCode>> comuni;
    for (const char32_t codice : codici) {
        auto scritture = Scritture(codice);
        if (scritture.empty())
            continue;
        if (!comuni) {
            comuni = std::move(scritture);
            continue;
        }
        std::vector<UScriptCode> restano;
        std::set_intersection(comuni->begin(), comuni->end(), scritture.begin(), scritture.end(),
                              std::back_inserter(restano));
        if (restano.empty())
            return false;
        *comuni = std::move(restano);
    }
    return true;
}

std::string Utf8(const TCodici& codici)
{
    std::string testo;
    Unicode(codici).toUTF8String(testo);
    return testo;
}

} // namespace

TNomeGiocatore LeggiNome(std::string_view testo)
{
    const auto letti = Codici(testo, false);
    if (!letti)
        return {{}, "Il nome contiene un carattere non valido."};
    for (std::size_t i = 0; i < letti->size(); ++i) {
        const char32_t codice = (*letti)[i];
        if (NonAmmesso(codice) || (Categoria(codice, U_GC_CF_MASK) && !FormatoAmmesso(*letti, i)))
            return {{}, "Il nome contiene un carattere di controllo, che non è ammesso."};
    }

    const TCodici codici = Spaziato(*letti);
    const auto caratteri = static_cast<std::int32_t>(codici.size());
    if (caratteri < nomeMinimo)
        return {{}, nomeMinimo == 1 ? std::string("Scrivi un nome.")
                                    : "Il nome è troppo corto: almeno " + std::to_string(nomeMinimo) + " caratteri."};
    if (caratteri > nomeMassimo)
        return {{}, "Il nome è troppo lungo: al massimo " + std::to_string(nomeMassimo) + " caratteri."};
    if (std::none_of(codici.begin(), codici.end(), [](char32_t codice) {
            return Categoria(codice, U_GC_L_MASK | U_GC_ND_MASK) && !Ignorabile(codice);
        }))
        return {{}, "Il nome deve contenere almeno una lettera o una cifra."};
    if (SegniImpilati(codici) > segniMassimi)
        return {{}, "Il nome ha troppi segni su una lettera: al massimo " + std::to_string(segniMassimi) + "."};
    if (!UnaScrittura(Piegato(codici)))
        return {{}, "Il nome mescola alfabeti diversi: scrivilo in uno solo (le cifre vanno bene)."};
    return {Utf8(codici), {}};
}

bool StessoNome(std::string_view primo, std::string_view secondo)
{
    // Folding may bring spaces of its own (a spacing accent is a space and a mark).
    const auto chiave = [](std::string_view nome) { return Spaziato(Piegato(Spaziato(*Codici(nome, true)))); };
    return chiave(primo) == chiave(secondo);
}

TRegoleNomi RegoleNomi()
{
    return {LeggiNome, StessoNome};
}
