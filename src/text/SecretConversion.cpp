#include "text/SecretConversion.h"

#include "text/CharCodec.h"
#include "text/AnsiString.h"

namespace {

template <class TOut, class TIn, class TUnit, std::size_t N>
TOut Convert(const TIn& text, char32_t (*next)(typename TIn::TView, std::size_t&),
             std::size_t (*encode)(char32_t, TUnit (&)[N])) {
    TOut out;
    out.Reserve(text.Size());
    ConvertChars(text.View(), next, encode, [&](TUnit* units, std::size_t count) {
        out.Append(typename TOut::TView(units, count));
        WipeUnits(units, N);
    });
    return out;
}

}

SecretText Trim(const SecretText& text) {
    return SecretText(TrimmedView(text.View()));
}

SecretText GbkToUtf8(const SecretText& gbk) {
    return Convert<SecretText>(gbk, NextGbkChar, EncodeUtf8Char);
}

SecretUtf16 GbkToUtf16(const SecretText& gbk) {
    return Convert<SecretUtf16>(gbk, NextGbkChar, EncodeUtf16Char);
}

SecretText Utf8ToGbk(const SecretText& utf8) {
    return Convert<SecretText>(utf8, NextUtf8Char, EncodeGbkChar);
}

SecretText Utf16ToGbk(const SecretUtf16& text) {
    return Convert<SecretText>(text, NextUtf16Char, EncodeGbkChar);
}
