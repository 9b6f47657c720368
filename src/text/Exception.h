#pragma once
#include <exception>
#include <string>

// The one base class of every failure the plug-in raises: the toolkit, the graphics and the
// database all derive from it. The message is GBK text (code page 936), shown as it stands.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : m_message(std::move(message)) {}
    const std::string& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};
