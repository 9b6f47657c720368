#pragma once
#include "text/AnsiString.h"

#include <functional>
#include <vector>

// A list of GBK strings (a combo box's items, a design's string lists).
class TStrings {
public:
    int Count() const { return int(m_items.size()); }
    // Out of range throws Exception ("List index out of bounds (n)").
    const AnsiString& Strings(int index) const;
    const AnsiString& operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const AnsiString& value);
    int Add(const AnsiString& value);
    void Insert(int index, const AnsiString& value);
    void Delete(int index);
    void Clear();
    int IndexOf(const AnsiString& value) const;
    void Assign(const TStrings& other);
    // The items joined by CR LF, each followed by one; setting splits at CR LF, CR or LF.
    AnsiString Text() const;
    void SetText(const AnsiString& text);

    std::function<void(TStrings&)> OnChange;

private:
    void CheckIndex(int index) const;
    void Changed();
    std::vector<AnsiString> m_items;
};
