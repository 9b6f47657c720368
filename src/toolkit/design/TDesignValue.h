#pragma once
#include "graphics/Color.h"
#include "text/AnsiString.h"
#include "toolkit/TSet.h"
#include "toolkit/design/DesignNames.h"
#include "toolkit/design/EDesignError.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The names of an enumeration's values as designs write them: {{"alTop", TAlign::alTop}, ...}.
template <class E>
class TDesignNames {
public:
    TDesignNames(std::initializer_list<std::pair<const char*, E>> entries) {
        for (const auto& [name, value] : entries)
            m_entries.emplace_back(name, value);
    }
    const E* Find(std::string_view name) const {
        for (const auto& [entry, value] : m_entries) {
            if (SameName(entry, name))
                return &value;
        }
        return nullptr;
    }

private:
    std::vector<std::pair<std::string, E>> m_entries;
};

// One property value of a design. The As... conversions throw EDesignValue when the value is of
// another kind or out of range; the reader adds the design, the line and the property's name.
class TDesignValue {
public:
    enum class TKind { Integer, Identifier, String, Set, List };

    static TDesignValue Integer(std::int64_t value);
    static TDesignValue Identifier(std::string name);     // also True/False and dotted names
    static TDesignValue String(AnsiString text);          // GBK
    static TDesignValue Set(std::vector<std::string> members);
    static TDesignValue List(std::vector<AnsiString> items);

    TKind Kind() const { return m_kind; }

    int AsInteger() const;                              // a 32-bit signed integer
    bool AsBoolean() const;                             // True or False
    const AnsiString& AsString() const;
    const std::string& AsIdentifier() const;
    const std::vector<std::string>& AsSet() const;
    const std::vector<AnsiString>& AsList() const;      // ( 'a' 'b' )
    TColor AsColor() const;                             // clXxx name, or an integer 0x00BBGGRR

    template <class E>
    E AsEnum(const TDesignNames<E>& names) const {
        if (const E* value = names.Find(AsIdentifier()))
            return *value;
        throw EDesignValue("unknown value \"" + AsIdentifier() + "\"");
    }

    // The members gathered into S: a TSet<E>, or bits OR-ed together where each member's value is
    // a bit (or bit set) of S.
    template <class S, class E>
    S AsSetOf(const TDesignNames<E>& names) const {
        S result{};
        for (const std::string& member : AsSet()) {
            const E* value = names.Find(member);
            if (!value)
                throw EDesignValue("unknown set member \"" + member + "\"");
            if constexpr (std::is_same_v<S, TSet<E>>)
                result << *value;
            else
                result = S(result | S(*value));
        }
        return result;
    }

    // A short description for messages: "integer 12", "identifier Foo", "a string", ...
    std::string Describe() const;

private:
    explicit TDesignValue(TKind kind) : m_kind(kind) {}
    [[noreturn]] void Expected(const char* what) const;

    TKind m_kind;
    std::int64_t m_integer = 0;
    std::string m_identifier;
    AnsiString m_string;
    std::vector<std::string> m_set;
    std::vector<AnsiString> m_list;
};
