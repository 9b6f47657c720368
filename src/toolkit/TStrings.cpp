/*
 * Keeps the strings in a vector and calls OnChange after each edit made through a mutator; reads,
 * IndexOf and failed bounds checks raise no change.
 */
#include "toolkit/TStrings.h"

#include "text/Exception.h"

#include <algorithm>

void TStrings::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Changed() {
    if (OnChange)
        OnChange(*this);
}

const AnsiString& TStrings::Strings(int index) const {
    CheckIndex(index);
    return m_items[std::size_t(index)];
}

void TStrings::SetStrings(int index, const AnsiString& value) {
    CheckIndex(index);
    m_items[std::size_t(index)] = value;
    Changed();
}

int TStrings::Add(const AnsiString& value) {
    m_items.push_back(value);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int index, const AnsiString& value) {
    // Insert accepts index == Count, which appends; CheckIndex would reject that index.
    if (index < 0 || index > Count())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    m_items.insert(m_items.begin() + index, value);
    Changed();
}

void TStrings::Delete(int index) {
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TStrings::Clear() {
    // An already empty list stays silent, so a clear that changes nothing fires no OnChange.
    if (m_items.empty())
        return;
    m_items.clear();
    Changed();
}

int TStrings::IndexOf(const AnsiString& value) const {
    auto it = std::find(m_items.begin(), m_items.end(), value);
    // The first match wins; -1 when there is none.
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

void TStrings::Assign(const TStrings& other) {
    m_items = other.m_items;
    Changed();
}

AnsiString TStrings::Text() const {
    AnsiString text;
    for (const AnsiString& item : m_items)
        text += item + "\r\n";
    return text;
}

void TStrings::SetText(const AnsiString& text) {
    m_items.clear();
    std::size_t start = 0;
    // Example: "a\r\nb\rc\n" gives a, b, c, and the final break adds no empty item; "a\n\nb" keeps
    // the empty middle line; empty text gives no items.
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == AnsiString::npos) {
            m_items.push_back(text.substr(start));
            break;
        }
        m_items.push_back(text.substr(start, end - start));
        // A CR directly followed by LF is stepped over as one break.
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    Changed();
}
