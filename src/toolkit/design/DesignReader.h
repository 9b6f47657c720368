#pragma once
#include "toolkit/TComponent.h"
#include "toolkit/design/TDesignBindings.h"
#include "toolkit/design/TDesignClasses.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Where the reader finds designs and their pictures: a file's bytes by file name, or nullopt.
using TDesignFiles = std::function<std::optional<std::string_view>(std::string_view fileName)>;

// The files embedded in the library (cmake/Embed.cmake).
TDesignFiles EmbeddedDesignFiles();

// Builds `root` from the design of its class, the file "<className>.dfm":
// - an `inherited` design first has the design of the nearest registered ancestor class that has
//   one applied, then its own; its `inherited Name: TClass` blocks change the components that the
//   ancestor created, its `object` blocks add new ones;
// - every `object` is created with the root as owner and the enclosing object as parent, named,
//   and its properties are applied in its class's streaming order (a property the design omits
//   keeps its value); then its children are read;
// - event properties take the handlers of `bindings` by name, and the fields of `bindings` are
//   set to the components of their names;
// - pictures are files named by the design, found through `files` like the design;
// - when everything is read, Loaded runs for every component read, the root last; then the
//   controls with AutoSize size themselves (while loading, sizes are taken as stored).
// The most derived form class calls it once from its constructor. Any fault throws EDesignError
// naming the design, the line and the offending name; the root keeps what was read before it.
void ReadDesign(TComponent& root, const std::string& className, const TDesignBindings& bindings,
                const TDesignFiles& files = EmbeddedDesignFiles(),
                const TDesignClasses& classes = DesignClasses());
