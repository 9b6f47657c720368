/*
 * Builds a form root from its stored design text. TDesignReader parses the class's ".dfm" file
 * and, for an inherited design, first applies the nearest ancestor's design recursively. It then
 * creates or finds each nested component, binds form fields, and sets properties in the class's
 * streaming order. References to components not yet present are queued and resolved once every
 * design is read; then fields are checked, Loaded runs and controls adjust their size. m_design
 * and m_property tell Fail and Reference which design and property are current, and Guard turns
 * toolkit exceptions into EDesignError.
 */
#include "toolkit/design/DesignReader.h"

#include "toolkit/design/DesignParser.h"
#include "toolkit/design/EmbeddedFiles.h"

#include <algorithm>

namespace {

// Appended to a class name to form its design's file name: "TfrmMsg" gives "TfrmMsg.dfm".
const char* const kDesignExtension = ".dfm";

// Reads one root's design and its ancestors' within a single loading pass.
class TDesignReader : public TDesignContext {
public:
    // Holds only references, so the root, bindings, files and classes must outlive the reader;
    // ReadDesign creates and uses it within one call.
    TDesignReader(TComponent& root, const TDesignBindings& bindings, const TDesignFiles& files,
                  const TDesignClasses& classes)
        : m_root(root), m_bindings(bindings), m_files(files), m_classes(classes) {}

    void Read(const std::string& className) {
        m_root.BeginLoading();
        ReadDesignOf(className, 0, className + kDesignExtension);
        // Runs only after every design, ancestors included, has been read, so a property may name
        // a component that appears later in the text or in a descendant design.
        ResolveReferences();
        CheckFields(className + kDesignExtension);
        // m_loaded holds only components this reader created, in creation order, ancestors'
        // components first; components matched by inherited blocks were added once, when created.
        for (TComponent* component : m_loaded)
            component->Loaded();
        m_root.Loaded();
        // Sizes were taken as stored while loading; controls that size themselves do it now.
        for (TComponent* component : m_loaded) {
            // AsControl yields null for non-control components, which are skipped.
            if (TControl* control = component->AsControl())
                control->AdjustSize();
        }
    }

    TComponent& Root() override { return m_root; }

    // Pictures come through the same files callback as designs. EDesignValue for a missing file is
    // turned by the Guard around the property setter into an EDesignError at that property's line.
    void LoadPicture(TPicture& picture, const std::string& fileName) override {
        const std::optional<std::string_view> bytes = m_files(fileName);
        if (!bytes)
            throw EDesignValue("no picture file \"" + fileName + "\"");
        picture.LoadFromMemory(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(), fileName);
    }

    // A target that already exists is applied at once. Otherwise the request is queued with the
    // current design and property line, which ApplyProperties sets just before each setter runs.
    void Reference(const std::string& name, std::function<void(TComponent&)> apply) override {
        if (TComponent* found = m_root.FindComponent(name)) {
            apply(*found);
            return;
        }
        m_references.push_back({m_design, m_property->Line, m_property->Name, name, std::move(apply)});
    }

protected:
    const std::any* FindHandler(const std::string& name) override { return m_bindings.FindHandler(name); }

private:
    // Keeps the design and line of the requesting property, since m_design changes while other
    // designs are read before resolution.
    struct TPendingReference {
        std::string Design;
        int Line;
        std::string Property;
        std::string Target;
        std::function<void(TComponent&)> Apply;
    };

    // `fromDesign` and `line` name the place that asked for the design, for the error.
    void ReadDesignOf(const std::string& className, int line, const std::string& fromDesign) {
        const std::string design = className + kDesignExtension;
        // A missing file is reported at the requester's place: a missing ancestor design names the
        // inheriting file and its object line.
        const std::optional<std::string_view> text = m_files(design);
        if (!text)
            throw EDesignError(fromDesign, line, className, "no design for the class \"" + className + "\"");
        const TDesignObject tree = ParseDesign(*text, design);
        // Set after parsing; ParseDesign names the design in its own errors.
        m_design = design;
        const TDesignClass& cls = ClassOf(tree);
        // The design's class must be the root's class or one of its bases.
        if (!cls.IsInstance(m_root))
            Fail(tree.Line, tree.ClassName, "the design's class \"" + tree.ClassName +
                                                "\" does not match the form, a " + m_root.ClassName());
        if (tree.Inherited) {
            // The ancestor's design is read completely first, so the components its inherited
            // blocks refer to already exist.
            ReadDesignOf(AncestorWithDesign(cls, tree), tree.Line, design);
            // The recursion left m_design naming the ancestor's file; errors from here on belong
            // to this design.
            m_design = design;
        }
        // Runs after the ancestor's design, so the most derived design's name is the one the root
        // keeps.
        Guard(tree.Line, tree.Name, [&] { m_root.SetName(tree.Name); });
        ReadBody(m_root, cls, tree);
    }

    // Walks the base chain and returns the nearest class whose ".dfm" exists, skipping bases
    // without a file; Fail is noreturn, so falling off the end cannot happen.
    std::string AncestorWithDesign(const TDesignClass& cls, const TDesignObject& tree) {
        for (const TDesignClass* c = cls.Base(); c; c = c->Base()) {
            if (m_files(c->Name() + kDesignExtension))
                return c->Name();
        }
        Fail(tree.Line, tree.ClassName, "no ancestor of the class \"" + tree.ClassName + "\" has a design");
    }

    // The field is bound right after the component is created or found, before its properties and
    // children are read.
    void ReadObject(const TDesignObject& object, TComponent& parent) {
        const TDesignClass& cls = ClassOf(object);
        TComponent* component = object.Inherited ? FindInherited(object, cls) : Create(object, cls, parent);
        if (const TDesignBindings::TField* field = m_bindings.FindField(object.Name)) {
            // Assign returns false when the component's dynamic type is not the field's component
            // type.
            if (!field->Assign(m_root, *component))
                Fail(object.Line, object.Name, "the form's field \"" + object.Name + "\" cannot hold a " +
                                                   cls.Name());
        }
        ReadBody(*component, cls, object);
    }

    TComponent* FindInherited(const TDesignObject& object, const TDesignClass& cls) {
        // Searches every component the root owns by name, not only the enclosing object's
        // children.
        TComponent* component = m_root.FindComponent(object.Name);
        if (!component)
            Fail(object.Line, object.Name, "no inherited component \"" + object.Name + "\"");
        if (!cls.IsInstance(*component))
            Fail(object.Line, object.Name, "the inherited component \"" + object.Name + "\" is a " +
                                               component->ClassName() + ", not a " + cls.Name());
        return component;
    }

    TComponent* Create(const TDesignObject& object, const TDesignClass& cls, TComponent& parent) {
        if (!cls.Creatable())
            Fail(object.Line, object.ClassName, "a design cannot create the class \"" + cls.Name() + "\"");
        // Names must be unique across the whole root, because every component is owned by the
        // root.
        if (m_root.FindComponent(object.Name))
            Fail(object.Line, object.Name, "a component \"" + object.Name + "\" exists already");
        TControl* parentControl = parent.AsControl();
        // Only a windowed control can hold controls; any other parent gives no holder, which only
        // non-control classes accept.
        TWinControl* holder = parentControl ? parentControl->AsWinControl() : nullptr;
        if (cls.IsControl() && !holder)
            Fail(object.Line, object.Name, "\"" + object.Name + "\" is a control, and its parent holds none");
        TComponent* component = nullptr;
        Guard(object.Line, object.Name, [&] {
            component = cls.Create(&m_root, holder);
            component->BeginLoading();
            // Creation order recorded here is the order Loaded and AdjustSize use in Read.
            m_loaded.push_back(component);
            component->SetName(object.Name);
        });
        return component;
    }

    // A component's properties are set before its children are created.
    void ReadBody(TComponent& component, const TDesignClass& cls, const TDesignObject& object) {
        ApplyProperties(component, cls, object);
        for (const TDesignObject& child : object.Children)
            ReadObject(child, component);
    }

    // Maps each listed property to its index in the class's streaming order and rejects names that
    // are unknown or listed twice. Because SameName matches names, two spellings of one property
    // count as a duplicate. Sorting by index then applies properties in class order, whatever
    // their order in the text: entries at indices 3 and 0 run as 0, then 3.
    void ApplyProperties(TComponent& component, const TDesignClass& cls, const TDesignObject& object) {
        const std::vector<const TDesignPropertyInfo*>& order = cls.StreamingOrder();
        std::vector<std::pair<std::size_t, const TDesignProperty*>> listed;
        for (const TDesignProperty& property : object.Properties) {
            const auto info = std::find_if(order.begin(), order.end(), [&](const TDesignPropertyInfo* p) {
                return SameName(p->Name, property.Name);
            });
            if (info == order.end())
                Fail(property.Line, property.Name, "unknown property \"" + property.Name + "\" of " + cls.Name());
            const std::size_t index = std::size_t(info - order.begin());
            for (const auto& [other, earlier] : listed) {
                if (other == index)
                    Fail(property.Line, property.Name, "the property \"" + property.Name + "\" is listed twice");
            }
            listed.emplace_back(index, &property);
        }
        // Indices are unique after the duplicate check, so pairs sort by index alone.
        std::sort(listed.begin(), listed.end());
        // Plain names, not a structured binding: the lambda below captures them.
        for (const auto& entry : listed) {
            const std::size_t index = entry.first;
            const TDesignProperty* property = entry.second;
            // Read by Reference to record which property and line asked for a missing component.
            m_property = property;
            Guard(property->Line, property->Name, [&] { order[index]->Set(component, property->Value, *this); },
                  "invalid value for \"" + property->Name + "\": ");
        }
    }

    void ResolveReferences() {
        // Queue order is the order in which setters asked; m_design is restored per entry so
        // errors name the design that contains the reference.
        for (const TPendingReference& reference : m_references) {
            m_design = reference.Design;
            TComponent* found = m_root.FindComponent(reference.Target);
            if (!found)
                Fail(reference.Line, reference.Target, "no component \"" + reference.Target + "\" for \"" +
                                                           reference.Property + "\"");
            Guard(reference.Line, reference.Property, [&] { reference.Apply(*found); },
                  "invalid value for \"" + reference.Property + "\": ");
        }
    }

    void CheckFields(const std::string& design) {
        for (const TDesignBindings::TField& field : m_bindings.Fields()) {
            if (!m_root.FindComponent(field.Name))
                throw EDesignError(design, 0, field.Name, "no component for the form's field \"" + field.Name + "\"");
        }
    }

    // An unregistered class name fails at the object's line.
    const TDesignClass& ClassOf(const TDesignObject& object) const {
        const TDesignClass* cls = m_classes.Find(object.ClassName);
        if (!cls)
            Fail(object.Line, object.ClassName, "unknown class \"" + object.ClassName + "\"");
        return *cls;
    }

    // Runs a step of the toolkit's, turning its failures into design errors at this line.
    template <class Step>
    void Guard(int line, const std::string& name, Step step, const std::string& prefix = {}) {
        // An EDesignError passes through unchanged, keeping the line of the innermost failing
        // place; any other Exception gets this line, name and prefix; exceptions of other types
        // are not caught.
        try {
            step();
        } catch (const EDesignError&) {
            throw;
        } catch (const Exception& e) {
            Fail(line, name, prefix + e.Message());
        }
    }

    [[noreturn]] void Fail(int line, const std::string& name, const std::string& reason) const {
        throw EDesignError(m_design, line, name, reason);
    }

    TComponent& m_root;
    const TDesignBindings& m_bindings;
    const TDesignFiles& m_files;
    const TDesignClasses& m_classes;
    // The design whose text is being applied; Fail names it.
    std::string m_design;
    // Null until the first property is applied.
    const TDesignProperty* m_property = nullptr;
    // Not owning: the root owns every created component.
    std::vector<TComponent*> m_loaded;
    std::vector<TPendingReference> m_references;
};

}

// Returns views into registered static data, found by name as FindEmbeddedFile matches it; unknown
// names give nullopt.
TDesignFiles EmbeddedDesignFiles() {
    return [](std::string_view name) -> std::optional<std::string_view> {
        if (const TEmbeddedFile* file = FindEmbeddedFile(name))
            return file->Text();
        return std::nullopt;
    };
}

void ReadDesign(TComponent& root, const std::string& className, const TDesignBindings& bindings,
                const TDesignFiles& files, const TDesignClasses& classes) {
    // The reader is a temporary; its pending state ends with this call.
    TDesignReader(root, bindings, files, classes).Read(className);
}
