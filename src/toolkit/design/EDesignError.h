#pragma once
#include "text/Exception.h"

#include <string>

// A design that cannot be read: malformed text, or an unknown class, property, value, component or
// handler. The message names the design, the line (when there is one) and the offending name:
//   Design "TfrmMsg.dfm", line 12: unknown property "Captoin" of TLabel
class EDesignError : public Exception {
public:
    EDesignError(std::string design, int line, std::string name, const std::string& reason);

    const std::string& Design() const { return m_design; }
    int Line() const { return m_line; }       // 1-based; 0 when the fault belongs to no line
    const std::string& Name() const { return m_name; }

private:
    std::string m_design;
    int m_line;
    std::string m_name;
};

// A value that a property setter cannot take. The reader turns it into an EDesignError naming
// the design, the line and the property.
class EDesignValue : public Exception {
public:
    using Exception::Exception;
};
