#pragma once
#include <optional>
#include <string>

// Overwrites every byte the string holds, up to its capacity (what an earlier, longer text left
// there too), in a way the compiler cannot drop, then empties it. For passwords and other secrets
// before their memory is given back.
template <class TChar>
void SecureWipe(std::basic_string<TChar>& secret) {
    volatile TChar* units = secret.data();
    for (std::size_t i = 0; i < secret.capacity(); ++i)
        units[i] = 0;
    secret.clear();
}

// The same for a text that may be NULL.
inline void SecureWipe(std::optional<std::string>& secret) {
    if (secret)
        SecureWipe(*secret);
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
