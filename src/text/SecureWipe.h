#pragma once
#include <cstddef>
#include <string>

// Overwrites `count` units at `units` in a way the compiler cannot drop: for secrets before their
// memory is given back.
template <class TUnit>
void WipeUnits(TUnit* units, std::size_t count) {
    volatile TUnit* target = units;
    for (std::size_t i = 0; i < count; ++i)
        target[i] = 0;
}

// Overwrites every unit the string holds, up to its capacity (what an earlier, longer text left
// there too, or the short text a moved-from string keeps inside itself), then empties it.
template <class TChar>
void SecureWipe(std::basic_string<TChar>& secret) {
    WipeUnits(secret.data(), secret.capacity());
    secret.clear();
}

// Wipes the string it guards when it goes out of scope, on every path.
class TSecretGuard {
public:
    explicit TSecretGuard(std::string& secret) : m_secret(secret) {}
    ~TSecretGuard() { SecureWipe(m_secret); }
    TSecretGuard(const TSecretGuard&) = delete;
    TSecretGuard& operator=(const TSecretGuard&) = delete;

private:
    std::string& m_secret;
};
