#pragma once
#include "graphics/TPicture.h"
#include "toolkit/TComponent.h"
#include "toolkit/design/TDesignBindings.h"

#include <any>
#include <functional>
#include <string>

// What the design reader offers property setters while it reads a design.
class TDesignContext {
public:
    virtual ~TDesignContext() = default;

    // The form (or other root component) being read.
    virtual TComponent& Root() = 0;

    // Loads a picture file that lies next to the design (embedded with it).
    virtual void LoadPicture(TPicture& picture, const std::string& fileName) = 0;

    // Calls `apply` with the root's component of that name: at once when it exists already,
    // otherwise once the whole design is read (a reference to a component further down).
    virtual void Reference(const std::string& name, std::function<void(TComponent&)> apply) = 0;

    // The form's handler of that name, bound to the form. Throws EDesignValue when the form has
    // none of that name or its parameter list is not exactly Sig's.
    template <class Sig>
    std::function<Sig> Handler(const std::string& name) {
        const std::any* entry = FindHandler(name);
        if (!entry)
            throw EDesignValue("unknown handler \"" + name + "\"");
        const auto* binder = std::any_cast<THandlerBinder<Sig>>(entry);
        if (!binder)
            throw EDesignValue("handler \"" + name + "\" does not have the event's parameters");
        return (*binder)(Root());
    }

protected:
    virtual const std::any* FindHandler(const std::string& name) = 0;
};
