#pragma once
#include "toolkit/TCustomForm.h"
#include "toolkit/design/DesignReader.h"

#include <concepts>
#include <memory>
#include <utility>

// A form class built from its stored design offers the reader its fields and handlers, registers
// itself and the classes its design names (once, however often it is called), and has a
// constructor, taking the owner first, that leaves the design to CreateForm:
//
//   class TfrmMsg : public TForm {
//   public:
//       static const TDesignBindings& Bindings();
//       static void RegisterDesignClasses();
//   protected:
//       TfrmMsg(TComponent* owner, unsigned char kind, const AnsiString& text, int defaultButton);
//   };
template <class T>
concept DesignedForm = std::derived_from<T, TCustomForm> && requires {
    { T::Bindings() } -> std::same_as<const TDesignBindings&>;
    T::RegisterDesignClasses();
};

// The most derived class of every form CreateForm makes: its destructor runs OnDestroy first,
// while the form class whose handler it may be is still whole.
template <DesignedForm T>
class TCreatedForm final : public T {
public:
    template <class... Args>
    explicit TCreatedForm(Args&&... args) : T(std::forward<Args>(args)...) {}
    ~TCreatedForm() override { this->DoDestroy(); }
};

namespace design_detail {

template <DesignedForm T, class... Args>
std::unique_ptr<T> MakeForm(TComponent* owner, Args&&... args) {
    T::RegisterDesignClasses();
    std::unique_ptr<T> form = std::make_unique<TCreatedForm<T>>(owner, std::forward<Args>(args)...);
    try {
        ReadDesign(*form, form->ClassName(), T::Bindings());
    } catch (...) {
        form->OnDestroy = nullptr;
        throw;
    }
    static_cast<TCustomForm&>(*form).AfterConstruction();
    return form;
}

}

// Registers the form's classes, constructs it with no owner and the arguments after the owner,
// reads the design of its class name and runs AfterConstruction (OnCreate, then what the class
// adds). The caller is the form's one owner. A design that cannot be read throws EDesignError;
// the half-read form is freed without running OnDestroy.
template <DesignedForm T, class... Args>
std::unique_ptr<T> CreateForm(Args&&... args) {
    return design_detail::MakeForm<T>(nullptr, std::forward<Args>(args)...);
}

// The same for a form that `owner` owns and frees: the form is the owner's alone.
template <DesignedForm T, class... Args>
T& CreateOwnedForm(TComponent& owner, Args&&... args) {
    return *design_detail::MakeForm<T>(&owner, std::forward<Args>(args)...).release();
}
