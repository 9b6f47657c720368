#pragma once
#include "toolkit/TComponent.h"
#include "toolkit/design/EDesignError.h"

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Gives a handler of the signature Sig bound to the form being read.
template <class Sig>
using THandlerBinder = std::function<std::function<Sig>(TComponent& root)>;

// What a form class offers the design reader: its component fields and its event handlers, each
// by the name the design uses.
//
//   const TDesignBindings& TfrmMsg::Bindings() {
//       static const TDesignBindings bindings = TDesignBindings()
//           .Field("RzLabel1", &TfrmMsg::RzLabel1)                // TLabel* RzLabel1;
//           .Handler("FormShow", &TfrmMsg::FormShow);             // void FormShow(TComponent* Sender);
//       return bindings;
//   }
//
// A derived form includes its base form's bindings: TDesignBindings().Include(TfrmBase::Bindings()).
class TDesignBindings {
public:
    // The field is set to the component of that name once the reader has created (or, in an
    // inherited design, found) it; a component of another class is an error, and so is a field
    // that the design leaves without a component.
    template <class Form, class Component>
    TDesignBindings& Field(std::string name, Component* Form::*field) {
        static_assert(std::is_base_of_v<TComponent, Component>, "a field holds a component");
        m_fields.push_back({std::move(name), [field](TComponent& root, TComponent& component) {
                                Component* typed = dynamic_cast<Component*>(&component);
                                if (typed)
                                    Owner<Form>(root).*field = typed;
                                return typed != nullptr;
                            }});
        return *this;
    }

    // An event property whose callback has exactly the handler's parameter list takes it.
    template <class Form, class R, class... Args>
    TDesignBindings& Handler(std::string name, R (Form::*method)(Args...)) {
        THandlerBinder<R(Args...)> binder = [method](TComponent& root) -> std::function<R(Args...)> {
            Form* form = &Owner<Form>(root);
            return [form, method](Args... args) -> R { return (form->*method)(std::forward<Args>(args)...); };
        };
        m_handlers.push_back({std::move(name), std::any(std::move(binder))});
        return *this;
    }

    TDesignBindings& Include(const TDesignBindings& other);

    struct TField {
        std::string Name;
        std::function<bool(TComponent& root, TComponent& component)> Assign;
    };
    const std::vector<TField>& Fields() const { return m_fields; }
    const TField* FindField(std::string_view name) const;
    // A THandlerBinder<Sig>, or nullptr when the form has no handler of that name.
    const std::any* FindHandler(std::string_view name) const;

private:
    template <class Form>
    static Form& Owner(TComponent& root) {
        Form* form = dynamic_cast<Form*>(&root);
        if (!form)
            throw EDesignValue(std::string("the bindings belong to another form class than ") + root.ClassName());
        return *form;
    }

    struct THandler {
        std::string Name;
        std::any Binder;
    };
    std::vector<TField> m_fields;
    std::vector<THandler> m_handlers;
};
