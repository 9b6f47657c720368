#pragma once
#include "text/SecureWipe.h"

#include <deque>
#include <utility>

// An engine's own converted copies of values: the texts it binds to a statement and the
// buffers it reads a value into. Each keeps its address while the set lives (a statement may
// read a bound text until it has run), and all are wiped when freed, since a value may be a
// password's stored form.
template <class TText>
class TWipedTexts {
public:
    TWipedTexts() = default;
    TWipedTexts(const TWipedTexts&) = delete;
    TWipedTexts& operator=(const TWipedTexts&) = delete;
    ~TWipedTexts() {
        for (TText& text : m_texts)
            SecureWipe(text);
    }

    TText& Add(TText text) { return m_texts.emplace_back(std::move(text)); }

private:
    std::deque<TText> m_texts;
};
