/*
 * Composes EDesignError's message from design, line and reason, and keeps each part for callers.
 */
#include "toolkit/design/EDesignError.h"

namespace {

std::string Compose(const std::string& design, int line, const std::string& reason) {
    std::string text = "Design \"" + design + "\"";
    // A line of 0 or less is omitted: Design "X.dfm": reason.
    if (line > 0)
        text += ", line " + std::to_string(line);
    return text + ": " + reason;
}

}

EDesignError::EDesignError(std::string design, int line, std::string name, const std::string& reason)
    : Exception(Compose(design, line, reason)),
      m_design(std::move(design)),
      m_line(line),
      m_name(std::move(name)) {}
