#pragma once
#include <string>

// Overwrites every byte the string holds, up to its capacity (what an earlier, longer text left
// there too), in a way the compiler cannot drop, then empties it. For passwords and other secrets
// before their memory is given back.
inline void SecureWipe(std::string& secret) {
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.capacity(); ++i)
        bytes[i] = 0;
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
