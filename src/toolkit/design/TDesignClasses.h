#pragma once
#include "graphics/TPicture.h"
#include "toolkit/TControl.h"
#include "toolkit/TCustomForm.h"
#include "toolkit/TSet.h"
#include "toolkit/TWinControl.h"
#include "toolkit/design/DesignFont.h"
#include "toolkit/design/TDesignClass.h"
#include "toolkit/design/TDesignContext.h"

#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

template <class T>
class TDesignClassBuilder;

// The classes that designs can name. DesignClasses() holds the toolkit's standard classes from
// the start; each layer registers its own once, before its first design is read:
//
//   void RegisterImageButtonClass() {
//       static const bool registered = [] {
//           DesignClasses().Register<TxImageButton, TGraphicControl>("TxImageButton")
//               .Property("Align", &TControl::SetAlign, AlignNames())      // enum by value names
//               .Property("CheckStyle", &TxImageButton::SetCheckStyle)    // bool, int, AnsiString, TColor
//               .Property("Down", &TxImageButton::SetDown)                // applied after CheckStyle
//               .Property("PictureUp", &TxImageButton::SetPictureUp)      // (const TPicture*): 'file.bmp'
//               .Property("Images", &TxImageButton::SetImages)            // (TImageList*): a component name
//               .Font("FontHot", &TxImageButton::FontHot)                 // FontHot.Name, ...
//               .Property("Caption", [](TxImageButton& b, const TDesignValue& v, TDesignContext&) {
//                   b.SetCaption(v.AsString()); })                        // anything else
//               .Event("OnClick", &TControl::OnClick);                    // a std::function field
//           return true;
//       }();
//   }
//
// A class's properties stream after its base class's; the base must be registered first. A name
// registered again (Align above, first registered by TControl) moves to the class's own place.
// A design can create a class constructible from its owner alone, except forms: a form class
// registers itself the same way (Register<TfrmMsg, TForm>("TfrmMsg")) so that its design can
// name it, and its own constructor reads that design.
class TDesignClasses {
public:
    template <class T, class Base = void>
    TDesignClassBuilder<T> Register(std::string name);

    // The class of that name (ASCII case ignored), or nullptr.
    const TDesignClass* Find(std::string_view name) const;
    // The registered class for a C++ type, or nullptr.
    const TDesignClass* Find(std::type_index type) const;

private:
    TDesignClass& Add(std::unique_ptr<TDesignClass> cls, std::type_index type);

    std::map<std::string, std::unique_ptr<TDesignClass>> m_byName;
    // Hashed: libstdc++'s ordering of type_info on Windows can disagree with its equality for
    // classes of anonymous namespaces, which a sorted map then fails to find.
    std::unordered_map<std::type_index, TDesignClass*> m_byType;
};

// The registry, holding the toolkit's standard classes (StandardClasses.cpp).
TDesignClasses& DesignClasses();

// The value conversions of member setters: int, bool, AnsiString and TColor parameters.
template <class P>
struct TDesignArgument;
template <>
struct TDesignArgument<int> {
    static int From(const TDesignValue& v) { return v.AsInteger(); }
};
template <>
struct TDesignArgument<bool> {
    static bool From(const TDesignValue& v) { return v.AsBoolean(); }
};
template <>
struct TDesignArgument<AnsiString> {
    static const AnsiString& From(const TDesignValue& v) { return v.AsString(); }
};
template <>
struct TDesignArgument<TColor> {
    static TColor From(const TDesignValue& v) { return v.AsColor(); }
};

// Adds the properties of one class; returned by TDesignClasses::Register.
template <class T>
class TDesignClassBuilder {
public:
    explicit TDesignClassBuilder(TDesignClass& cls) : m_class(cls) {}

    // Any setter: void(T&, const TDesignValue&, TDesignContext&). The reader applies a class's
    // properties only to components that its IsInstance accepts, so the component is a T.
    TDesignClassBuilder& Property(std::string name, std::function<void(T&, const TDesignValue&, TDesignContext&)> set) {
        m_class.AddProperty(std::move(name), [set = std::move(set)](TComponent& c, const TDesignValue& v,
                                                                   TDesignContext& context) {
            set(static_cast<T&>(c), v, context);
        });
        return *this;
    }

    // A member setter. Its parameter decides the value's form: int, bool, AnsiString, TColor as
    // TDesignArgument converts them; a picture (const TPicture& or const TPicture*) from a file
    // name; a component pointer from a component's name.
    template <class C, class P>
    TDesignClassBuilder& Property(std::string name, void (C::*setter)(P)) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
        using A = std::remove_cvref_t<P>;
        using Pointee = std::remove_cv_t<std::remove_pointer_t<A>>;
        if constexpr (std::is_same_v<A, TPicture> || (std::is_pointer_v<A> && std::is_same_v<Pointee, TPicture>)) {
            return Property(std::move(name), [setter](T& c, const TDesignValue& v, TDesignContext& context) {
                TPicture picture;
                context.LoadPicture(picture, v.AsString());
                if constexpr (std::is_pointer_v<A>)
                    (c.*setter)(&picture);
                else
                    (c.*setter)(picture);
            });
        } else if constexpr (std::is_pointer_v<A> && std::is_base_of_v<TComponent, Pointee>) {
            return Property(std::move(name), [setter](T& c, const TDesignValue& v, TDesignContext& context) {
                const std::string& target = v.AsIdentifier();
                context.Reference(target, [&c, setter, target](TComponent& found) {
                    Pointee* typed = dynamic_cast<Pointee*>(&found);
                    if (!typed)
                        throw EDesignValue("component \"" + target + "\" is a " + found.ClassName() +
                                           ", which does not fit");
                    (c.*setter)(typed);
                });
            });
        } else {
            return Property(std::move(name), [setter](T& c, const TDesignValue& v, TDesignContext&) {
                (c.*setter)(TDesignArgument<A>::From(v));
            });
        }
    }

    // A member setter of an enumeration (value names) or of a TSet of one (set members).
    template <class C, class P, class E>
    TDesignClassBuilder& Property(std::string name, void (C::*setter)(P), const TDesignNames<E>& names) {
        static_assert(std::is_base_of_v<C, T>, "the setter belongs to another class");
        using A = std::remove_cvref_t<P>;
        return Property(std::move(name), [setter, names](T& c, const TDesignValue& v, TDesignContext&) {
            if constexpr (std::is_same_v<A, TSet<E>>)
                (c.*setter)(v.template AsSetOf<A>(names));
            else
                (c.*setter)(A(v.AsEnum(names)));
        });
    }

    // A picture owned by the component, loaded in place from the file that the value names.
    template <class C>
    TDesignClassBuilder& Picture(std::string name, TPicture& (C::*picture)()) {
        static_assert(std::is_base_of_v<C, T>, "the picture belongs to another class");
        return Property(std::move(name), [picture](T& c, const TDesignValue& v, TDesignContext& context) {
            context.LoadPicture((c.*picture)(), v.AsString());
        });
    }

    // The font sub-properties prefix.Charset, .Color, .Height, .Name, .Style of the font that
    // `font` returns (Font, or a further font such as FontHot).
    template <class C>
    TDesignClassBuilder& Font(const std::string& prefix, TFont& (C::*font)()) {
        static_assert(std::is_base_of_v<C, T>, "the font belongs to another class");
        for (std::string_view sub : kFontSubProperties) {
            Property(prefix + "." + std::string(sub), [font, sub](T& c, const TDesignValue& v, TDesignContext&) {
                SetFontProperty((c.*font)(), sub, v);
            });
        }
        return *this;
    }

    // An event callback field; the value names a handler of the form with exactly its parameters.
    template <class C, class Sig>
    TDesignClassBuilder& Event(std::string name, std::function<Sig> C::*event) {
        static_assert(std::is_base_of_v<C, T>, "the event belongs to another class");
        return Property(std::move(name), [event](T& c, const TDesignValue& v, TDesignContext& context) {
            c.*event = context.template Handler<Sig>(v.AsIdentifier());
        });
    }

    // Runs a registration step shared by several classes: .Apply(ControlEvents<TLabel>).
    TDesignClassBuilder& Apply(void (*step)(TDesignClassBuilder&)) {
        step(*this);
        return *this;
    }

private:
    TDesignClass& m_class;
};

template <class T, class Base>
TDesignClassBuilder<T> TDesignClasses::Register(std::string name) {
    static_assert(std::is_base_of_v<TComponent, T>, "designs hold components");
    const TDesignClass* base = nullptr;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(std::is_base_of_v<Base, T>, "Base must be a base class of T");
        base = Find(std::type_index(typeid(Base)));
        if (!base)
            throw Exception("design class " + name + ": its base class is not registered");
    }
    TDesignClass::TFactory create;
    if constexpr (!std::is_abstract_v<T> && std::is_constructible_v<T, TComponent*> &&
                  !std::is_base_of_v<TCustomForm, T>) {
        create = [](TComponent* owner, TWinControl* parent) -> TComponent* {
            T* component = new T(owner);
            if constexpr (std::is_base_of_v<TControl, T>)
                component->SetParent(parent);
            return component;
        };
    }
    auto isInstance = [](const TComponent& c) {
        if constexpr (std::is_same_v<T, TComponent>)
            return true;
        else
            return dynamic_cast<const T*>(&c) != nullptr;
    };
    auto cls = std::make_unique<TDesignClass>(std::move(name), base, std::move(create), isInstance,
                                              std::is_base_of_v<TControl, T>);
    return TDesignClassBuilder<T>(Add(std::move(cls), std::type_index(typeid(T))));
}
