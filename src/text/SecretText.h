#pragma once
#include "text/SecretMemory.h"
#include "text/SecureWipe.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

// The text of a secret: a typed password and every form made from it on its way to the database.
// The units live in a buffer of their own in secret memory (SecretMemory.h), never inside the object, so that moving the text
// leaves no copy in a stack frame or in the object moved from. Every unit past the end is zero,
// so the buffer always ends in a terminating zero and holds nothing of an earlier, longer text.
// A buffer is overwritten before it is freed, also when the text outgrows it. The type is
// move-only: a copy is made on purpose (Copy) and is a secret itself.
template <class TUnit>
class TSecretBuffer {
public:
    using TView = std::basic_string_view<TUnit>;

    TSecretBuffer() = default;
    explicit TSecretBuffer(TView text) { Append(text); }
    TSecretBuffer(TSecretBuffer&& other) noexcept
        : m_units(std::exchange(other.m_units, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    TSecretBuffer& operator=(TSecretBuffer&& other) noexcept {
        if (this != &other) {
            Release();
            m_units = std::exchange(other.m_units, nullptr);
            m_size = std::exchange(other.m_size, 0);
            m_capacity = std::exchange(other.m_capacity, 0);
        }
        return *this;
    }
    TSecretBuffer(const TSecretBuffer&) = delete;
    TSecretBuffer& operator=(const TSecretBuffer&) = delete;
    ~TSecretBuffer() { Release(); }

    TSecretBuffer Copy() const { return TSecretBuffer(View()); }

    TView View() const { return TView(Data(), m_size); }
    // Never null, and zero-terminated.
    const TUnit* Data() const { return m_units ? m_units : &kNone; }
    // For a library that writes the text in place: writable up to Size(); null while no buffer
    // has been made (Reserve, Resize).
    TUnit* WritableData() { return m_units; }
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    std::size_t Capacity() const { return m_capacity; }
    TUnit operator[](std::size_t index) const { return m_units[index]; }

    void Reserve(std::size_t capacity) {
        if (capacity <= m_capacity)
            return;
        TUnit* larger = static_cast<TUnit*>(AllocateSecretMemory((capacity + 1) * sizeof(TUnit)));
        if (m_size)
            std::memcpy(larger, m_units, m_size * sizeof(TUnit));
        const std::size_t size = m_size;
        Release();
        m_units = larger;
        m_size = size;
        m_capacity = capacity;
    }

    // Grows with zero units, or shrinks as Erase does.
    void Resize(std::size_t size) {
        if (size < m_size) {
            Erase(size, m_size - size);
            return;
        }
        Reserve(size);
        m_size = size;
    }

    void Append(TView text) { Insert(m_size, text); }
    void Append(TUnit unit) { Append(TView(&unit, 1)); }

    void Insert(std::size_t pos, TView text) {
        if (text.empty())
            return;
        if (Holds(text)) {
            // The buffer may move while growing: insert from a copy.
            const TSecretBuffer copy(text);
            Insert(pos, copy.View());
            return;
        }
        if (m_size + text.size() > m_capacity)
            Reserve(std::max(m_size + text.size(), m_capacity * 2));
        pos = std::min(pos, m_size);
        std::memmove(m_units + pos + text.size(), m_units + pos, (m_size - pos) * sizeof(TUnit));
        std::memcpy(m_units + pos, text.data(), text.size() * sizeof(TUnit));
        m_size += text.size();
    }

    // Removes up to `count` units at `pos`; the units freed at the end are overwritten.
    void Erase(std::size_t pos, std::size_t count) {
        if (pos >= m_size)
            return;
        count = std::min(count, m_size - pos);
        std::memmove(m_units + pos, m_units + pos + count, (m_size - pos - count) * sizeof(TUnit));
        WipeUnits(m_units + m_size - count, count);
        m_size -= count;
    }

    void Assign(TView text) {
        if (Holds(text)) {
            TSecretBuffer copy(text);
            *this = std::move(copy);
            return;
        }
        Wipe();
        Append(text);
    }

    // Overwrites the text and empties it; the buffer stays for the next text.
    void Wipe() {
        WipeUnits(m_units, m_size);
        m_size = 0;
    }

    friend bool operator==(const TSecretBuffer& a, const TSecretBuffer& b) { return a.View() == b.View(); }
    friend bool operator==(const TSecretBuffer& a, TView b) { return a.View() == b; }

private:
    static constexpr TUnit kNone = 0;

    bool Holds(TView text) const {
        // std::less orders any two pointers, also those into different objects.
        const std::less<const TUnit*> before;
        return m_units && !before(text.data(), m_units) && before(text.data(), m_units + m_capacity + 1);
    }

    void Release() {
        FreeSecretMemory(m_units, (m_capacity + 1) * sizeof(TUnit));
        m_units = nullptr;
        m_size = m_capacity = 0;
    }

    TUnit* m_units = nullptr;   // m_capacity + 1 units when allocated
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// GBK bytes in the plug-in's own logic; UTF-8 bytes where the text goes to SQLite.
using SecretText = TSecretBuffer<char>;
// UTF-16 units, where the text goes to ODBC.
using SecretUtf16 = TSecretBuffer<char16_t>;

template <class TUnit>
std::optional<TSecretBuffer<TUnit>> CopyOf(const std::optional<TSecretBuffer<TUnit>>& text) {
    if (!text)
        return std::nullopt;
    return text->Copy();
}

// The text of `text` when it has one, without copying it.
template <class TUnit>
std::optional<std::basic_string_view<TUnit>> ViewOf(const std::optional<TSecretBuffer<TUnit>>& text) {
    if (!text)
        return std::nullopt;
    return text->View();
}
